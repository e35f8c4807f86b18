// The built-in proportional font: 256 glyphs of 9 bytes (width 0-8, then eight rows from the top,
// bit 7 the leftmost pixel). Widths include one blank column on the right.
#pragma once

#include <array>
#include <cstdint>

namespace texfab {

inline constexpr int kFontHeight = 8;
inline constexpr int kGlyphBytes = 9;
using FontData = std::array<uint8_t, 256 * kGlyphBytes>;

const FontData& BuiltinFont();

}  // namespace texfab
