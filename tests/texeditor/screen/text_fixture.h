// A graphics engine on a headless machine whose screen starts filled with a marker colour, so a
// test sees exactly which pixels a call touched.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "texeditor/platform/headless_backend.h"
#include "texeditor/screen/font.h"
#include "texeditor/screen/text_window.h"

namespace texfab {

inline constexpr uint8_t kUntouched = 99;

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : machine_({}, "."), engine_(machine_), text_(engine_) {
    engine_.FillRectangle(0, 0, 319, 199, kUntouched);
  }

  uint8_t At(int x, int y) const { return engine_.GetPixel(x, y); }

  // The glyph's pixels as drawn at (x, y): fg where the font has ink, bg elsewhere.
  bool GlyphAt(int x, int y, uint8_t code, uint8_t fg, uint8_t bg) const {
    const auto& font = BuiltinFont();
    const int width = font[static_cast<size_t>(code * kGlyphBytes)];
    for (int r = 0; r < kFontHeight; ++r) {
      for (int c = 0; c < width; ++c) {
        const bool ink = font[static_cast<size_t>(code * kGlyphBytes + 1 + r)] & (0x80 >> c);
        if (At(x + c, y + r) != (ink ? fg : bg)) return false;
      }
    }
    return true;
  }

  // Count of pixels in a rectangle (inclusive) that have the colour.
  int Count(int x1, int y1, int x2, int y2, uint8_t colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
    }
    return n;
  }

  platform::HeadlessMachine machine_;
  GraphicsEngine engine_;
  TextWindow text_;
};

}  // namespace texfab
