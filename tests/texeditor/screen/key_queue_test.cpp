/*
 * These tests check the order in which keys reach a reader: codes pushed back come first, newest
 * first, and then the scripted keyboard. Scripted builds the machine a queue reads from. The table
 * test hands BIOS words straight to ComposeKeyCode, while the last test goes the whole way from
 * key names in a script to the program's codes.
 */
#include <gtest/gtest.h>

#include "texeditor/platform/headless_backend.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"

namespace texfab {
namespace {

platform::HeadlessMachine Scripted(std::string_view script) {
  auto parsed = platform::ParseKeyScript(script);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns a machine.
  EXPECT_EQ(parsed.error, "");
  return platform::HeadlessMachine(parsed.steps, ".");
}

TEST(KeyQueue, TwentySecondPushIsDroppedAndReadsComeNewestFirst) {
  auto machine = Scripted("{Esc}");
  KeyQueue queue(machine);
  for (uint16_t code = 1; code <= 21; ++code) EXPECT_EQ(queue.PushKey(code), 1);
  EXPECT_EQ(queue.PushKey(22), 0);
  EXPECT_EQ(queue.Pushed(), 21);
  for (uint16_t code = 21; code >= 1; --code) {
    EXPECT_TRUE(queue.KeyWaiting());
    EXPECT_EQ(queue.ReadKey(), code);
  }
  EXPECT_EQ(queue.ReadKey(), keys::kEsc);  // then the keyboard
  EXPECT_FALSE(queue.KeyWaiting());
}

TEST(KeyQueue, PushedKeysComeBeforeTheKeyboardAndPushOrderIsReversed) {
  auto machine = Scripted("x");
  KeyQueue queue(machine);
  queue.PushKey('S');  // to have F read first, then S
  queue.PushKey('F');
  EXPECT_EQ(queue.ReadKey(), 'F');
  EXPECT_EQ(queue.ReadKey(), 'S');
  EXPECT_EQ(queue.ReadKey(), 'x');
}

TEST(KeyQueue, ReadingClearsNumLock) {
  auto machine = Scripted("a");
  machine.SetKeyboardFlags(platform::shift::kNumLock | platform::shift::kCapsLock);
  KeyQueue queue(machine);
  // KeyWaiting alone already drops Num Lock and leaves Caps Lock set. The flag is then set again
  // so that ReadKey is tested by itself.
  EXPECT_TRUE(queue.KeyWaiting());
  EXPECT_EQ(machine.KeyboardFlags(), platform::shift::kCapsLock);
  machine.SetKeyboardFlags(platform::shift::kNumLock);
  queue.ReadKey();
  EXPECT_EQ(machine.KeyboardFlags(), 0);
}

TEST(KeyCodes, ComposedFromBiosWordAndShiftFlags) {
  using platform::shift::kAlt;
  using platform::shift::kCtrl;
  using platform::shift::kLeftShift;
  // The high byte is the scan code and the low byte the character: 0x1E61 gives 0x61, 'a'. The
  // flags can change the result for one word, as 0x3920 shows with and without Alt, and 0x5032
  // becomes kShiftDown although its low byte is '2'.
  const struct {
    uint16_t bios;
    uint8_t flags;
    uint16_t code;
  } cases[] = {
      {0x1E61, 0, 'a'},          {0x1E41, kLeftShift, 'A'},   {0x2D00, kAlt, keys::kAltX},
      {0x4800, 0, keys::kUp},    {0x5032, kLeftShift, keys::kShiftDown},
      {0x4B34, kLeftShift, keys::kShiftLeft},                 {0x4A2D, 0, 0x4A2D},
      {0x3920, kAlt, keys::kAltSpace},                        {0x3920, 0, keys::kSpace},
      {0x0F09, kCtrl, keys::kCtrlTab},                        {0x0F09, 0, keys::kTab},
      {0x1C0D, kCtrl | 0, 13},   {0x011B, 0, keys::kEsc},     {0x0E08, 0, keys::kBackspace},
      {0x5300, 0, keys::kDel},   {0x3C00, 0, keys::kF2},      {0x3D00, 0, keys::kF3},
      {0x1E01, kCtrl, 1},        {0x0000, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeKeyCode(c.bios, c.flags), c.code) << std::hex << c.bios;
  }
}

TEST(KeyCodes, ScriptedKeysReachTheProgramAsItsCodes) {
  // The blanks between steps type nothing; otherwise the second read would return a space instead
  // of kShiftDown.
  auto machine = Scripted("F {Shift+Down} {Alt+Space} {Ctrl+Tab} {PgDn} {Shift+Home} {Alt+M}");
  KeyQueue queue(machine);
  for (uint16_t code : {uint16_t{'F'}, keys::kShiftDown, keys::kAltSpace, keys::kCtrlTab,
                        keys::kPgDn, keys::kShiftHome, keys::kAltM}) {
    EXPECT_EQ(queue.ReadKey(), code);
  }
}

}  // namespace
}  // namespace texfab
