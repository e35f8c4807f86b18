// Host file names on the 8-bit screen: UTF-8 turned into the nearest glyphs of the built-in font,
// and names too long for their place cut at the front, so the end (the part that tells files
// apart) stays visible.
#pragma once

#include <string>
#include <string_view>

#include "texeditor/screen/text_window.h"

namespace texfab {

// The glyph shown in front of a name whose beginning was cut.
inline constexpr char kCutMark = static_cast<char>(175);  // "»"

// Each UTF-8 character as the font's glyph for it: the code-page letter when the font draws it,
// else its plain letter ("Ä" -> "A" when the font lacks "Ä"), else "?". Bytes that are not valid
// UTF-8 and control characters also become "?", so a name can never carry a text control code.
[[nodiscard]] std::string HostTextToGlyphs(std::string_view hostText);

// The glyph text itself when it fits into maxWidth pixels; otherwise kCutMark followed by as much
// of its end as fits.
[[nodiscard]] std::string FitKeepingEnd(std::string_view glyphs, int maxWidth, const TextWindow& text);

}  // namespace texfab
