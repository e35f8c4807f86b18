#include <gtest/gtest.h>

#include <string>

#include "tests/texeditor/screen/text_fixture.h"
#include "texeditor/screen/display_names.h"

namespace texfab {
namespace {

TEST(DisplayNames, HostTextBecomesTheNearestGlyphs) {
  const struct {
    const char* host;
    std::string glyphs;
  } cases[] = {
      {"runway.r8", "runway.r8"},
      {"t\xC3\xABxture.r8", "t\x89xture.r8"},          // e with diaeresis: its own glyph
      {"caf\xC3\xA9", "caf\x82"},
      {"\xC3\x84rger", "\x8Erger"},
      {"\xC3\x80", "A"},                                // A with grave: not in the code page
      {"\xE2\x82\xAC" "5", "?5"},                       // euro sign: not in the code page
      {"\xF0\x9F\x98\x80", "?"},                        // an emoji is one unknown character
      {"bad\xFFname", "bad?name"},                      // not UTF-8
      {"cut\xC3", "cut?"},                              // sequence cut short
      {"tab\there\x10\x1f", "tab?here??"},              // control bytes never reach the renderer
      {"\xC2\xBB", "\xAF"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostTextToGlyphs(c.host), c.glyphs) << c.host;
}

// Letters the font has in both cases are upper-cased; one without a capital there stays.
TEST(DisplayNames, NamesInCapitals) {
  const struct {
    const char* host;
    const char* upper;
  } cases[] = {
      {"runway.r8", "RUNWAY.R8"},
      {"\xC3\xBC" "ber.r8", "\xC3\x9C" "BER.R8"},  // ü -> Ü
      // Ünïcödé-Dätëi: the font lacks Ï and Ë, so ï and ë stay small.
      {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9-D\xC3\xA4t\xC3\xABi.r8",
       "\xC3\x9CN\xC3\xAF" "C\xC3\x96" "D\xC3\x89-D\xC3\x84T\xC3\xABI.R8"},
      {"\xE6\x97\xA5\xE6\x9C\xAC.r8", "\xE6\x97\xA5\xE6\x9C\xAC.R8"},  // no capitals at all
      {"\xC3\xA0" "b", "\xC3\xA0" "B"},  // à: the font has no À
      {"bad\xFFname", "BAD\xFFNAME"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCaseName(c.host), c.upper) << c.host;
}

TEST(DisplayNames, CaseFolding) {
  for (auto [capital, small] : {std::pair<char32_t, char32_t>{U'A', U'a'}, {U'Ü', U'ü'}, {U'Ł', U'ł'}, {U'Ž', U'ž'},
                                {U'Ω', U'ω'}, {U'Ж', U'ж'}, {U'Ё', U'ё'}}) {
    EXPECT_EQ(FoldCase(capital), small);
    EXPECT_EQ(FoldCase(small), small);
  }
  EXPECT_EQ(FoldCase(U'\u00D7'), U'\u00D7');  // the multiplication sign is no letter
  EXPECT_EQ(FoldCase(U'日'), U'日');
}

class DisplayNamesTest : public ScreenTest {};

TEST_F(DisplayNamesTest, LongNamesKeepTheirEndBehindTheCutMark) {
  struct {
    TextWindow& text;
  } f{text_};
  const std::string name = "A_VERY_LONG_TEXTURE_NAME_1669.R8";
  const int full = f.text.TextWidth(name);
  EXPECT_EQ(FitKeepingEnd(name, full, f.text), name) << "a name that fits stays whole";

  for (int width : {full - 1, 70, 30, f.text.GlyphWidth(175)}) {
    const std::string shown = FitKeepingEnd(name, width, f.text);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), kCutMark) << width;
    EXPECT_LE(f.text.TextWidth(shown), width) << width;
    const std::string tail = shown.substr(1);
    EXPECT_EQ(name.substr(name.size() - tail.size()), tail) << "the end of the name is kept";
    // One more character of the name would not have fitted.
    if (tail.size() < name.size()) {
      EXPECT_GT(f.text.TextWidth(shown) + f.text.GlyphWidth(std::uint8_t(name[name.size() - tail.size() - 1])), width);
    }
  }
}

}  // namespace
}  // namespace texfab
