/*
 * Draws a fixed test screen in three parts: a grid of the glyph codes, a box with aligned lines
 * and text control codes, and sample lines over the full screen. Window and alignment are state
 * kept in the TextWindow, so each part sets them before it draws and the order of the calls
 * matters.
 */
#include "texeditor/screen/font_demo.h"

#include <string>

#include "texeditor/screen/colours.h"

namespace texfab {

void DrawFontDemo(TextWindow& text) {
  GraphicsEngine& engine = text.Engine();
  engine.FillRectangle(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1, colours::kBackground);
  text.SetWindow(0, 0, platform::kScreenWidth, platform::kScreenHeight);
  text.SetAlignment(Align::kLeft);
  // All 256 codes, 32 to a row in 9 × 9 cells; control codes 9-18 show as nothing, like 0.
  constexpr int kCell = 9;
  // Code 65 falls in column 1 of row 2, so its glyph starts at x = 16 + 9 = 25, y = 2 + 18 = 20.
  for (int code = 0; code < 256; ++code) {
    const int x = 16 + (code % 32) * kCell;
    const int y = 2 + (code / 32) * kCell;
    engine.PutPixel(x - 1, y + 8, colours::kSelection);  // cell marker: where each glyph starts
    const bool control = code >= 9 && code <= 18;
    if (!control) text.DrawGlyph(x, y, static_cast<uint8_t>(code), colours::TextColour(colours::kText));
  }

  text.OpenBox(240, 52);
  text.SetAlignment(Align::kLeft);
  text.DrawText(0, 0, "Left aligned text", colours::TextColour(colours::kText));
  text.SetAlignment(Align::kRight);
  text.DrawText(0, 9, "Right aligned text", colours::TextColour(colours::kValue));
  text.SetAlignment(Align::kCentre);
  text.DrawText(0, 18, "Centred text", colours::TextColour(colours::kMenuTitle));
  text.SetAlignment(Align::kLeft);
  // The bytes 0x1f and 0x0f equal kHighlight and kText. The literal is split after \x09 because a
  // hex escape runs on over hex digits and would take in the "a" of "and".
  text.DrawText(0, 27, "\x10\x1f" "H" "\x10\x0f" "ighlighted letter, tab\x09" "and " "\x0e\x06" "gap",
                colours::TextColour(colours::kText));
  text.DrawText(0, 36, "\x12", colours::TextColour(colours::kSelection));

  text.SetWindow(0, 0, platform::kScreenWidth, platform::kScreenHeight);
  text.SetAlignment(Align::kLeft);
  const char* samples[] = {
      "The quick brown fox jumps over the lazy dog. 0123456789",
      "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! (#$%&*+,-./)",
      "[\\]^_`{|}~ <=>?@ :;'\" Option \x19 off \x1a on \x18 \x1b\x1c\x1d\x1e \x1f 25\xf8 \xfe",
      "Caf\x82 na\x8bve \x8e\x99\x9a \x84\x94\x81 \x9c\x9d \xe0\xe1\xe3\xe4 \xda\xc4\xbf \xb0\xb1\xb2\xdb",
  };
  // The four samples stand at 132, 142, 152 and 162, which leaves y at 172 for the closing line.
  int y = 132;
  for (const char* line : samples) {
    text.DrawText(8, y, line, colours::TextColour(colours::kText));
    y += 10;
  }
  text.DrawText(8, y, "Values in 20, hot keys in 31, titles in 85",
                colours::TextColour(colours::kValue));
}

}  // namespace texfab
