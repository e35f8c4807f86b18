// The per-pixel filters: Darken, Lighten and Add Noise write into the current texture directly.
#include "texeditor/filters/filters.h"

#include <algorithm>
#include <array>

namespace texfab::filters {
namespace {

constexpr int kSide = R8Bitmap::kSide;

void Started(const RowStarted& rowStarted, int row) {
  if (rowStarted) rowStarted(row);
}

// Moves every pixel one step where `step` gives a new index.
template <typename Step>
void StepEveryPixel(R8Bitmap& current, const RowStarted& rowStarted, Step step) {
  for (int y = 0; y < kSide; ++y) {
    Started(rowStarted, y);
    for (int x = 0; x < kSide; ++x) {
      const int c = current.GetPixel(x, y);
      if (const int stepped = step(c); stepped != c) {
        current.SetPixelMasked(x, y, static_cast<std::uint8_t>(stepped));
      }
    }
  }
}

// The step of every index worked out once, so the walk over the pixels is a table look-up.
template <typename Step>
void StepByTable(R8Bitmap& current, const RowStarted& rowStarted, Step step) {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(step(c));
  StepEveryPixel(current, rowStarted, [&table](int c) { return table[static_cast<std::size_t>(c)]; });
}

}  // namespace

int StepAlongRamp(int index, int direction) {
  if (direction < 0) return CanDarken(index) ? index - 1 : index;
  return CanLighten(index) ? index + 1 : index;
}

void DarkenBitmap(R8Bitmap& current, const RowStarted& rowStarted) {
  StepByTable(current, rowStarted, [](int c) { return StepAlongRamp(c, -1); });
}

void LightenBitmap(R8Bitmap& current, const RowStarted& rowStarted) {
  StepByTable(current, rowStarted, [](int c) { return StepAlongRamp(c, +1); });
}

void AddNoise(R8Bitmap& current, int level, RandomSource& random, const RowStarted& rowStarted) {
  level = std::clamp(level, 0, kMaxLevel);
  StepEveryPixel(current, rowStarted, [&](int c) {
    if (RandomBelow(random, 15) >= level) return c;
    const bool darker = RandomBelow(random, 2) == 1;
    return StepAlongRamp(c, darker ? -1 : +1);
  });
}

}  // namespace texfab::filters
