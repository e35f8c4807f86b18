// The colour histogram of the Color and Mask screens: one column per palette index with a
// logarithmic bar of its pixel count, scale lines at 1, 2, ... 9, 10, 20, ... pixels, and the
// index's protection state in the two bottom rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "texture/colour_mask.h"
#include "texture/r8_bitmap.h"

namespace texfab {

class GraphicsEngine;

class ColourHistogram {
 public:
  static constexpr int kBarHeight = 196;

  explicit ColourHistogram(int barHeight = kBarHeight);

  [[nodiscard]] int Status() const { return status_; }

  // Recounts the texture's colours and works out the bar tops and the scale lines.
  void Update(R8Bitmap& texture);
  // From counts already made (the largest count must be at least 1).
  void Compute(const R8Bitmap::Histogram& counts);

  // Columns 0-255 of the screen: background with scale lines above each bar, the bar in its own
  // colour down to row H (which always shows it), row H+1 black, the two rows below 31 for a
  // protected index and 18 for an unprotected one.
  void Draw(GraphicsEngine& graphics, const ColourMask& mask) const;
  // Toggles the cursor marking of one column; twice restores it.
  void MarkColumn(GraphicsEngine& graphics, int index) const;

  [[nodiscard]] int BarHeight() const { return height_; }
  [[nodiscard]] int BarTop(int index) const { return barTops_[static_cast<std::size_t>(index & 0xFF)]; }
  // False for rows outside 0..H.
  [[nodiscard]] bool ScaleMark(int row) const {
    return row >= 0 && row <= height_ && scaleMarks_[static_cast<std::size_t>(row)] != 0;
  }
  [[nodiscard]] std::uint32_t Count(int index) const { return counts_[static_cast<std::size_t>(index & 0xFF)]; }

 private:
  // The background colour of a row above a bar.
  [[nodiscard]] std::uint8_t Background(int row) const;

  int height_;
  int status_ = 0;
  std::array<int, 256> barTops_{};
  std::vector<std::uint8_t> scaleMarks_;  // height + 1 rows
  R8Bitmap::Histogram counts_{};
};

}  // namespace texfab
