// Screens written by {Snap:NAME}, read back for pixel checks: each pixel is compared with the
// colour a palette index shows through the VGA's 6-bit colour registers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace texfab::testing {

struct SnapImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, row after row

  [[nodiscard]] bool Loaded() const { return width > 0; }
  [[nodiscard]] std::array<std::uint8_t, 3> At(int x, int y) const;
};

SnapImage ReadSnap(const std::filesystem::path& png);

// What palette index `index` of the built-in palette looks like on a snap.
std::array<std::uint8_t, 3> ShownColour(int index);

// "" when the pixel shows the index, else a description of the difference.
std::string CheckPixel(const SnapImage& snap, int x, int y, int index);

}  // namespace texfab::testing
