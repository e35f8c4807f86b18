// The 16-bit key codes KeyQueue::ReadKey gives: a character (0-255), scan code × 256 for keys
// without a character, scan code × 256 + character on the numeric pad.
#pragma once

#include <cstdint>

namespace texfab::keys {

inline constexpr uint16_t kBackspace = 8;
inline constexpr uint16_t kTab = 9;
inline constexpr uint16_t kEnter = 13;
inline constexpr uint16_t kEsc = 27;
inline constexpr uint16_t kSpace = 32;

// Numeric pad with Num Lock off (and the grey cursor keys).
inline constexpr uint16_t kHome = 0x4700;
inline constexpr uint16_t kUp = 0x4800;
inline constexpr uint16_t kPgUp = 0x4900;
inline constexpr uint16_t kLeft = 0x4B00;
inline constexpr uint16_t kRight = 0x4D00;
inline constexpr uint16_t kEnd = 0x4F00;
inline constexpr uint16_t kDown = 0x5000;
inline constexpr uint16_t kPgDn = 0x5100;
// The same keys with Shift held.
inline constexpr uint16_t kShiftHome = 0x4737;
inline constexpr uint16_t kShiftUp = 0x4838;
inline constexpr uint16_t kShiftPgUp = 0x4939;
inline constexpr uint16_t kShiftLeft = 0x4B34;
inline constexpr uint16_t kShiftRight = 0x4D36;
inline constexpr uint16_t kShiftEnd = 0x4F31;
inline constexpr uint16_t kShiftDown = 0x5032;
inline constexpr uint16_t kShiftPgDn = 0x5133;

inline constexpr uint16_t kIns = 0x5200;
inline constexpr uint16_t kDel = 0x5300;
inline constexpr uint16_t kF1 = 0x3B00;
inline constexpr uint16_t kF2 = 0x3C00;
inline constexpr uint16_t kF3 = 0x3D00;
inline constexpr uint16_t kAltSpace = 0x0820;
// Codes of no key: a mouse event waits behind kMouse (KeyQueue::Mouse), and kCloseRequest is the
// desktop's close request while the texture has unsaved changes.
inline constexpr uint16_t kMouse = 0xFD00;
inline constexpr uint16_t kCloseRequest = 0xFE00;
inline constexpr uint16_t kCtrlTab = 0x0409;

inline constexpr uint16_t kAltQ = 0x1000;
inline constexpr uint16_t kAltE = 0x1200;
inline constexpr uint16_t kAltU = 0x1600;
inline constexpr uint16_t kAltI = 0x1700;
inline constexpr uint16_t kAltP = 0x1900;
inline constexpr uint16_t kAltA = 0x1E00;
inline constexpr uint16_t kAltS = 0x1F00;
inline constexpr uint16_t kAltD = 0x2000;
inline constexpr uint16_t kAltF = 0x2100;
inline constexpr uint16_t kAltX = 0x2D00;
inline constexpr uint16_t kAltC = 0x2E00;
inline constexpr uint16_t kAltM = 0x3200;

// Alt with a letter gives the letter key's scan code × 256 (US layout).
inline constexpr uint16_t AltKeyOf(char letter) {
  constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr uint16_t kFirstScan[] = {0x10, 0x1E, 0x2C};
  const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; kRows[row][i] != '\0'; ++i) {
      if (kRows[row][i] == upper) return static_cast<uint16_t>((kFirstScan[row] + i) << 8);
    }
  }
  return 0;
}

// The upper-case letter whose Alt form `code` is, or 0.
inline constexpr char LetterOfAltKey(int code) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (code != 0 && AltKeyOf(letter) == code) return letter;
  }
  return 0;
}

static_assert(AltKeyOf('f') == kAltF && AltKeyOf('Q') == kAltQ && AltKeyOf('M') == kAltM);
static_assert(LetterOfAltKey(kAltX) == 'X' && LetterOfAltKey('X') == 0);

}  // namespace texfab::keys
