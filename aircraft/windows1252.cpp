#include "aircraft/windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tavo32 {
namespace {

// The characters of bytes 0x80..0x9F (0 where the code page has none).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char EncodeCodePoint(char32_t cp) {
  // Code points 0x80 to 0x9F are left to the table search, which lacks them, so they become '?'.
  // Zero returns here and so never matches the table's empty entries. 0x20AC is entry 0 and gives
  // byte 0x80.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// The code point of a well-formed UTF-8 sequence of two to four bytes at `at`,
// with its length; nothing for a lone byte above 127.
std::optional<std::pair<char32_t, std::size_t>> DecodeSequence(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
  // 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Refuses overlong forms, such as E0 80 80, which yields 0 where three bytes need at least
  // 0x800, and also surrogates.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::make_pair(cp, length);
}

// Bytes below 0x80 from `at` on: ASCII, alike in both encodings, copied in one go (a long text
// is converted again at every key typed into its box).
std::size_t AsciiRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  // Eight bytes at a time while none has its top bit set.
  for (std::uint64_t word = 0; end + 8 <= text.size(); end += 8) {
    std::memcpy(&word, text.data() + end, 8);
    if ((word & 0x8080808080808080u) != 0) break;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end - at;
}

}  // namespace

std::string ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      const std::size_t run = AsciiRun(text, i);
      out.append(text.substr(i, run));
      i += run;
    } else if (const auto decoded = DecodeSequence(text, i)) {
      out += EncodeCodePoint(decoded->first);
      i += decoded->second;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto put = [&out](char32_t cp) {
    if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      const std::size_t run = AsciiRun(bytes, i);
      out.append(bytes.substr(i, run));
      i += run - 1;
    } else if (b < 0xA0) {
      const char32_t cp = kHighControls[b - 0x80];
      put(cp == 0 ? 0xFFFD : cp);
    } else {
      put(b);
    }
  }
  return out;
}

std::string UpperWindows1252(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    // 0xF7 is the division sign, and subtracting 0x20 would turn it into the multiplication sign.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
      c = static_cast<char>(b - 0x20);
    } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // š œ ž
      c = static_cast<char>(b - 0x10);
    } else if (b == 0xFF) {  // ÿ
      // Subtracting 0x20 here would give 0xDF, the sharp s.
      c = static_cast<char>(0x9F);
    }
  }
  return out;
}

}  // namespace tavo32
