#pragma once
// A 256 x 256 picture in colours, as --map reads it: true-colour BMP and PNG files, and palette
// images (BMP, PCX, PNG, and R8 through the palette it is shown with) with their indices.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "texture/palette.h"
#include "texture/colour_map.h"

namespace texfab::r8tool {

struct Picture {
  static constexpr int kSide = 256;
  std::vector<Rgb> pixels;  // kSide * kSide, top row first
  bool indexed = false;     // a palette image: also its indices and its palette
  std::vector<std::uint8_t> indices;
  PaletteTable palette{};
};

// Reads the file into picture; an R8 file's colours come from r8Palette. Returns an empty string,
// or why the file gives no picture.
std::string ReadPicture(std::span<const std::uint8_t> file, const PaletteTable& r8Palette, Picture& picture);

}  // namespace texfab::r8tool
