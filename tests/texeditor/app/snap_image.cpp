/*
 * Decodes a PNG snap into RGB bytes and compares single pixels with the colour a palette index
 * shows, both at 8 bits a channel.
 */
#include "snap_image.h"

#include <png.h>

#include "texture/palette.h"

namespace texfab::testing {

std::array<std::uint8_t, 3> SnapImage::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

SnapImage ReadSnap(const std::filesystem::path& png) {
  SnapImage snap;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, png.c_str()) == 0) return snap;
  // Must precede PNG_IMAGE_SIZE, which derives the buffer size from it; libpng converts the file's
  // pixels to the 3 bytes each that At() indexes.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return snap;
  }
  // Filled in only after a complete read, so a failed one leaves width 0 and Loaded() false.
  snap.width = static_cast<int>(image.width);
  snap.height = static_cast<int>(image.height);
  snap.rgb = std::move(pixels);
  return snap;
}

std::array<std::uint8_t, 3> ShownColour(int index) {
  const PaletteTable& palette = BuiltInPalette();
  std::array<std::uint8_t, 3> out{};
  for (int c = 0; c < 3; ++c) {
    // A channel of 100 becomes 25, then 100 | 1 = 101; 255 becomes 63 and returns to 255.
    const auto six = static_cast<std::uint8_t>(palette[static_cast<std::size_t>(3 * index + c)] >> 2);
    out[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(six << 2 | six >> 4);
  }
  return out;
}

std::string CheckPixel(const SnapImage& snap, int x, int y, int index) {
  // Colours are compared, so an index whose colour equals another's passes for it.
  if (snap.At(x, y) == ShownColour(index)) return "";
  const auto got = snap.At(x, y);
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got[0]) +
         "," + std::to_string(got[1]) + "," + std::to_string(got[2]) + ", not index " +
         std::to_string(index);
}

}  // namespace texfab::testing
