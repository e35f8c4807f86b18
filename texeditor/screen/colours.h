// Palette indices the interface draws with. They are indices of the built-in palette, so a basic
// palette file recolours menus and dialogs too.
#pragma once

#include <cstdint>

namespace texfab::colours {

inline constexpr uint8_t kBackground = 0;
inline constexpr uint8_t kText = 15;           // normal text and frames
inline constexpr uint8_t kValue = 20;          // values and message text
inline constexpr uint8_t kHighlight = 31;      // highlighted text and hot-key letters
inline constexpr uint8_t kMenuTitle = 85;
inline constexpr uint8_t kSelection = 103;     // selection frames and the text cursor
inline constexpr uint8_t kChartBackground = 18;
inline constexpr uint8_t kScaleLine = 21;
inline constexpr uint8_t kProtected = 31;
inline constexpr uint8_t kUnprotected = 18;

// A DrawText colour: low byte foreground, high byte background.
constexpr uint16_t TextColour(uint8_t foreground, uint8_t background = kBackground) {
  return static_cast<uint16_t>(background << 8 | foreground);
}

}  // namespace texfab::colours
