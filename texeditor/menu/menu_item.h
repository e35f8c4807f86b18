#pragma once
// One line of a menu table and the values it shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "texeditor/menu/menu_command.h"

namespace texfab {

// Bits 0-5 of MenuItem::kindLayout.
enum MenuKind : std::uint16_t {
  kMenuTitle = 0,      // colour 85, drawn only in full draws
  kMenuText = 1,       // "~" marks the next character (colour 31), rest colour 15
  kMenuItem = 2,       // as text, and every marked character is a hot key
  kMenuRule = 3,       // rule in colour 15, line advances by 2
  kMenuOnOff = 4,      // glyph 26 (on) or 25 (off) in colour 20
  kMenuNumber = 5,     // marked text, then the value in decimal (colour 20)
  kMenuVariable = 6,   // text buffer kept up to date by the program, colour 20
  kMenuBlankRule = 7,  // two empty pixel rows
  kMenuEnd = 8,        // clears the rest of the panel and ends the table
};

// Bits 6-7 of MenuItem::kindLayout.
enum MenuLayout : std::uint16_t {
  kLineEnds = 0x00,         // the line ends after the item
  kSameLineFromLeft = 0x40, // the next item continues on this row from x 0
  kSameLineAfter = 0x80,    // the next item continues on this row after this one
};

inline constexpr std::uint16_t kMenuKindMask = 0x3F;
inline constexpr std::uint16_t kMenuLayoutMask = 0xC0;

// A program value shown by on/off and number items: either a flag or a 32-bit number,
// read at every draw so the panel follows the program state.
class MenuValue {
 public:
  constexpr MenuValue() = default;
  constexpr MenuValue(const bool* flag) : flag_(flag) {}  // NOLINT: implicit on purpose
  constexpr MenuValue(const std::int32_t* number) : number_(number) {}  // NOLINT

  [[nodiscard]] std::int32_t Get() const {
    if (flag_ != nullptr) return *flag_ ? 1 : 0;
    if (number_ != nullptr) return *number_;
    return 0;
  }
  [[nodiscard]] bool Bound() const { return flag_ != nullptr || number_ != nullptr; }

 private:
  const bool* flag_ = nullptr;
  const std::int32_t* number_ = nullptr;
};

struct MenuItem {
  std::uint16_t kindLayout = kMenuEnd;
  std::string_view text;                  // fixed text (kinds 0-3, 5)
  const std::string* variable = nullptr;  // kind 6: the buffer the program keeps up to date
  MenuValue value;                        // kinds 4 and 5
  RowCommands commands{};                 // kind 2: the command of each marked character

  [[nodiscard]] MenuKind Kind() const { return static_cast<MenuKind>(kindLayout & kMenuKindMask); }
  [[nodiscard]] MenuLayout Layout() const {
    return static_cast<MenuLayout>(kindLayout & kMenuLayoutMask);
  }
};

}  // namespace texfab
