/*
 * Parse turns text into script steps, the machine plays them, and the graphics, text and key
 * objects all work on that one machine, so a test types through the script and reads the result
 * back as pixels. When the machine reports that the script has run out, the handler throws
 * ScriptExhausted into the test.
 */
#pragma once
// A headless PC with the screen objects on it, fed from a key script.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"
#include "texeditor/screen/graphics_engine.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"

namespace texfab::testing {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script used up") {}
};

class HeadlessScreen {
 public:
  explicit HeadlessScreen(std::string_view script = "", std::string snapDir = ".")
      : machine(Parse(script), std::move(snapDir)), graphics(machine), text(graphics), keys(machine) {
    machine.SetExhaustedHandler([] { throw ScriptExhausted(); });
  }

  void Type(std::string_view script) { machine.AppendScript(Parse(script)); }

  [[nodiscard]] std::uint8_t Pixel(int x, int y) const { return graphics.GetPixel(x, y); }

  // True when some pixel of the rectangle (inclusive) has the colour.
  [[nodiscard]] bool AnyPixel(int x1, int y1, int x2, int y2, std::uint8_t colour) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (Pixel(x, y) == colour) return true;
    return false;
  }

  void Fill(std::uint8_t colour) { graphics.FillRectangle(0, 0, 319, 199, colour); }

  // Members are built in this order whatever the initialiser list says: graphics and keys are
  // given machine, and text is given graphics, so machine must stay first and graphics ahead of
  // text.
  platform::HeadlessMachine machine;
  GraphicsEngine graphics;
  TextWindow text;
  KeyQueue keys;

 private:
  static std::vector<platform::ScriptStep> Parse(std::string_view script) {
    platform::ParsedScript parsed = platform::ParseKeyScript(script);
    if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
    return parsed.steps;
  }
};

}  // namespace texfab::testing
