// The colour histogram: logarithmic bar tops over 32-bit counts, the scale lines, the drawing of
// the columns and the cursor marking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "texeditor/app/colour_histogram.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/screen/graphics_engine.h"

namespace texfab {
namespace {

constexpr int kH = ColourHistogram::kBarHeight;

R8Bitmap::Histogram Counts(std::initializer_list<std::pair<int, std::uint32_t>> entries) {
  R8Bitmap::Histogram counts{};
  // Indexes not listed keep the zero from the initializer above.
  for (auto [index, count] : entries) counts[static_cast<std::size_t>(index)] = count;
  return counts;
}

// The row of a count on the scale: H - H ln(count) / ln(largest), truncated toward zero.
int ScaleRow(double count, double largest, int height = kH) {
  // The largest count lands on row 0 and a count of 1 on the bottom row. With height 10 and
  // largest 65536, a count of 256 is halfway on the scale, row 5. The largest count must be above
  // 1, since its logarithm is the divisor.
  return static_cast<int>(height - height * std::log(count) / std::log(largest));
}

TEST(ColourHistogram, OneColourTextureShowsAFullBar) {
  R8Bitmap texture;
  texture.Fill(77);
  ColourHistogram histogram;
  histogram.Update(texture);
  // A texture of one colour puts all 65536 pixels into one count, one more than 16 bits can hold.
  EXPECT_EQ(histogram.Count(77), 65536u);
  EXPECT_EQ(histogram.BarTop(77), 0);
  EXPECT_EQ(histogram.BarTop(76), kH);
}

TEST(ColourHistogram, BarTopsFollowTheLogarithmOfTheCounts) {
  ColourHistogram histogram;
  histogram.Compute(Counts({{20, 64279}, {10, 256}, {100, 1000}, {200, 1}, {201, 2}}));
  EXPECT_EQ(histogram.BarTop(20), 0);
  EXPECT_EQ(histogram.BarTop(10), ScaleRow(256, 64279));
  EXPECT_EQ(histogram.BarTop(100), ScaleRow(1000, 64279));
  EXPECT_EQ(histogram.BarTop(201), ScaleRow(2, 64279));
  EXPECT_LT(histogram.BarTop(201), kH);
  EXPECT_EQ(histogram.BarTop(200), kH);  // a count of 1 has no visible bar
  EXPECT_EQ(histogram.BarTop(50), kH);   // nor has 0
}

TEST(ColourHistogram, ScaleLinesAtOneTwoThreeUpToTheTop) {
  ColourHistogram histogram;
  histogram.Compute(Counts({{0, 65536}}));
  std::vector<int> want;
  // Walks 1, 2, ... 9, then 10, 20, ... 90 and so on. The range check drops the count of 1, whose
  // row is the bottom edge itself, and counts whose row lies above the top.
  for (long long e = 1; e <= 100000; e *= 10)
    for (long long d = e; d < 10 * e; d += e) {
      const int row = ScaleRow(static_cast<double>(d), 65536);
      if (row >= 0 && row < kH) want.push_back(row);
    }
  std::vector<int> marked;
  // Going from the bottom up gives the rows in the order of rising counts, the order in which the
  // expected list was filled.
  for (int row = kH; row >= 0; --row)
    if (histogram.ScaleMark(row)) marked.push_back(row);
  EXPECT_EQ(marked, want);
  EXPECT_FALSE(histogram.ScaleMark(kH));
}

TEST(ColourHistogram, ACountWhoseRowWasPassedEndsTheScale) {
  // Ten rows: counts 2 and 3 share row 9, so the scale stops after the first.
  ColourHistogram histogram(10);
  histogram.Compute(Counts({{0, 65536}}));
  // Count 2 gives 10 - 10/16 = 9.375 and count 3 gives about 9.01, so both truncate to 9. Count 4
  // would fall on row 8, but the scale has already ended, and row 9 stays the only mark.
  ASSERT_EQ(ScaleRow(2, 65536, 10), 9);
  ASSERT_EQ(ScaleRow(3, 65536, 10), 9);
  for (int row = 0; row <= 10; ++row) EXPECT_EQ(histogram.ScaleMark(row), row == 9) << row;
}

struct Screen {
  Screen() : machine({}, "."), graphics(machine) {}
  std::uint8_t At(int x, int y) const { return graphics.GetPixel(x, y); }
  // Must stay declared before the graphics engine, which is constructed from it; members are
  // initialized in declaration order.
  platform::HeadlessMachine machine;
  GraphicsEngine graphics;
};

TEST(ColourHistogram, ColumnsShowBarScaleGapAndMaskState) {
  ColourHistogram histogram;
  histogram.Compute(Counts({{20, 65000}, {10, 535}, {200, 1}}));
  ColourMask mask;
  mask.SetProtection(10, true);
  Screen s;
  histogram.Draw(s.graphics, mask);
  const int top = histogram.BarTop(10);
  // Above the bar the background is 21, or 18 on a scale row. The bar itself runs down to and
  // including row kH, so a count of 1 still shows one row. Below it, row 197 is 0 and the rest
  // shows the mask: 31 for the protected column 10, 18 for the others.
  for (int row = 0; row <= 199; ++row) {
    std::uint8_t background = histogram.ScaleMark(row) ? 18 : 21;
    std::uint8_t want10 = row < top ? background : row <= kH ? 10 : row == 197 ? 0 : 31;
    std::uint8_t want200 = row < kH ? background : row == kH ? 200 : row == 197 ? 0 : 18;
    std::uint8_t want20 = row <= kH ? 20 : row == 197 ? 0 : 18;
    ASSERT_EQ(s.At(10, row), want10) << row;
    ASSERT_EQ(s.At(200, row), want200) << row;
    ASSERT_EQ(s.At(20, row), want20) << row;
  }
}

TEST(ColourHistogram, MarkingAColumnTwiceRestoresIt) {
  ColourHistogram histogram;
  histogram.Compute(Counts({{20, 65000}, {10, 535}, {200, 1}, {21, 1}}));
  ColourMask mask;
  Screen s;
  histogram.Draw(s.graphics, mask);
  // A copy, because Frame() gives the live picture that marking changes.
  const std::vector<std::uint8_t> before(s.graphics.Frame(), s.graphics.Frame() + platform::kFrameBytes);
  // The columns cover a partial bar, a full one, two of a single row, and one with no count whose
  // index equals the scale colour.
  for (int column : {10, 20, 200, 21, 18}) {
    histogram.MarkColumn(s.graphics, column);
    if (column == 10) {
      const int top = histogram.BarTop(10);
      for (int row = 0; row < kH; ++row) {
        const bool scale = histogram.ScaleMark(row);
        // Marking turns the background from 21 to 31 and the bar from its own colour to 21. Scale
        // rows read 18 in both parts, so the scale shows across the marked bar too.
        const std::uint8_t want = row < top ? (scale ? 18 : 31) : (scale ? 18 : 21);
        ASSERT_EQ(s.At(10, row), want) << row;
      }
      EXPECT_EQ(s.At(10, 197), 31);
    }
    if (column == 200) {
      EXPECT_EQ(s.At(200, kH), 200);  // a one-row bar keeps its colour
    }
    histogram.MarkColumn(s.graphics, column);
    // Compares the whole frame, so a change left in a neighbouring column fails as well.
    ASSERT_TRUE(std::equal(before.begin(), before.end(), s.graphics.Frame())) << column;
  }
}

}  // namespace
}  // namespace texfab
