#pragma once
// A 256 x 256 picture in colours, as --map reads it: the pictures of texture/picture_file.h, and
// R8 textures through the palette they are shown with.
#include <cstdint>
#include <span>
#include <string>

#include "texture/palette.h"
#include "texture/picture_file.h"

namespace texfab::r8tool {

// Reads the file into picture; an R8 file's colours come from r8Palette. Returns an empty string,
// or why the file gives no picture.
std::string ReadMapInput(std::span<const std::uint8_t> file, const PaletteTable& r8Palette, Picture& picture);

}  // namespace texfab::r8tool
