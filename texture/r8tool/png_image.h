#pragma once
// Writing 8-bit palette PNG images of 256 x 256 pixels, in memory (reading: texture/png_reader.h).
#include <cstdint>
#include <vector>

#include "texture/palette.h"
#include "texture/png_reader.h"
#include "texture/r8_bitmap.h"

namespace texfab::r8tool {

// Encodes the texture with the palette's 256 entries as its PLTE, deflated by libdeflate.
std::vector<std::uint8_t> EncodePng(const R8Bitmap& texture, const PaletteTable& palette);

}  // namespace texfab::r8tool
