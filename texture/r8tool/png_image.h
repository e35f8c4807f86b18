#pragma once
// 8-bit palette PNG images of 256 x 256 pixels, in memory.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "texture/palette.h"
#include "texture/r8_bitmap.h"
#include "texture/r8tool/picture.h"

namespace texfab::r8tool {

// Encodes the texture with the palette's 256 entries as its PLTE (png_encode.cpp, libdeflate;
// reading goes through libpng, png_image.cpp).
std::vector<std::uint8_t> EncodePng(const R8Bitmap& texture, const PaletteTable& palette);

// Decodes an 8-bit palette PNG of 256 x 256 into the texture (indices as stored, the file's palette
// is not used). Returns an empty string on success, else why it was refused.
std::string DecodePng(std::span<const std::uint8_t> file, R8Bitmap& texture);

// The PNG signature, or as much of it as a file of 4 to 7 bytes holds.
// Decodes a PNG of 256 x 256 of any colour type into the picture's colours (grey and 16-bit
// samples converted, alpha dropped); a palette image keeps its indices and palette as well.
std::string DecodePngPicture(std::span<const std::uint8_t> file, Picture& picture);

bool LooksLikePng(std::span<const std::uint8_t> file);

}  // namespace texfab::r8tool
