// Text in the built-in font inside a window of the screen, with inline control codes:
//   9 tab (x + 7 - x mod 8)   10 line down   11 clear to right edge   12 clear to bottom right
//   13 back to left edge      14 n: x += n   15 n: y += n lines       16 c: foreground (0 keeps)
//   17 c: background (0 keeps)   18 rule (foreground row, background row)   0 ends the text.
// A glyph whose ink would pass the window's right edge ends the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "texeditor/screen/font.h"
#include "texeditor/screen/graphics_engine.h"

namespace texfab {

enum class Align : uint8_t { kLeft = 0, kRight = 1, kCentre = 2 };

class TextWindow {
 public:
  explicit TextWindow(GraphicsEngine& engine);

  int status = 0;

  void SetWindow(int left, int top, int width, int height);
  void SetAlignment(Align mode) { align_ = mode; }
  Align Alignment() const { return align_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  int FontHeight() const { return kFontHeight; }
  GraphicsEngine& Engine() { return engine_; }

  // Box of w × h centred over the texture view: cleared, framed in colour 15 one pixel inside; the
  // window becomes its inside less 3 pixels a side, left-aligned.
  void OpenBox(int w, int h);
  // x, y relative to the window; colour low byte foreground, high byte background.
  void DrawText(int x, int y, std::string_view text, uint16_t colour);
  void DrawGlyph(int x, int y, uint8_t code, uint16_t colour);
  int TextWidth(std::string_view text) const;
  int GlyphWidth(uint8_t code) const;

 private:
  // Runs one byte of a text at the cursor; false when the text ends here (clipped glyph).
  bool DrawCode(uint8_t code);
  void DrawGlyphAtCursor(uint8_t code);
  int RightEdge() const { return left_ + width_; }  // first column outside the window

  GraphicsEngine& engine_;
  const FontData& font_;
  int left_ = 0, top_ = 0, width_ = platform::kScreenWidth, height_ = platform::kScreenHeight;
  Align align_ = Align::kLeft;
  int cursorX_ = 0, cursorY_ = 0;
  uint8_t foreground_ = 15, background_ = 0;
};

}  // namespace texfab
