/*
 * Checks the drawing engine against a headless machine: clipping of shapes and images, the
 * palette's way into the DAC registers, and the return to text mode. Drawing tests read the frame
 * buffer back and use a separate colour for each shape. Palette tests rely on the engine keeping
 * 8-bit entries while the registers hold 6 bits, so values are compared after a shift by two.
 */
#include <array>

#include "text_fixture.h"
#include "texture/palette.h"

namespace texfab {
namespace {

using Engine = ScreenTest;

TEST_F(Engine, LinesRectanglesAndImagesClipToTheScreen) {
  engine_.HorizontalLine(315, 330, 5, 1);  // runs off the right edge
  EXPECT_EQ(Count(315, 5, 319, 5, 1), 5);
  EXPECT_EQ(At(0, 6), kUntouched);  // no wrap into the next row
  engine_.HorizontalLine(12, 10, 7, 2);  // ends in either order
  EXPECT_EQ(Count(10, 7, 12, 7, 2), 3);
  engine_.VerticalLine(3, -5, 2, 3);
  EXPECT_EQ(Count(3, 0, 3, 2, 3), 3);
  // Only the outline is drawn: two rows of 5 and two sides of 2 between them, 14 pixels.
  engine_.Rectangle(20, 20, 24, 23, 4);
  EXPECT_EQ(Count(20, 20, 24, 23, 4), 5 + 5 + 2 + 2);
  EXPECT_EQ(At(22, 21), kUntouched);
  engine_.FillRectangle(30, 30, 33, 31, 5);
  EXPECT_EQ(Count(29, 29, 34, 32, 5), 8);
  engine_.PutPixel(-1, 0, 6);
  engine_.PutPixel(320, 199, 6);
  engine_.PutPixel(0, 200, 6);
  // Has to come before the images below, because their last pixel has the value 6 and lands on the
  // screen.
  EXPECT_EQ(Count(0, 0, 319, 199, 6), 0);
  EXPECT_EQ(engine_.GetPixel(-1, -1), 0);

  const uint8_t image[3 * 2] = {1, 2, 3, 4, 5, 6};
  engine_.DrawImage(318, 198, 3, 2, image);  // only the top-left 2 × 2 lands
  EXPECT_EQ(At(318, 198), 1);
  EXPECT_EQ(At(319, 198), 2);
  EXPECT_EQ(At(318, 199), 4);
  EXPECT_EQ(At(319, 199), 5);
  // Two columns and one row fall off the top left, so only the last image pixel, 6, is left for
  // (0, 0).
  engine_.DrawImage(-2, -1, 3, 2, image);
  EXPECT_EQ(At(0, 0), 6);
  EXPECT_EQ(At(1, 0), kUntouched);
}

TEST_F(Engine, EnterGraphicsProgramsAll256RegistersFromThePalette) {
  // The byte holds the row count less one: 24 means 25 lines, for which no font reload is
  // expected.
  machine_.SetTextRowsByte(24);
  engine_.EnterGraphics();
  EXPECT_EQ(machine_.VideoMode(), platform::kModeGraphics);
  EXPECT_FALSE(engine_.RestoreFontOnExit());
  for (int i = 0; i < 768; ++i) {
    ASSERT_EQ(machine_.Dac()[static_cast<size_t>(i)], BuiltInPalette()[static_cast<size_t>(i)] >> 2) << i;
  }
  EXPECT_EQ(engine_.PaletteDac()[15 * 3], 121 >> 2);
  EXPECT_EQ(engine_.Palette8()[15 * 3], 121);
  engine_.LeaveGraphics();
  EXPECT_EQ(machine_.VideoMode(), platform::kModeText);
  EXPECT_EQ(machine_.RomFontLoads(), 0);
}

TEST_F(Engine, FiftyLineTextScreenComesBack) {
  // 49 means 50 lines, so leaving graphics must load the ROM font once and keep the row count.
  machine_.SetTextRowsByte(49);
  engine_.EnterGraphics();
  EXPECT_TRUE(engine_.RestoreFontOnExit());
  engine_.LeaveGraphics();
  EXPECT_EQ(machine_.RomFontLoads(), 1);
  EXPECT_EQ(machine_.TextRowsByte(), 49);
}

TEST_F(Engine, PaletteBlocksReachTheRegistersAndSurviveLeavingGraphics) {
  engine_.EnterGraphics();
  std::array<uint8_t, 768> scenery{};
  scenery.fill(200);
  engine_.SetPaletteBlock(192, 64, scenery.data());
  // 200 >> 2 = 50.
  EXPECT_EQ(machine_.Dac()[192 * 3], 50);
  EXPECT_EQ(machine_.Dac()[255 * 3 + 2], 50);
  EXPECT_EQ(machine_.Dac()[191 * 3], BuiltInPalette()[191 * 3] >> 2);  // the block only
  engine_.LeaveGraphics();
  machine_.SetDacBlock(0, 256, std::array<uint8_t, 768>{}.data());  // as if a child changed them
  engine_.EnterGraphics();
  // Entry 200 lies in the block 192 to 255, so entering graphics again must restore the changed
  // palette, not the built-in one.
  EXPECT_EQ(machine_.Dac()[200 * 3], 50);
  EXPECT_EQ(machine_.Dac()[31 * 3], 255 >> 2);
  engine_.SetPaletteBlock(192, 64, nullptr);  // back to the built-in entries
  EXPECT_EQ(machine_.Dac()[192 * 3], BuiltInPalette()[192 * 3] >> 2);
}

}  // namespace
}  // namespace texfab
