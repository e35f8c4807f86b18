/*
 * Maps an SDL key press to a BIOS key in two stages. TranslateKey first looks for the physical key
 * in kScancodeKeys; failing that, it takes the layout's symbol as a printable ASCII character.
 * ShiftFlagsOf supplies the modifier bits for both. A key outside the table whose symbol is not
 * printable ASCII gives nullopt.
 */
#include "texeditor/platform/sdl/key_translation.h"

#include <array>

#include "texeditor/platform/bios_keyboard.h"

namespace texfab::platform::sdl {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  PcKey key;
};

// Keys that are the same on every layout, by physical position.
constexpr std::array<ScancodeKey, 44> kScancodeKeys{{
    {SDL_SCANCODE_ESCAPE, PcKey::kEsc},       {SDL_SCANCODE_RETURN, PcKey::kEnter},
    {SDL_SCANCODE_BACKSPACE, PcKey::kBackspace}, {SDL_SCANCODE_TAB, PcKey::kTab},
    {SDL_SCANCODE_SPACE, PcKey::kSpace},      {SDL_SCANCODE_F1, PcKey::kF1},
    {SDL_SCANCODE_F2, PcKey::kF2},            {SDL_SCANCODE_F3, PcKey::kF3},
    {SDL_SCANCODE_F4, PcKey::kF4},            {SDL_SCANCODE_F5, PcKey::kF5},
    {SDL_SCANCODE_F6, PcKey::kF6},            {SDL_SCANCODE_F7, PcKey::kF7},
    {SDL_SCANCODE_F8, PcKey::kF8},            {SDL_SCANCODE_F9, PcKey::kF9},
    {SDL_SCANCODE_F10, PcKey::kF10},          {SDL_SCANCODE_F11, PcKey::kF11},
    {SDL_SCANCODE_F12, PcKey::kF12},          {SDL_SCANCODE_HOME, PcKey::kHome},
    {SDL_SCANCODE_UP, PcKey::kUp},            {SDL_SCANCODE_PAGEUP, PcKey::kPgUp},
    {SDL_SCANCODE_LEFT, PcKey::kLeft},        {SDL_SCANCODE_RIGHT, PcKey::kRight},
    {SDL_SCANCODE_END, PcKey::kEnd},          {SDL_SCANCODE_DOWN, PcKey::kDown},
    {SDL_SCANCODE_PAGEDOWN, PcKey::kPgDn},    {SDL_SCANCODE_INSERT, PcKey::kIns},
    {SDL_SCANCODE_DELETE, PcKey::kDel},       {SDL_SCANCODE_KP_7, PcKey::kHome},
    {SDL_SCANCODE_KP_8, PcKey::kUp},          {SDL_SCANCODE_KP_9, PcKey::kPgUp},
    {SDL_SCANCODE_KP_4, PcKey::kLeft},        {SDL_SCANCODE_KP_5, PcKey::kCentre},
    {SDL_SCANCODE_KP_6, PcKey::kRight},       {SDL_SCANCODE_KP_1, PcKey::kEnd},
    {SDL_SCANCODE_KP_2, PcKey::kDown},        {SDL_SCANCODE_KP_3, PcKey::kPgDn},
    {SDL_SCANCODE_KP_0, PcKey::kIns},         {SDL_SCANCODE_KP_PERIOD, PcKey::kDel},
    {SDL_SCANCODE_KP_MINUS, PcKey::kPadMinus}, {SDL_SCANCODE_KP_PLUS, PcKey::kPadPlus},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::kPadStar}, {SDL_SCANCODE_KP_DIVIDE, PcKey::kPadSlash},
    {SDL_SCANCODE_KP_ENTER, PcKey::kPadEnter}, {SDL_SCANCODE_RETURN2, PcKey::kEnter},
}};

}  // namespace

// Left and right Shift keep separate bits, while either Ctrl or either Alt sets its one bit: left
// Shift with right Alt gives 0x02 | 0x08 = 0x0A. Lock keys are left out.
uint8_t ShiftFlagsOf(Uint16 sdlModifiers) {
  uint8_t flags = 0;
  if (sdlModifiers & KMOD_LSHIFT) flags |= shift::kLeftShift;
  if (sdlModifiers & KMOD_RSHIFT) flags |= shift::kRightShift;
  if (sdlModifiers & KMOD_CTRL) flags |= shift::kCtrl;
  if (sdlModifiers & KMOD_ALT) flags |= shift::kAlt;
  return flags;
}

std::optional<BiosKey> TranslateKey(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers,
                                    bool numLock) {
  const uint8_t flags = ShiftFlagsOf(modifiers);
  // The table goes first, so Space, whose symbol 32 would pass the range test below, is handled by
  // position.
  for (const auto& entry : kScancodeKeys) {
    if (entry.scancode == scancode) return BiosKeyFor(entry.key, flags, numLock);
  }
  // Accented letters and SDL's codes for non-character keys lie outside this range.
  if (symbol < 32 || symbol > 126) return std::nullopt;
  const char unshifted = static_cast<char>(symbol);
  // Caps Lock changes the letter typed, not the shift flags the program reads.
  const bool letter = unshifted >= 'a' && unshifted <= 'z';
  uint8_t typingFlags = flags;
  // Caps Lock inverts Shift for a to z: alone it adds left Shift to the typing flags, and with
  // Shift held it clears both shift bits. With Ctrl or Alt down it changes nothing here, and
  // digits are left alone.
  if (letter && (modifiers & KMOD_CAPS) && !(flags & (shift::kCtrl | shift::kAlt))) {
    typingFlags = (flags & (shift::kLeftShift | shift::kRightShift))
                      ? static_cast<uint8_t>(flags & ~(shift::kLeftShift | shift::kRightShift))
                      : static_cast<uint8_t>(flags | shift::kLeftShift);
  }
  auto key = BiosKeyForCharacterKey(unshifted, typingFlags);
  // Puts the held modifiers back, so that Caps Lock with 'a' does not report a left Shift nobody
  // is pressing.
  if (key) key->flags = flags;
  return key;
}

}  // namespace texfab::platform::sdl
