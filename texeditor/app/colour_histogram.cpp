/*
 * Turns 256 colour counts into bar tops on a logarithmic scale and paints them straight into the
 * frame, one screen column per index. Compute has to run before Draw for the bars to reflect a
 * texture. MarkColumn then works on the pixels Draw left, reading them back to decide what to
 * flip, so no cursor state is kept here.
 */
#include "texeditor/app/colour_histogram.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "texeditor/screen/colours.h"
#include "texeditor/screen/graphics_engine.h"

namespace texfab {
namespace {

constexpr int kGapRows = 1;  // the black row under the bars
// At the default height of 196 the gap is row 197 and these are rows 198 and 199.
constexpr int kMaskRows = 2;

// The display row of a count on the logarithmic scale, truncated toward zero.
int RowOf(double count, double logLargest, int height) {
  // A count of 1 lands on row `height`, the largest on row 0. With height 196 and largest 1000, a
  // count of 10 gives 196 - 65.3, so row 130.
  return static_cast<int>(height - height * std::log(count) / logLargest);
}

}  // namespace

ColourHistogram::ColourHistogram(int barHeight) : height_(barHeight) {
  try {
    scaleMarks_.assign(static_cast<std::size_t>(height_) + 1, 0);
  } catch (const std::bad_alloc&) {
    // The marks stay empty after this, yet Compute indexes them, so Status() has to be checked
    // first.
    status_ = 1;
  }
  barTops_.fill(height_);
}

void ColourHistogram::Update(R8Bitmap& texture) {
  texture.CountColours();
  Compute(texture.ColourCounts());
}

void ColourHistogram::Compute(const R8Bitmap::Histogram& counts) {
  counts_ = counts;
  // At least 2, because a largest count of 1 has logarithm 0 and RowOf divides by it.
  const std::uint32_t largest = std::max<std::uint32_t>(*std::max_element(counts.begin(), counts.end()), 2);
  const double logLargest = std::log(static_cast<double>(largest));
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // Zero has no finite logarithm, so an unused colour gets the same one-row bar as a single
    // pixel.
    barTops_[i] = counts[i] > 0 ? RowOf(counts[i], logLargest, height_) : height_;
  }
  std::fill(scaleMarks_.begin(), scaleMarks_.end(), 0);
  // Marks at 1, 2, ... 9, 10, 20, ... 90, 100, ...; a count whose row lies above a row already
  // passed is never met, which ends the marking.
  long long d = 1, e = 1;
  for (int row = height_; row >= 0; --row) {
    if (row != RowOf(static_cast<double>(d), logLargest, height_)) continue;
    scaleMarks_[static_cast<std::size_t>(row)] = 1;
    // After 9 both the step and the next count become 10; after 90 both become 100.
    if (d >= 9 * e) {
      e *= 10;
      d = e;
    } else {
      d += e;
    }
  }
  scaleMarks_[static_cast<std::size_t>(height_)] = 0;
}

std::uint8_t ColourHistogram::Background(int row) const {
  return ScaleMark(row) ? colours::kChartBackground : colours::kScaleLine;
}

void ColourHistogram::Draw(GraphicsEngine& graphics, const ColourMask& mask) const {
  std::uint8_t* frame = graphics.Frame();
  auto put = [frame](int x, int y, std::uint8_t c) { frame[y * platform::kScreenWidth + x] = c; };
  for (int i = 0; i < 256; ++i) {
    const int top = BarTop(i);
    for (int row = 0; row < top; ++row) put(i, row, Background(row));
    for (int row = top; row <= height_; ++row) put(i, row, static_cast<std::uint8_t>(i));
    put(i, height_ + kGapRows, colours::kBackground);
    const std::uint8_t state = mask.IsProtected(i) ? colours::kProtected : colours::kUnprotected;
    for (int k = 0; k < kMaskRows; ++k) put(i, height_ + kGapRows + 1 + k, state);
  }
}

void ColourHistogram::MarkColumn(GraphicsEngine& graphics, int index) const {
  const int x = index & 0xFF;
  const auto colour = static_cast<std::uint8_t>(x);
  auto swap = [&graphics, x](int row, std::uint8_t a, std::uint8_t b) {
    const std::uint8_t now = graphics.GetPixel(x, row);
    if (now == a) graphics.PutPixel(x, row, b);
    else if (now == b) graphics.PutPixel(x, row, a);
  };
  const int top = BarTop(x);
  for (int row = 0; row < top; ++row) swap(row, colours::kScaleLine, colours::kHighlight);
  // A bar of one row is left alone, so its colour stays visible under the cursor.
  if (height_ - top + 1 > 1) {
    for (int row = top; row <= height_; ++row) {
      graphics.PutPixel(x, row, graphics.GetPixel(x, row) == colour ? Background(row) : colour);
    }
  }
  swap(height_ + kGapRows, colours::kBackground, colours::kHighlight);
}

}  // namespace texfab
