// The window's key path end to end without a window: SDL key event → BIOS key → key code.
#include <gtest/gtest.h>

#include "texeditor/platform/sdl/key_translation.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"

namespace texfab::platform::sdl {
namespace {

// One key press in SDL's terms and the key code it should end up as; modifiers is a mask of KMOD
// bits.
struct Case {
  SDL_Scancode scancode;
  SDL_Keycode symbol;
  Uint16 modifiers;
  // CodeOf does not read this, so calls that state their expectation elsewhere pass 0.
  uint16_t code;
};

// Runs both halves of the path, SDL key to BIOS key and BIOS key to key code. numLock is the BIOS
// state, separate from the KMOD_NUM bit in the modifiers.
uint16_t CodeOf(const Case& c, bool numLock = false) {
  const auto key = TranslateKey(c.scancode, c.symbol, c.modifiers, numLock);
  // An empty result means the press types nothing; 0xFFFF marks that and equals none of the codes
  // expected of real keys here.
  if (!key) return 0xFFFF;
  // The flags must go along because the word alone is ambiguous: Shift+Home and Home with Num Lock
  // both give 0x4737.
  return ComposeKeyCode(key->Word(), key->flags);
}

// Ordinary characters are expected as bare character codes, such as 'a', while the pad's minus
// keeps its scan code: 0x4A2D is 0x4A with '-'. The symbol in each row is the unshifted one, so
// '!' from SDLK_1 shows that the translation applies Shift itself. Caps Lock and Shift cancel out
// for letters, and Caps Lock does not disturb Alt+A.
TEST(SdlKeyTranslation, GivesTheProgramsKeyCodes) {
  const Case cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 0, 'a'},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 'A'},
      {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 'A'},
      {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
      {SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, '!'},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_RSHIFT, '?'},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, keys::kEnter},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, keys::kEnter},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, keys::kEsc},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, keys::kBackspace},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, keys::kTab},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL, keys::kCtrlTab},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, keys::kSpace},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT, keys::kAltSpace},
      {SDL_SCANCODE_F2, SDLK_F2, 0, keys::kF2},
      {SDL_SCANCODE_F3, SDLK_F3, 0, keys::kF3},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, keys::kDel},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, keys::kDel},
      {SDL_SCANCODE_X, SDLK_x, KMOD_LALT, keys::kAltX},
      {SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, keys::kAltQ},
      {SDL_SCANCODE_E, SDLK_e, KMOD_LALT, keys::kAltE},
      {SDL_SCANCODE_U, SDLK_u, KMOD_LALT, keys::kAltU},
      {SDL_SCANCODE_I, SDLK_i, KMOD_LALT, keys::kAltI},
      {SDL_SCANCODE_P, SDLK_p, KMOD_LALT, keys::kAltP},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LALT | KMOD_CAPS, keys::kAltA},
      {SDL_SCANCODE_S, SDLK_s, KMOD_LALT, keys::kAltS},
      {SDL_SCANCODE_D, SDLK_d, KMOD_LALT, keys::kAltD},
      {SDL_SCANCODE_F, SDLK_f, KMOD_LALT, keys::kAltF},
      {SDL_SCANCODE_C, SDLK_c, KMOD_LALT, keys::kAltC},
      {SDL_SCANCODE_M, SDLK_m, KMOD_LALT, keys::kAltM},
      // The cursor block and the numeric pad give the same codes, Shift the digit forms.
      {SDL_SCANCODE_HOME, SDLK_HOME, 0, keys::kHome},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, 0, keys::kHome},
      {SDL_SCANCODE_UP, SDLK_UP, 0, keys::kUp},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, keys::kPgUp},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, keys::kLeft},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, keys::kRight},
      {SDL_SCANCODE_END, SDLK_END, 0, keys::kEnd},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, keys::kDown},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, 0, keys::kPgDn},
      {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LSHIFT, keys::kShiftHome},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT, keys::kShiftUp},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_RSHIFT, keys::kShiftPgUp},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, keys::kShiftLeft},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LSHIFT, keys::kShiftRight},
      {SDL_SCANCODE_END, SDLK_END, KMOD_LSHIFT, keys::kShiftEnd},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_LSHIFT, keys::kShiftDown},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LSHIFT, keys::kShiftPgDn},
      {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, 0x4A2D},
  };
  // The rows carry no labels, so a failure prints the scancode name and the modifier mask; EXPECT
  // lets the remaining rows run.
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf(c), c.code) << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers;
  }
}

TEST(SdlKeyTranslation, HostNumLockIsIgnoredAndModifierKeysGiveNothing) {
  // The host's Num Lock (KMOD_NUM) does not matter; only the BIOS flag the program keeps off.
  EXPECT_EQ(CodeOf({SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, 0}), keys::kDown);
  // With the BIOS flag on, the pad's 2 becomes a digit: scan code 0x50 with '2', 0x32.
  EXPECT_EQ(CodeOf({SDL_SCANCODE_KP_2, SDLK_KP_2, 0, 0}, true), 0x5032);
  // Pressing a modifier sets its own KMOD bit, yet it must not count as a key, or holding Shift
  // would feed the program a code before the real key arrives.
  EXPECT_EQ(CodeOf({SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0}), 0xFFFF);
  EXPECT_EQ(CodeOf({SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, 0}), 0xFFFF);
  // The right Ctrl key maps to the general kCtrl flag, whereas Shift has separate flags for left
  // and right.
  EXPECT_EQ(ShiftFlagsOf(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT), shift::kLeftShift | shift::kCtrl | shift::kAlt);
}

}  // namespace
}  // namespace texfab::platform::sdl
