// What the keyboard BIOS of a PC with a US layout gives for each key and modifier combination.
// Shared by the key scripts and the window backend, so both produce the same BIOS words.
#pragma once

#include <cstdint>
#include <optional>

#include "texeditor/platform/machine.h"

namespace texfab::platform {

// Keys that are not plain characters. The grey cursor block behaves like the numeric pad with
// Num Lock off (Shift gives the digit forms), which is what the program expects of either.
enum class PcKey : uint8_t {
  kEsc, kEnter, kBackspace, kTab, kSpace,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kHome, kUp, kPgUp, kLeft, kCentre, kRight, kEnd, kDown, kPgDn, kIns, kDel,
  kPadMinus, kPadPlus, kPadStar, kPadSlash, kPadEnter,
};

// modifiers: shift::kLeftShift / kRightShift, kCtrl, kAlt. numLock: the BIOS Num Lock state (the
// program keeps it off). nullopt when the BIOS gives nothing for the combination.
std::optional<BiosKey> BiosKeyFor(PcKey key, uint8_t modifiers, bool numLock = false);

// A character key given by its unshifted character ('a', '1', '-', ...) with modifiers.
std::optional<BiosKey> BiosKeyForCharacterKey(char unshifted, uint8_t modifiers);

// The key that types `c` (Shift added when `c` needs it) pressed with modifiers; nullopt for
// bytes no key types.
std::optional<BiosKey> BiosKeyTyping(char c, uint8_t modifiers = 0);

}  // namespace texfab::platform
