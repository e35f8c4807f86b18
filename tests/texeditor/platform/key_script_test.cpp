/*
 * Checks how a typed key script becomes an ordered list of steps, and which 16-bit BIOS word each
 * key with its modifiers yields. The script tests parse a string, require an empty error, then
 * compare the steps; two helpers filter the mixed list down to key words or mouse events so that
 * one vector comparison covers order and count. The keyboard tests skip the parser and ask the key
 * lookup directly. In a word the high byte is the scan code and the low byte the character, 0 when
 * the key types none.
 */
#include <gtest/gtest.h>

#include "texeditor/platform/bios_keyboard.h"
#include "texeditor/platform/key_script.h"

namespace texfab::platform {
namespace {

// Steps of other kinds are dropped, so positions here match those in parsed.steps only when the
// script holds nothing but keys.
std::vector<uint16_t> Words(const ParsedScript& parsed) {
  std::vector<uint16_t> words;
  for (const auto& step : parsed.steps) {
    if (step.kind == ScriptStep::kKey) words.push_back(step.key.Word());
  }
  return words;
}

TEST(KeyScript, ReadableScriptGivesBiosWords) {
  const ParsedScript parsed = ParseKeyScript("F o {Enter} {Shift+Down} {Alt+X} {Esc} {F2} {Del}");
  ASSERT_EQ(parsed.error, "");
  // Spaces only separate tokens. F gives 0x2146: scan 0x21, character 0x46. Shift+Down carries the
  // pad's digit, 0x32 for '2', while Alt+X has character 0.
  EXPECT_EQ(Words(parsed), (std::vector<uint16_t>{0x2146, 0x186F, 0x1C0D, 0x5032, 0x2D00, 0x011B,
                                                  0x3C00, 0x5300}));
  // The word doesn't hold the modifiers, so they are checked separately; steps 3 and 4 are
  // Shift+Down and Alt+X.
  EXPECT_EQ(parsed.steps[3].key.flags, shift::kLeftShift);
  EXPECT_EQ(parsed.steps[4].key.flags, shift::kAlt);
}

TEST(KeyScript, BareTokensTypeEachCharacterAndNamesIgnoreCase) {
  const ParsedScript parsed = ParseKeyScript("AB.r8 {enter}{ALT+space}{Ctrl+Tab}");
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(Words(parsed), (std::vector<uint16_t>{0x1E41, 0x3042, 0x342E, 0x1372, 0x0938, 0x1C0D,
                                                  0x3920, 0x0F09}));
  EXPECT_EQ(parsed.steps[0].key.flags, shift::kLeftShift);  // capital typed with Shift
  EXPECT_EQ(parsed.steps[2].key.flags, 0);
}

// An asterisk repeats only after a key name; alone in braces it is the character itself, as are
// the braces. Three Downs, two braces, a snap and the asterisk make seven steps.
TEST(KeyScript, RepeatsBracesAndSnaps) {
  const ParsedScript parsed = ParseKeyScript("{Down*3}{{}{}}{Snap:main-menu}{*}");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.steps.size(), 7u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(parsed.steps[static_cast<size_t>(i)].key.Word(), 0x5000);
  EXPECT_EQ(parsed.steps[3].key.character, '{');
  EXPECT_EQ(parsed.steps[4].key.character, '}');
  EXPECT_EQ(parsed.steps[5].kind, ScriptStep::kSnap);
  EXPECT_EQ(parsed.steps[5].name, "main-menu");
  EXPECT_EQ(parsed.steps[6].key.character, '*');
}

// The message quotes the whole token with its braces, or gives a zero-based offset: in "A {Enter"
// the brace stands at 2. A zero repeat, a path as snap name and a wrong number of coordinates are
// all refused.
TEST(KeyScript, ErrorsNameTheBadToken) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"{Nope}", "unknown key \"{Nope}\""},
      {"A {Enter", "unclosed \"{\" at offset 2"},
      {"{Snap:../etc/x}", "unknown key \"{Snap:../etc/x}\""},
      {"{Snap:}", "unknown key \"{Snap:}\""},
      {"{Down*0}", "unknown key \"{Down*0}\""},
      {"\x01", "no key types the byte 1"},
      {"{Click:1}", "unknown key \"{Click:1}\""},
      {"{Click:1,2,3}", "unknown key \"{Click:1,2,3}\""},
      {"{Drag:1,2,3}", "unknown key \"{Drag:1,2,3}\""},
      {"{Wheel:0}", "unknown key \"{Wheel:0}\""},
      {"{Wheel:x}", "unknown key \"{Wheel:x}\""},
      {"{Tap:1,2}", "unknown key \"{Tap:1,2}\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseKeyScript(c.script).error, c.error) << c.script;
  }
}

TEST(BiosKeyboard, NumericPadFollowsNumLockAndShift) {
  // Num Lock off: cursor keys; Shift gives the digits; Num Lock on swaps the two.
  EXPECT_EQ(BiosKeyFor(PcKey::kHome, 0)->Word(), 0x4700);
  EXPECT_EQ(BiosKeyFor(PcKey::kHome, shift::kRightShift)->Word(), 0x4737);
  EXPECT_EQ(BiosKeyFor(PcKey::kHome, 0, true)->Word(), 0x4737);
  EXPECT_EQ(BiosKeyFor(PcKey::kHome, shift::kLeftShift, true)->Word(), 0x4700);
  // Del keeps its word under Left Shift, unlike Home, which turns into '7'.
  EXPECT_EQ(BiosKeyFor(PcKey::kDel, shift::kLeftShift)->Word(), 0x5300);
  EXPECT_EQ(BiosKeyFor(PcKey::kLeft, shift::kCtrl)->Word(), 0x7300);
}

// Shift, Ctrl and Alt each shift the function keys to their own run of scan codes: Shift+F10 ends
// at 0x5D, Ctrl+F1 follows at 0x5E.
TEST(BiosKeyboard, FunctionKeysAndModifierForms) {
  EXPECT_EQ(BiosKeyFor(PcKey::kF1, 0)->Word(), 0x3B00);
  EXPECT_EQ(BiosKeyFor(PcKey::kF10, shift::kLeftShift)->Word(), 0x5D00);
  EXPECT_EQ(BiosKeyFor(PcKey::kF1, shift::kCtrl)->Word(), 0x5E00);
  EXPECT_EQ(BiosKeyFor(PcKey::kF3, shift::kAlt)->Word(), 0x6A00);
  EXPECT_EQ(BiosKeyFor(PcKey::kF12, 0)->Word(), 0x8600);
  EXPECT_EQ(BiosKeyFor(PcKey::kTab, shift::kLeftShift)->Word(), 0x0F00);
  EXPECT_EQ(BiosKeyForCharacterKey('1', shift::kAlt)->Word(), 0x7800);
  // Ctrl keeps the scan code and reduces the letter to its control character: 'c' is 0x63, giving
  // 3.
  EXPECT_EQ(BiosKeyForCharacterKey('c', shift::kCtrl)->Word(), 0x2E03);
  // A combination that types nothing gives an empty optional, not a zero word.
  EXPECT_FALSE(BiosKeyForCharacterKey(';', shift::kAlt).has_value());
}

}  // namespace
}  // namespace texfab::platform

namespace texfab::platform {
namespace {

std::vector<MouseEvent> Mouse(const ParsedScript& parsed) {
  std::vector<MouseEvent> events;
  for (const auto& step : parsed.steps) {
    if (step.kind == ScriptStep::kMouse) {
      // Mouse steps also carry a key, whose scan code marks them as mouse input.
      EXPECT_EQ(step.key.scan, kMouseScan);
      events.push_back(step.mouse);
    }
  }
  return events;
}

TEST(KeyScript, MouseTokensAndTheCloseRequest) {
  const ParsedScript parsed =
      ParseKeyScript("{Click:10,20} {Click:10,20} {RClick:5,6} {Drag:1,2,30,40} {Shift+Wheel:-3} {Close} {:}");
  ASSERT_EQ(parsed.error, "");
  using E = MouseEvent;
  // A click becomes press and release, a drag press, move and release. Only the repeated press
  // counts 2; its release stays at 1. The wheel event has no position or button, but keeps its
  // modifier.
  EXPECT_EQ(Mouse(parsed), (std::vector<MouseEvent>{
                               {E::kPress, 10, 20, E::kLeft, 1, 0, 0},
                               {E::kRelease, 10, 20, E::kLeft, 1, 0, 0},
                               {E::kPress, 10, 20, E::kLeft, 2, 0, 0},  // the second click: a double click
                               {E::kRelease, 10, 20, E::kLeft, 1, 0, 0},
                               {E::kPress, 5, 6, E::kRight, 1, 0, 0},
                               {E::kRelease, 5, 6, E::kRight, 1, 0, 0},
                               {E::kPress, 1, 2, E::kLeft, 1, 0, 0},
                               {E::kMove, 30, 40, E::kLeft, 1, 0, 0},
                               {E::kRelease, 30, 40, E::kLeft, 1, 0, 0},
                               {E::kWheel, 0, 0, E::kNone, 1, -3, shift::kLeftShift},
                           }));
  // The size is unsigned, so subtracting 2 from a shorter list would wrap round; the fatal check
  // stops the test first.
  ASSERT_GE(parsed.steps.size(), 2u);
  EXPECT_EQ(parsed.steps[parsed.steps.size() - 2].kind, ScriptStep::kClose);
  EXPECT_EQ(parsed.steps.back().key.character, ':');
}

}  // namespace
}  // namespace texfab::platform
