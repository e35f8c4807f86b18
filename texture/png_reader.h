#pragma once
// Reading PNG files from memory (through libpng): 8-bit palette textures as indices, and pictures
// of any colour type as colours.
#include <cstdint>
#include <span>
#include <string>

#include "texture/picture_file.h"
#include "texture/r8_bitmap.h"

namespace texfab {

// The PNG signature, or as much of it as a file of 4 to 7 bytes holds.
bool LooksLikePng(std::span<const std::uint8_t> file);

// Decodes an 8-bit palette PNG of 256 x 256 into the texture (indices as stored, the file's palette
// is not used). Returns an empty string on success, else why it was refused.
std::string DecodePng(std::span<const std::uint8_t> file, R8Bitmap& texture);

// Decodes a PNG of 256 x 256 of any colour type into the picture's colours (grey and 16-bit
// samples converted, alpha dropped); a palette image keeps its indices and palette as well.
std::string DecodePngPicture(std::span<const std::uint8_t> file, Picture& picture);

}  // namespace texfab
