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

// The code point of the UTF-8 sequence at text[i], advancing i past it; U+FFFD (one byte on) for
// a malformed one.
[[nodiscard]] char32_t NextCodePoint(std::string_view text, std::size_t& i);

// The small letter of a capital in the Latin, Greek and Cyrillic alphabets (the scripts file
// names here are written in); every other code point as it is.
[[nodiscard]] char32_t FoldCase(char32_t c);

// A host name in capitals as the panel and the title show it: ASCII letters, and every letter
// whose small and capital forms the font both draws (ü -> Ü); other characters stay as they are.
[[nodiscard]] std::string UpperCaseName(std::string_view hostText);

// The glyph text itself when it fits into maxWidth pixels; otherwise kCutMark followed by as much
// of its end as fits.
[[nodiscard]] std::string FitKeepingEnd(std::string_view glyphs, int maxWidth, const TextWindow& text);

}  // namespace texfab
