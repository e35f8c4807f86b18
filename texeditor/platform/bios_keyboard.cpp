/*
 * Turns a key press, given as a named key or a character plus modifier flags, into the scan code
 * and character pair that a PC BIOS reports. BiosKeyFor handles named keys and
 * BiosKeyForCharacterKey the character keys of the US layout, while BiosKeyTyping works back from
 * a character to the key that types it and then calls one of the other two. With character 0 the
 * scan code identifies the key, and an empty optional means the press yields nothing. The
 * functions keep no state, and each result carries its modifier flags.
 */
#include "texeditor/platform/bios_keyboard.h"

#include <array>
#include <cctype>

namespace texfab::platform {
namespace {

struct CharacterKey {
  char unshifted;
  char shifted;
  uint8_t scan;
};

// Set-1 scan codes of the US layout's character keys.
constexpr std::array<CharacterKey, 47> kCharacterKeys{{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},
}};

constexpr uint8_t kShiftBits = shift::kLeftShift | shift::kRightShift;

// Searches the unshifted column only, so '!' or 'A' gives null.
const CharacterKey* FindUnshifted(char c) {
  for (const auto& k : kCharacterKeys) {
    if (k.unshifted == c) return &k;
  }
  return nullptr;
}

// Scan codes and BIOS forms of the numeric pad block: plain (Num Lock off), digit, Ctrl.
struct PadKey {
  PcKey key;
  uint8_t scan;
  char digit;      // character with Shift (or with Num Lock on)
  uint8_t ctrlScan;  // Ctrl form (character 0); 0 when the BIOS gives nothing
};

constexpr std::array<PadKey, 11> kPadKeys{{
    {PcKey::kHome, 0x47, '7', 0x77}, {PcKey::kUp, 0x48, '8', 0x8D},
    {PcKey::kPgUp, 0x49, '9', 0x84}, {PcKey::kLeft, 0x4B, '4', 0x73},
    {PcKey::kCentre, 0x4C, '5', 0x8F}, {PcKey::kRight, 0x4D, '6', 0x74},
    {PcKey::kEnd, 0x4F, '1', 0x75}, {PcKey::kDown, 0x50, '2', 0x91},
    {PcKey::kPgDn, 0x51, '3', 0x76}, {PcKey::kIns, 0x52, '0', 0x92},
    {PcKey::kDel, 0x53, '.', 0x93},
}};

// index runs from 0 for F1 to 11 for F12. Alt outranks Ctrl, and Ctrl outranks Shift, when several
// are held. Shift+F3 has index 2 and gives 0x54 + 2 = 0x56.
std::optional<BiosKey> FunctionKey(int index, uint8_t modifiers) {
  // F1-F10 then F11, F12: plain, Shift, Ctrl, Alt scan codes.
  uint8_t scan = 0;
  if (index < 10) {
    const uint8_t base = static_cast<uint8_t>(index);
    if (modifiers & shift::kAlt) scan = 0x68 + base;
    else if (modifiers & shift::kCtrl) scan = 0x5E + base;
    else if (modifiers & kShiftBits) scan = 0x54 + base;
    else scan = 0x3B + base;
  } else {
    // F11 and F12 need their own bases: plain F10 is 0x3B + 9 = 0x44, but F11 is 0x85. Alt+F12
    // gives 0x8B + 1 = 0x8C.
    const uint8_t base = static_cast<uint8_t>(index - 10);
    if (modifiers & shift::kAlt) scan = 0x8B + base;
    else if (modifiers & shift::kCtrl) scan = 0x89 + base;
    else if (modifiers & kShiftBits) scan = 0x87 + base;
    else scan = 0x85 + base;
  }
  return BiosKey{scan, 0, modifiers};
}

}  // namespace

std::optional<BiosKey> BiosKeyFor(PcKey key, uint8_t modifiers, bool numLock) {
  const bool shifted = (modifiers & kShiftBits) != 0;
  const bool ctrl = (modifiers & shift::kCtrl) != 0;
  const bool alt = (modifiers & shift::kAlt) != 0;
  auto make = [modifiers](uint8_t scan, uint8_t ch) { return BiosKey{scan, ch, modifiers}; };
  switch (key) {
    case PcKey::kEsc: return make(0x01, 0x1B);
    case PcKey::kEnter:
    case PcKey::kPadEnter:
      // Alt is tested before Ctrl, so Ctrl+Alt+Enter has character 0 as well.
      if (alt) return make(0x1C, 0);
      return make(0x1C, ctrl ? 0x0A : 0x0D);
    case PcKey::kBackspace:
      if (alt) return make(0x0E, 0);
      return make(0x0E, ctrl ? 0x7F : 0x08);
    case PcKey::kTab:
      // Shift+Tab is the back tab (character 0); Ctrl and Alt keep the character, the key
      // reader folds the flags into the code.
      if (shifted && !ctrl && !alt) return make(0x0F, 0);
      return make(0x0F, 0x09);
    case PcKey::kSpace: return make(0x39, 0x20);
    case PcKey::kPadMinus: return make(0x4A, '-');
    case PcKey::kPadPlus: return make(0x4E, '+');
    case PcKey::kPadStar: return make(0x37, '*');
    case PcKey::kPadSlash: return make(0x35, '/');
    default: break;
  }
  // Relies on PcKey listing F1 to F12 in order and without gaps.
  if (key >= PcKey::kF1 && key <= PcKey::kF12) {
    return FunctionKey(static_cast<int>(key) - static_cast<int>(PcKey::kF1), modifiers);
  }
  for (const auto& pad : kPadKeys) {
    if (pad.key != key) continue;
    // Ctrl is settled before Num Lock and Shift, so a Ctrl press never yields a digit.
    if (ctrl) {
      if (pad.ctrlScan == 0) return std::nullopt;
      return make(pad.ctrlScan, 0);
    }
    // Ins and Del ignore Shift: a shifted Del typing '.' would surprise on the grey keys.
    const bool editKey = key == PcKey::kIns || key == PcKey::kDel;
    // Shift reverses Num Lock: with both on, the 7 key gives scan 0x47 and character 0, which is
    // Home; with Shift alone it gives '7' under the same scan code.
    const bool digits = editKey ? numLock : (numLock != shifted);
    return make(pad.scan, digits ? static_cast<uint8_t>(pad.digit) : 0);
  }
  return std::nullopt;
}

std::optional<BiosKey> BiosKeyForCharacterKey(char unshifted, uint8_t modifiers) {
  const CharacterKey* k = FindUnshifted(unshifted);
  if (k == nullptr) return std::nullopt;
  const bool isLetter = std::islower(static_cast<unsigned char>(k->unshifted)) != 0;
  if (modifiers & shift::kAlt) {
    // Alt+F gives scan 0x21 with character 0.
    if (isLetter) return BiosKey{k->scan, 0, modifiers};
    if (k->scan >= 0x02 && k->scan <= 0x0D) {  // digits, '-' and '=' have Alt forms 78h-83h
      // '1' has scan 0x02 and gives 0x78; '=' has 0x0D and gives 0x78 + 0x0B = 0x83.
      return BiosKey{static_cast<uint8_t>(0x78 + (k->scan - 0x02)), 0, modifiers};
    }
    return std::nullopt;
  }
  if (modifiers & shift::kCtrl) {
    // The low five bits make the control code: 'c' is 0x63 and gives 0x03.
    if (isLetter) return BiosKey{k->scan, static_cast<uint8_t>(k->unshifted & 0x1F), modifiers};
    // Cases name the unshifted character, so Ctrl+^ arrives as '6' and Ctrl+_ as '-'. Ctrl+2 has
    // character 0 yet still counts as a key, unlike the default.
    switch (k->unshifted) {
      case '[': return BiosKey{k->scan, 0x1B, modifiers};
      case '\\': return BiosKey{k->scan, 0x1C, modifiers};
      case ']': return BiosKey{k->scan, 0x1D, modifiers};
      case '6': return BiosKey{k->scan, 0x1E, modifiers};
      case '-': return BiosKey{k->scan, 0x1F, modifiers};
      case '2': return BiosKey{k->scan, 0x00, modifiers};
      default: return std::nullopt;
    }
  }
  const char ch = (modifiers & kShiftBits) ? k->shifted : k->unshifted;
  return BiosKey{k->scan, static_cast<uint8_t>(ch), modifiers};
}

std::optional<BiosKey> BiosKeyTyping(char c, uint8_t modifiers) {
  // The space bar is not in kCharacterKeys, so the loop below would miss it.
  if (c == ' ') return BiosKeyFor(PcKey::kSpace, modifiers);
  // With Ctrl or Alt a letter names its key whatever its case.
  if ((modifiers & (shift::kCtrl | shift::kAlt)) != 0) {
    // Otherwise 'F' with Alt would match the shifted column and gain a Shift flag.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const auto& k : kCharacterKeys) {
    if (k.unshifted == c) return BiosKeyForCharacterKey(k.unshifted, modifiers);
    if (k.shifted == c) {
      // '!' is found in the row of '1' and passed on with left Shift added, which selects '!'
      // again. With Ctrl, '^' becomes the 6 key and ends as 0x1E.
      return BiosKeyForCharacterKey(k.unshifted, static_cast<uint8_t>(modifiers | shift::kLeftShift));
    }
  }
  return std::nullopt;
}

}  // namespace texfab::platform
