/*
 * Checks the built-in font table: the advance widths that screen layouts rely on, and the shape
 * rules of the glyph bitmaps. The table is read as fixed-size records, one per character code,
 * each a width byte followed by one byte per pixel row. The leftmost pixel is the top bit. The
 * tests go from exact widths, through ink limits, to telling glyphs apart.
 */
#include <gtest/gtest.h>

#include "texeditor/screen/font.h"

namespace texfab {
namespace {

int Width(int code) { return BuiltinFont()[static_cast<size_t>(code * kGlyphBytes)]; }
// The 1 skips the width byte at the start of the record.
uint8_t Row(int code, int row) { return BuiltinFont()[static_cast<size_t>(code * kGlyphBytes + 1 + row)]; }
// These glyphs may fill their last column, so that neighbours join without a gap.
bool IsBoxOrBlock(int code) { return code >= 176 && code <= 223; }

TEST(Font, AsciiWidthsFixTheLayout) {
  const int widths[95] = {
      3, 2, 4, 6, 6, 6, 6, 3, 3, 3, 6, 6, 3, 4, 2, 4,  // 32-47
      5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 2, 3, 5, 5, 5, 5,  // 48-63
      6, 5, 5, 5, 5, 5, 5, 5, 5, 2, 5, 5, 5, 6, 5, 5,  // 64-79
      5, 5, 5, 5, 6, 5, 6, 6, 6, 6, 6, 3, 4, 3, 6, 5,  // 80-95
      3, 5, 5, 5, 5, 5, 4, 5, 5, 2, 5, 5, 2, 6, 5, 5,  // 96-111
      5, 5, 4, 5, 4, 5, 6, 6, 6, 5, 6, 4, 2, 4, 5,     // 112-126
  };
  for (int code = 32; code <= 126; ++code) EXPECT_EQ(Width(code), widths[code - 32]) << code;
}

TEST(Font, SpecialGlyphWidths) {
  // Codes 1 to 8 are inkless spacers as wide as their code, which lets text be shifted by exact
  // pixel counts.
  for (int code = 1; code <= 8; ++code) {
    EXPECT_EQ(Width(code), code);
    for (int r = 0; r < kFontHeight; ++r) EXPECT_EQ(Row(code, r), 0) << "spacer " << code << " has ink";
  }
  for (int code = 9; code <= 19; ++code) EXPECT_EQ(Width(code), 0) << code;
  const struct {
    int code, width;
  } special[] = {{20, 6}, {21, 6}, {22, 6}, {23, 6}, {24, 4}, {25, 7}, {26, 7}, {27, 6},
                 {28, 6}, {29, 6}, {30, 6}, {31, 7}, {248, 5}, {254, 6}};
  for (const auto& s : special) EXPECT_EQ(Width(s.code), s.width) << s.code;
  for (int code = 128; code <= 255; ++code) {
    EXPECT_GE(Width(code), 2) << code;
    EXPECT_LE(Width(code), 6) << code;
  }
}

TEST(Font, GlyphsHaveInkInsideTheirWidthAndKeepTheBlankColumn) {
  for (int code = 0; code < 256; ++code) {
    const int width = Width(code);
    uint8_t any = 0;
    for (int r = 0; r < kFontHeight; ++r) {
      const uint8_t row = Row(code, r);
      any |= row;
      // For width 3 this is 0xFF >> 3 = 0x1F, the five columns right of the glyph.
      const uint8_t outside = width >= 8 ? 0 : static_cast<uint8_t>(0xFF >> width);
      EXPECT_EQ(row & outside, 0) << "ink beyond the width of " << code;
      // Width 0 has no last column, and the shift below would be by -1. For width 3 the tested bit
      // is 0x80 >> 2 = 0x20.
      if (!IsBoxOrBlock(code) && width > 0) {
        EXPECT_EQ(row & (0x80 >> (width - 1)), 0) << "no blank right column in " << code;
      }
    }
    const bool blank = code <= 19 || code == 32 || code == 255;
    EXPECT_EQ(any != 0, !blank) << code;
  }
}

TEST(Font, DistinctGlyphsForDistinctCharacters) {
  // Every printable ASCII glyph differs from every other (a copy-paste slip would not), except
  // capital I and small l: one column of ink leaves nothing to tell them apart.
  for (int a = 33; a <= 126; ++a) {
    for (int b = a + 1; b <= 126; ++b) {
      if (a == 'I' && b == 'l') continue;
      bool same = Width(a) == Width(b);
      // Glyphs of different width already count as distinct, and the row comparison stops at the
      // first difference.
      for (int r = 0; same && r < kFontHeight; ++r) same = Row(a, r) == Row(b, r);
      EXPECT_FALSE(same) << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace texfab
