// The quarter turns against their definition, pixel by pixel, and the rows they report.
#include <gtest/gtest.h>

#include <vector>

#include "texeditor/app/image_menu.h"

namespace texfab {
namespace {

TEST(TurnTexture, EveryPixelLandsWhereTheTurnPutsIt) {
  R8Bitmap source;
  // Unequal factors keep the pattern from being symmetric: (1, 0) holds 7 and (0, 1) holds 13, so
  // a turn that merely swaps x and y is caught.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) source.SetPixel(x, y, static_cast<std::uint8_t>(x * 7 + y * 13 + x * y));
  for (QuarterTurn turn : {QuarterTurn::kPlus90, QuarterTurn::kMinus90}) {
    R8Bitmap target;
    std::vector<int> rows;
    TurnTexture(source, target, turn, [&rows](int row) { rows.push_back(row); });
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        // Read from the target's side: for +90 target (10, 0) takes source (255, 10), for -90 it
        // takes source (0, 245).
        const std::uint8_t want = turn == QuarterTurn::kPlus90 ? source.GetPixel(255 - y, x)
                                                               : source.GetPixel(y, 255 - x);
        ASSERT_EQ(target.GetPixel(x, y), want) << (turn == QuarterTurn::kPlus90 ? "+" : "-") << x
                                               << "," << y;
      }
    // The callback has to report the 256 rows once each, in rising order.
    ASSERT_EQ(rows.size(), 256u);
    for (int r = 0; r < 256; ++r) EXPECT_EQ(rows[static_cast<std::size_t>(r)], r);
  }
}

}  // namespace
}  // namespace texfab
