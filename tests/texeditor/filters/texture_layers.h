// Small descriptions of 256 x 256 textures for the filter tables: a fill colour and rectangles
// painted over it in order (a single pixel is a 1 x 1 rectangle).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "texture/r8_bitmap.h"

namespace texfab::testing {

struct Patch {
  int x0, y0, x1, y1;  // inclusive corners
  std::uint8_t colour;
};
constexpr Patch Dot(int x, int y, std::uint8_t colour) { return {x, y, x, y, colour}; }
constexpr Patch Column(int x, std::uint8_t colour) { return {x, 0, x, 255, colour}; }

struct Layers {
  std::uint8_t fill = 0;
  std::vector<Patch> patches;
};

inline void Paint(R8Bitmap& texture, const Layers& layers) {
  texture.Fill(layers.fill);
  for (const Patch& p : layers.patches) {
    for (int y = p.y0; y <= p.y1; ++y)
      for (int x = p.x0; x <= p.x1; ++x) texture.SetPixel(x, y, p.colour);
  }
}

// The first few differing pixels, or empty when the textures are equal.
inline std::string Differences(const R8Bitmap& got, const R8Bitmap& want) {
  std::ostringstream out;
  int shown = 0, total = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (got.GetPixel(x, y) == want.GetPixel(x, y)) continue;
      if (++total <= 8) {
        out << " (" << x << "," << y << ") got " << int(got.GetPixel(x, y)) << " want "
            << int(want.GetPixel(x, y));
        ++shown;
      }
    }
  }
  if (total > shown) out << " ... " << total << " pixels in all";
  return out.str();
}

}  // namespace texfab::testing
