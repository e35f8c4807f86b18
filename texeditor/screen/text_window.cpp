/*
 * Draws strings in a bitmap font by walking their bytes with a cursor that glyphs and control
 * codes move. DrawText sets the colours and the starting cursor from the alignment, handles codes
 * with an argument itself and passes the other bytes to DrawCode, which returns false once a glyph
 * no longer fits. Cursor positions are screen coordinates and stay readable after a call, but both
 * drawing calls set cursor and colours afresh.
 */
#include "texeditor/screen/text_window.h"

namespace texfab {
namespace {

constexpr uint8_t kEnd = 0;
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineDown = 10;
constexpr uint8_t kClearRight = 11;
constexpr uint8_t kClearBelow = 12;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kAdvanceX = 14;
constexpr uint8_t kAdvanceLines = 15;
constexpr uint8_t kForeground = 16;
constexpr uint8_t kBackground = 17;
constexpr uint8_t kRule = 18;

// Codes 14 to 17 are followed by one byte; TextWidth and DrawText share this test so that
// measuring and drawing skip the same bytes.
constexpr bool TakesArgument(uint8_t code) { return code >= kAdvanceX && code <= kBackground; }

// The texture view the boxes are centred over.
constexpr int kViewWidth = 256;
constexpr int kViewHeight = 200;

}  // namespace

TextWindow::TextWindow(GraphicsEngine& engine) : engine_(engine), font_(BuiltinFont()) {
  status = engine.status;
}

void TextWindow::SetWindow(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TextWindow::OpenBox(int w, int h) {
  const int left = (kViewWidth - w) / 2;
  const int top = (kViewHeight - h) / 2;
  engine_.FillRectangle(left, top, left + w - 1, top + h - 1, 0);
  engine_.Rectangle(left + 1, top + 1, left + w - 2, top + h - 2, 15);
  // A 100 × 50 box starts at (78, 75) and its window at (81, 78), 94 wide. Column 175, between
  // window and frame, takes the blank column of text that ends on the right edge.
  SetWindow(left + 3, top + 3, w - 6, h - 6);
  align_ = Align::kLeft;
}

int TextWindow::GlyphWidth(uint8_t code) const { return font_[code * kGlyphBytes]; }

int TextWindow::TextWidth(std::string_view text) const {
  int width = 0;
  for (size_t i = 0; i < text.size() && static_cast<uint8_t>(text[i]) != kEnd; ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (TakesArgument(code)) {
      // The argument byte is no glyph; a 0 there ends the text, as it does when drawing.
      if (++i >= text.size() || text[i] == kEnd) break;
      continue;
    }
    width += GlyphWidth(code);
  }
  return width;
}

void TextWindow::DrawText(int x, int y, std::string_view text, uint16_t colour) {
  foreground_ = static_cast<uint8_t>(colour & 0xFF);
  background_ = static_cast<uint8_t>(colour >> 8);
  const int textWidth = TextWidth(text);
  switch (align_) {
    case Align::kLeft: cursorX_ = left_ + x; break;
    // Ignores x. In a window 100 wide at 0, text 20 wide starts at 81, so its blank last column
    // falls on 100, just outside.
    case Align::kRight: cursorX_ = left_ + width_ - textWidth + 1; break;
    case Align::kCentre: cursorX_ = left_ + x + (width_ - x - textWidth) / 2; break;
  }
  cursorY_ = top_ + y;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (code == kEnd) return;
    if (TakesArgument(code)) {
      if (++i >= text.size()) return;
      const auto argument = static_cast<uint8_t>(text[i]);
      // Stops before the argument is used, so an inline code cannot choose colour 0; only the
      // colour parameter can.
      if (argument == kEnd) return;
      switch (code) {
        case kAdvanceX: cursorX_ += argument; break;
        case kAdvanceLines: cursorY_ += argument * kFontHeight; break;
        case kForeground: foreground_ = argument; break;
        case kBackground: background_ = argument; break;
        default: break;
      }
      continue;
    }
    if (!DrawCode(code)) return;
  }
}

void TextWindow::DrawGlyph(int x, int y, uint8_t code, uint16_t colour) {
  foreground_ = static_cast<uint8_t>(colour & 0xFF);
  background_ = static_cast<uint8_t>(colour >> 8);
  cursorX_ = left_ + x;
  cursorY_ = top_ + y;
  // A lone code has no argument byte after it, so these draw nothing.
  if (TakesArgument(code)) return;
  DrawCode(code);
}

bool TextWindow::DrawCode(uint8_t code) {
  const int right = RightEdge() - 1;  // last column inside the window
  switch (code) {
    case kTab:
      cursorX_ = cursorX_ + 7 - cursorX_ % 8;
      return true;
    case kLineDown:
      cursorY_ += kFontHeight;
      return true;
    case kClearRight:
      if (cursorX_ <= right) {
        engine_.FillRectangle(cursorX_, cursorY_, right, cursorY_ + kFontHeight - 1, background_);
      }
      return true;
    case kClearBelow:
      // Clears from the left edge, not from the cursor, so text already on the current line goes
      // too.
      if (width_ > 0 && cursorY_ <= top_ + height_ - 1) {
        engine_.FillRectangle(left_, cursorY_, right, top_ + height_ - 1, background_);
      }
      return true;
    case kReturn:
      // The line stays the same; starting a new one takes both 13 and 10.
      cursorX_ = left_;
      return true;
    case kRule:
      if (cursorX_ <= right) {
        engine_.HorizontalLine(cursorX_, right, cursorY_, foreground_);
        engine_.HorizontalLine(cursorX_, right, cursorY_ + 1, background_);
      }
      return true;
    default:
      break;
  }
  // The glyph's ink (all but its blank right column) must lie inside the window; the blank column
  // may fall just outside, which is what lets right-aligned text end on the edge.
  const int width = GlyphWidth(code);
  // With the right edge at 100, a glyph 8 wide fits at 93 but ends the text at 94.
  if (width > 0 && cursorX_ + width - 1 > RightEdge()) return false;
  DrawGlyphAtCursor(code);
  cursorX_ += width;
  return true;
}

void TextWindow::DrawGlyphAtCursor(uint8_t code) {
  const int width = GlyphWidth(code);
  // An entry holds the width, then one byte per row with the leftmost pixel in the top bit: C0h
  // inks the first two columns.
  const uint8_t* rows = &font_[static_cast<size_t>(code * kGlyphBytes + 1)];
  for (int r = 0; r < kFontHeight; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool ink = (rows[r] & (0x80 >> c)) != 0;
      // Background pixels are painted too, so new text covers what was there.
      engine_.PutPixel(cursorX_ + c, cursorY_ + r, ink ? foreground_ : background_);
    }
  }
}

}  // namespace texfab
