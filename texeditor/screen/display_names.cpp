#include "texeditor/screen/display_names.h"

#include <cstdint>

#include "texeditor/screen/font.h"

namespace texfab {
namespace {

// A glyph of 0 marks a character the code page lacks: GlyphFor then shows plain, and FontHasLetter
// answers false.
struct GlyphOf {
  char32_t codePoint;
  std::uint8_t glyph;  // code-page 437 code
  char plain;          // shown when the font has no picture for the glyph
};

// The upper half of code page 437 (letters, signs and the few symbols names may hold).
constexpr GlyphOf kUpperHalf[] = {
    {U'Ç', 128, 'C'}, {U'ü', 129, 'u'}, {U'é', 130, 'e'}, {U'â', 131, 'a'}, {U'ä', 132, 'a'},
    {U'à', 133, 'a'}, {U'å', 134, 'a'}, {U'ç', 135, 'c'}, {U'ê', 136, 'e'}, {U'ë', 137, 'e'},
    {U'è', 138, 'e'}, {U'ï', 139, 'i'}, {U'î', 140, 'i'}, {U'ì', 141, 'i'}, {U'Ä', 142, 'A'},
    {U'Å', 143, 'A'}, {U'É', 144, 'E'}, {U'æ', 145, 'a'}, {U'Æ', 146, 'A'}, {U'ô', 147, 'o'},
    {U'ö', 148, 'o'}, {U'ò', 149, 'o'}, {U'û', 150, 'u'}, {U'ù', 151, 'u'}, {U'ÿ', 152, 'y'},
    {U'Ö', 153, 'O'}, {U'Ü', 154, 'U'}, {U'¢', 155, 'c'}, {U'£', 156, 'L'}, {U'¥', 157, 'Y'},
    {U'ƒ', 159, 'f'}, {U'á', 160, 'a'}, {U'í', 161, 'i'}, {U'ó', 162, 'o'}, {U'ú', 163, 'u'},
    {U'ñ', 164, 'n'}, {U'Ñ', 165, 'N'}, {U'ª', 166, 'a'}, {U'º', 167, 'o'}, {U'¿', 168, '?'},
    {U'¬', 170, '-'}, {U'½', 171, '?'}, {U'¼', 172, '?'}, {U'¡', 173, '!'}, {U'«', 174, '<'},
    {U'»', 175, '>'}, {U'ß', 225, 's'}, {U'µ', 230, 'u'}, {U'±', 241, '+'}, {U'÷', 246, '/'},
    {U'°', 248, 'o'}, {U'·', 250, '.'}, {U'²', 253, '2'},
    // Letters the code page lacks, shown by their plain letter.
    {U'À', 0, 'A'}, {U'Á', 0, 'A'}, {U'Â', 0, 'A'}, {U'Ã', 0, 'A'}, {U'ã', 0, 'a'},
    {U'È', 0, 'E'}, {U'Ê', 0, 'E'}, {U'Ë', 0, 'E'}, {U'Ì', 0, 'I'}, {U'Í', 0, 'I'},
    {U'Î', 0, 'I'}, {U'Ï', 0, 'I'}, {U'Ò', 0, 'O'}, {U'Ó', 0, 'O'}, {U'Ô', 0, 'O'},
    {U'Õ', 0, 'O'}, {U'õ', 0, 'o'}, {U'Ø', 0, 'O'}, {U'ø', 0, 'o'}, {U'Ù', 0, 'U'},
    {U'Ú', 0, 'U'}, {U'Û', 0, 'U'}, {U'Ý', 0, 'Y'}, {U'ý', 0, 'y'},
};

// The first byte of a glyph's record decides: zero there counts as no picture.
bool FontDraws(std::uint8_t code) { return BuiltinFont()[static_cast<std::size_t>(code) * kGlyphBytes] != 0; }

// Printable ASCII maps to itself. Control characters, 0x7F, the decoder's 0xFFFD and anything not
// in the table become '?'.
char GlyphFor(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<char>(codePoint);
  for (const GlyphOf& g : kUpperHalf) {
    if (g.codePoint != codePoint) continue;
    if (g.glyph != 0 && FontDraws(g.glyph)) return static_cast<char>(g.glyph);
    return g.plain;
  }
  return '?';
}

// Stricter than GlyphFor, since a plain substitute does not count as having the letter. ASCII is
// not in the table, so it gives false as well.
bool FontHasLetter(char32_t codePoint) {
  for (const GlyphOf& g : kUpperHalf) {
    if (g.codePoint == codePoint) return g.glyph != 0 && FontDraws(g.glyph);
  }
  return false;
}

// The capital of a small Latin-1 letter, 0 when it has none there.
char32_t Latin1Capital(char32_t c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7 ? c - 0x20 : 0; }

// The reverse of NextCodePoint; for example 0xC9 becomes the bytes C3 89.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Needs i < text.size(), as the lead byte is read unchecked. Every path advances i, so callers'
// loops end. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives 0xE9, with i moved on by 2.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // Checked before the loop so that a sequence cut off at the end of the text is not read past it.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const std::uint8_t next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Skips just the lead byte, so the byte that broke the sequence is decoded afresh and a
      // valid character there is kept.
      ++i;
      return 0xFFFD;
    }
    value = (value << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return value;
}

char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // Latin-1 (not the multiplication sign)
  // Latin Extended-A: capital and small alternate, even first, except in two odd-first runs.
  if (c >= 0x100 && c <= 0x137) return c == 0x130 ? U'i' : (c | 1);
  // In these runs the odd code is the capital: 0x139 becomes 0x13A, and 0x13A stays.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) != 0 ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  // The capital of 0xFF lies outside Latin-1, so no offset rule covers it.
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                 // Cyrillic
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

std::string UpperCaseName(std::string_view hostText) {
  std::string out;
  out.reserve(hostText.size());
  for (std::size_t i = 0; i < hostText.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(hostText, i);
    if (c >= 'a' && c <= 'z') {
      // A letter changes case only if the font draws both forms. With both pictures present, é
      // (130) becomes É (144), but à stays, because À has no glyph in the table.
      out += static_cast<char>(c - 0x20);
    } else if (const char32_t capital = Latin1Capital(c); capital != 0 && FontHasLetter(c) && FontHasLetter(capital)) {
      AppendUtf8(out, capital);
    } else {
      out.append(hostText.substr(start, i - start));  // as it was, malformed bytes too
    }
  }
  return out;
}

// Gives one byte per decoded character, so the result is no longer UTF-8 and must not go back
// through NextCodePoint.
std::string HostTextToGlyphs(std::string_view hostText) {
  std::string out;
  out.reserve(hostText.size());
  for (std::size_t i = 0; i < hostText.size();) out += GlyphFor(NextCodePoint(hostText, i));
  return out;
}

std::string FitKeepingEnd(std::string_view glyphs, int maxWidth, const TextWindow& text) {
  if (text.TextWidth(glyphs) <= maxWidth) return std::string(glyphs);
  // The mark's width is reserved first, then glyphs are taken from the end while they fit. With
  // maxWidth 20 and every glyph 5 wide, the mark and the last three glyphs remain. If not even one
  // glyph fits beside it, the mark is returned alone, whatever its width.
  int width = text.GlyphWidth(static_cast<std::uint8_t>(kCutMark));
  std::size_t start = glyphs.size();
  while (start > 0) {
    const int next = text.GlyphWidth(static_cast<std::uint8_t>(glyphs[start - 1]));
    if (width + next > maxWidth) break;
    width += next;
    --start;
  }
  return kCutMark + std::string(glyphs.substr(start));
}

}  // namespace texfab
