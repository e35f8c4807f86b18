#include <string_view>

#include "text_fixture.h"
#include "texeditor/screen/colours.h"

namespace texfab {
namespace {

using colours::TextColour;
using namespace std::string_view_literals;

using TextLayout = ScreenTest;

TEST_F(TextLayout, WindowStartsAsTheWholeScreen) {
  EXPECT_EQ(text_.Left(), 0);
  EXPECT_EQ(text_.Top(), 0);
  EXPECT_EQ(text_.Width(), 320);
  EXPECT_EQ(text_.Height(), 200);
  EXPECT_EQ(text_.Alignment(), Align::kLeft);
  EXPECT_EQ(text_.FontHeight(), 8);
}

TEST_F(TextLayout, TextWidthSkipsArgumentCodes) {
  const struct {
    std::string_view text;
    int width;
  } cases[] = {
      {"AB", 10},
      {"\x10\x1f" "A\x10\x0f" "B", 10},       // colour codes and their arguments
      {"A\x0e\x41" "B", 10},                    // the argument of 14 is no glyph, even when 'A'
      {"A\x09\x0a\x0b\x0c\x0d\x12" "B", 10},   // other control codes have no width
      {"Mi\x01\x08", 6 + 2 + 1 + 8},            // spacers count
      {"AB\0CD"sv, 10},                         // 0 ends the text
      {"AB\x11"sv, 10},                         // an argument code at the very end
      {"AB\x10\0CD"sv, 10},                     // an argument code with 0 ends the text
      {"AB\x0e\0CD"sv, 10},
  };
  for (const auto& c : cases) EXPECT_EQ(text_.TextWidth(c.text), c.width) << c.text;
  EXPECT_EQ(text_.GlyphWidth('M'), 6);
  EXPECT_EQ(text_.GlyphWidth(15), 0);
}

TEST_F(TextLayout, AlignmentsPlaceTheStart) {
  text_.SetWindow(10, 20, 100, 50);
  const struct {
    Align mode;
    int x;
    int start;
  } cases[] = {
      {Align::kLeft, 5, 15},
      {Align::kRight, 5, 10 + 100 - 10 + 1},       // x is ignored; ends on the right edge
      {Align::kCentre, 4, 10 + 4 + (100 - 4 - 10) / 2},
      {Align::kCentre, 93, 10 + 93 - 1},  // a negative half rounds toward zero
  };
  for (const auto& c : cases) {
    engine_.FillRectangle(0, 0, 319, 199, kUntouched);
    text_.SetAlignment(c.mode);
    text_.DrawText(c.x, 3, "AB", TextColour(15, 0));
    EXPECT_TRUE(GlyphAt(c.start, 23, 'A', 15, 0)) << static_cast<int>(c.mode) << " " << c.x;
    EXPECT_EQ(At(c.start - 1, 23), kUntouched);
    EXPECT_EQ(text_.CursorY(), 23);
  }
}

TEST_F(TextLayout, RightAlignedTextKeepsItsLastGlyph) {
  text_.SetWindow(0, 0, 50, 8);
  text_.SetAlignment(Align::kRight);
  text_.DrawText(0, 0, "AB", TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(46, 0, 'B', 15, 0));  // ink ends in column 49, the window's last
}

TEST_F(TextLayout, RightAlignmentMeasuresOnlyWhatIsDrawn) {
  text_.SetWindow(0, 0, 50, 8);
  text_.SetAlignment(Align::kRight);
  text_.DrawText(0, 0, "AB\x10\0CD"sv, TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(46, 0, 'B', 15, 0));
}

TEST_F(TextLayout, ClipsBeforeTheFirstGlyphThatDoesNotFit) {
  // Window columns 0-22. A at 0, 5, 10, 15 (ink to 18); M at 20 would need ink to 24: the text
  // ends there, and the narrow i after it is not drawn either.
  text_.SetWindow(0, 0, 23, 8);
  text_.DrawText(0, 0, "AAAAMi", TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(15, 0, 'A', 15, 0));
  EXPECT_EQ(Count(20, 0, 30, 7, kUntouched), 11 * 8);  // nothing of M or i
  EXPECT_EQ(text_.CursorX(), 20);
  // A glyph whose ink ends exactly on the last column still fits.
  text_.SetWindow(0, 10, 24, 8);
  text_.DrawText(0, 0, "AAAAA", TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(20, 10, 'A', 15, 0));
}

TEST_F(TextLayout, ArgumentCodesFollowedByZeroEndTheText) {
  for (const auto text : {"A\x0e\0B"sv, "A\x0f\0B"sv, "A\x10\0B"sv, "A\x11\0B"sv}) {
    engine_.FillRectangle(0, 0, 319, 199, kUntouched);
    text_.DrawText(0, 0, text, TextColour(15, 0));
    EXPECT_TRUE(GlyphAt(0, 0, 'A', 15, 0));
    EXPECT_EQ(Count(5, 0, 40, 30, kUntouched), 36 * 31) << static_cast<int>(text[1]);
  }
}

// Each control code in a window at (8, 16), 40 × 24; background colour 7 shows what was filled.
class ControlCodes : public ScreenTest {
 protected:
  void SetUp() override { text_.SetWindow(8, 16, 40, 24); }
};

TEST_F(ControlCodes, TabLineReturnAndMoves) {
  text_.DrawText(3, 0, "\x09" "A", TextColour(15, 0));  // x 11 → 11 + 7 - 3 = 15
  EXPECT_TRUE(GlyphAt(15, 16, 'A', 15, 0));
  text_.DrawText(0, 0, "A\x0a" "B", TextColour(15, 0));  // B below, after A
  EXPECT_TRUE(GlyphAt(13, 24, 'B', 15, 0));
  text_.DrawText(20, 8, "\x0d" "C", TextColour(15, 0));  // back to the left edge
  EXPECT_TRUE(GlyphAt(8, 24, 'C', 15, 0));
  text_.DrawText(0, 0, "\x0e\x05" "D", TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(13, 16, 'D', 15, 0));
  text_.DrawText(0, 0, "\x0f\x02" "E", TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(8, 32, 'E', 15, 0));
}

TEST_F(ControlCodes, ColourCodes) {
  text_.DrawText(0, 0, "\x10\x1f" "A\x11\x07" "B", TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(8, 16, 'A', 31, 0));
  EXPECT_TRUE(GlyphAt(13, 16, 'B', 31, 7));
  text_.DrawText(0, 8, "A", TextColour(20, 3));  // colour = background << 8 | foreground
  EXPECT_TRUE(GlyphAt(8, 24, 'A', 20, 3));
}

TEST_F(ControlCodes, ClearToRightEdge) {
  text_.DrawText(10, 0, "\x0b", TextColour(15, 7));
  EXPECT_EQ(Count(18, 16, 47, 23, 7), 30 * 8);
  EXPECT_EQ(At(17, 16), kUntouched);
  EXPECT_EQ(At(48, 16), kUntouched);
  EXPECT_EQ(At(18, 24), kUntouched);
}

TEST_F(ControlCodes, ClearToBottomRight) {
  text_.DrawText(10, 8, "\x0c", TextColour(15, 7));
  EXPECT_EQ(Count(8, 24, 47, 39, 7), 40 * 16);
  EXPECT_EQ(At(8, 23), kUntouched);
  EXPECT_EQ(At(7, 30), kUntouched);
  EXPECT_EQ(At(48, 30), kUntouched);
  EXPECT_EQ(At(8, 40), kUntouched);
}

TEST_F(ControlCodes, HorizontalRule) {
  text_.DrawText(10, 4, "\x12", TextColour(31, 7));
  EXPECT_EQ(Count(18, 20, 47, 20, 31), 30);
  EXPECT_EQ(Count(18, 21, 47, 21, 7), 30);
  EXPECT_EQ(At(17, 20), kUntouched);
  EXPECT_EQ(At(48, 20), kUntouched);
  EXPECT_EQ(At(18, 22), kUntouched);
}

TEST_F(ControlCodes, DrawGlyphPerformsCodesButNotArgumentCodes) {
  text_.DrawGlyph(2, 1, 'A', TextColour(15, 0));
  EXPECT_TRUE(GlyphAt(10, 17, 'A', 15, 0));
  EXPECT_EQ(text_.CursorX(), 15);
  text_.DrawGlyph(3, 0, 9, TextColour(15, 0));
  EXPECT_EQ(text_.CursorX(), 15);
  text_.DrawGlyph(0, 0, 11, TextColour(15, 7));
  EXPECT_EQ(Count(8, 16, 47, 23, 7), 40 * 8);
  for (uint8_t code : {14, 15, 16, 17}) {
    text_.DrawGlyph(5, 5, code, TextColour(15, 0));
    EXPECT_EQ(text_.CursorX(), 13);
  }
  EXPECT_EQ(Count(8, 25, 47, 39, kUntouched), 40 * 15);
  // Past the right edge: not drawn.
  text_.DrawGlyph(37, 8, 'M', TextColour(15, 0));
  EXPECT_EQ(Count(45, 24, 52, 31, kUntouched), 8 * 8);
}

TEST_F(TextLayout, OpenBoxGeometry) {
  const struct {
    int w, h, left, top;
  } cases[] = {{100, 50, 78, 75}, {101, 51, 77, 74}, {220, 172, 18, 14}};
  for (const auto& c : cases) {
    engine_.FillRectangle(0, 0, 319, 199, kUntouched);
    text_.SetAlignment(Align::kCentre);
    text_.OpenBox(c.w, c.h);
    const int right = c.left + c.w - 1, bottom = c.top + c.h - 1;
    // Outer ring in 0, then the frame in 15, then the inside cleared to 0.
    EXPECT_EQ(Count(c.left, c.top, right, c.top, 0), c.w);
    EXPECT_EQ(Count(c.left, bottom, right, bottom, 0), c.w);
    EXPECT_EQ(Count(c.left + 1, c.top + 1, right - 1, c.top + 1, 15), c.w - 2);
    EXPECT_EQ(Count(c.left + 1, c.top + 1, c.left + 1, bottom - 1, 15), c.h - 2);
    EXPECT_EQ(Count(right - 1, c.top + 1, right - 1, bottom - 1, 15), c.h - 2);
    EXPECT_EQ(Count(c.left + 2, c.top + 2, right - 2, bottom - 2, 0), (c.w - 4) * (c.h - 4));
    EXPECT_EQ(At(c.left - 1, c.top), kUntouched);
    EXPECT_EQ(At(right + 1, bottom), kUntouched);
    EXPECT_EQ(At(c.left, bottom + 1), kUntouched);
    EXPECT_EQ(text_.Left(), c.left + 3);
    EXPECT_EQ(text_.Top(), c.top + 3);
    EXPECT_EQ(text_.Width(), c.w - 6);
    EXPECT_EQ(text_.Height(), c.h - 6);
    EXPECT_EQ(text_.Alignment(), Align::kLeft);
  }
}

TEST_F(TextLayout, DrawingNearTheScreenEdgeStaysOnScreen) {
  text_.SetWindow(300, 195, 40, 20);  // a window partly off the screen
  text_.DrawText(0, 0, "MMMM\x0b\x0c\x12", TextColour(15, 0));
  EXPECT_EQ(At(319, 199), 0);  // cleared by code 12, clipped at the screen
}

}  // namespace
}  // namespace texfab
