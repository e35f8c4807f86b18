/*
 * Reads and replaces the values of one key in a KEY=VALUE text file. Reading goes from Text
 * through Lines and IsKeyLine to UnescapeConfigValue. Writing reads the old text first, lets
 * WithConfigValues drop the key's lines and append the new ones, and hands the result to
 * WriteFileSafely. Escaping and trimming depend on each other: whatever Trimmed would strip from
 * the ends of a value has to be escaped before it is stored.
 */
#include "toolkit/config_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fileio/file_writer.h"

namespace tavo32::toolkit {
namespace {

std::string Trimmed(std::string_view text) {
  // Carriage return counts as a blank, so lines ending in CR LF give the same keys and values as
  // lines ending in LF.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool IsKeyLine(std::string_view line, std::string_view key, std::string* value) {
  // The first equals sign divides the line, so a value may hold more of them: "a = b=c" is key "a"
  // with value "b=c". The key is compared with case.
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != key) return false;
  if (value != nullptr) *value = Trimmed(line.substr(equals + 1));
  return true;
}

// The length of the valid UTF-8 sequence at `at` that is no control character, else 0.
std::size_t PlainCharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF, so these
  // ranges leave them out.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
  else return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Indexed by sequence length, this is the smallest code that needs so many bytes. E0 80 AF
  // decodes to 0x2F, below 0x800, and is refused as overlong; ED A0 80 gives the surrogate 0xD800
  // and is refused too.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code >= 0x80 && code <= 0x9F) return 0;  // C1 controls
  return length;
}

}  // namespace

// The value " a\b" is stored as "\x20a\\b". Of several leading blanks just the outermost is
// escaped, which is enough to shield the others from trimming.
std::string EscapeConfigValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t plain = PlainCharacterAt(value, i);
    // A blank at either end would be trimmed away when read.
    const bool edgeBlank = value[i] == ' ' && (i == 0 || i + 1 == value.size());
    if (plain > 0 && value[i] != '\\' && !edgeBlank) {
      out.append(value.substr(i, plain));
      i += plain;
      continue;
    }
    if (value[i] == '\\') {
      out += "\\\\";
    } else {
      const auto byte = static_cast<unsigned char>(value[i]);
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
    // One byte is consumed here even if it began a longer sequence. The control U+0085, bytes C2
    // 85, therefore comes out as "\xC2\x85", since 85 by itself is no plain character either.
    ++i;
  }
  return out;
}

std::optional<std::string> UnescapeConfigValue(std::string_view stored) {
  const auto hexDigit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto byte = static_cast<unsigned char>(stored[i]);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;  // never written so: not ours
    if (stored[i] != '\\') {
      out += stored[i];
    } else if (i + 1 < stored.size() && stored[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < stored.size() && stored[i + 1] == 'x' && hexDigit(stored[i + 2]) >= 0 &&
               hexDigit(stored[i + 3]) >= 0) {
      out += static_cast<char>(hexDigit(stored[i + 2]) * 16 + hexDigit(stored[i + 3]));
      // Together with the loop's own step this passes the four characters of "\xNN": "\x41" gives
      // 4 * 16 + 1 = 65, the letter A.
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

namespace {

// A configuration file beyond this is not read past it, and not rewritten.
constexpr std::uintmax_t kLargestConfigFile = 1u << 20;

// The text of a regular file, read no further than kLargestConfigFile; `complete` tells whether
// that was all of it. Anything else (a FIFO, a device) is not opened, so nothing waits on it.
std::string Text(const std::string& path, bool* complete = nullptr) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing file counts as complete, with empty text, so that WriteConfigValues can create it.
  // An existing folder or device leaves this false and is refused there.
  if (complete != nullptr) *complete = ec || !fs::exists(status);
  if (ec || !fs::is_regular_file(status)) return {};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (complete != nullptr) *complete = !ec && size <= kLargestConfigFile;
  std::ifstream in(path, std::ios::binary);
  // The buffer is capped at 1 MiB, and a failed size query, whose result is a huge number, counts
  // as 0.
  std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(ec ? 0 : size, kLargestConfigFile)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // The file may have shrunk since its size was taken, so the text is cut to the bytes that
  // arrived.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a newline `end` is npos and substr takes the rest, so an unfinished last line
    // counts. A newline at the very end adds no empty line.
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

std::string ConfigFilePath() {
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    return std::string(config) + "/tavo32/tavo32.conf";
  }
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/tavo32/tavo32.conf";
  return {};
}

std::vector<std::string> ConfigValuesIn(std::string_view text, std::string_view key) {
  std::vector<std::string> values;
  for (const auto& line : Lines(text)) {
    std::string value;
    if (!IsKeyLine(line, key, &value)) continue;
    if (std::optional<std::string> plain = UnescapeConfigValue(value)) values.push_back(std::move(*plain));
  }
  return values;
}

// With key "a" and the value "x", the text "a=1\nb=2\na=3" becomes "b=2\na=x\n". An empty list
// removes the key's valid lines, and a kept last line gains a newline if it had none.
std::string WithConfigValues(std::string_view text, std::string_view key, const std::vector<std::string>& values) {
  std::string out;
  for (const auto& line : Lines(text)) {
    // A line of the key that does not parse is not one of the values: it stays as it was.
    std::string value;
    if (!IsKeyLine(line, key, &value) || !UnescapeConfigValue(value)) out += line + "\n";
  }
  // Escaped, a value is one line of printable text whatever it holds.
  for (const auto& value : values) out += std::string(key) + "=" + EscapeConfigValue(value) + "\n";
  return out;
}

std::vector<std::string> ReadConfigValues(const std::string& path, std::string_view key) {
  if (path.empty()) return {};
  // Of a file beyond the size limit, the lines in its first 1 MiB are still used; just writing
  // refuses such a file.
  return ConfigValuesIn(Text(path), key);
}

std::optional<std::string> WriteConfigValues(const std::string& path, std::string_view key,
                                             const std::vector<std::string>& values) {
  if (path.empty()) return "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
  bool complete = false;
  const std::string old = Text(path, &complete);
  // Rewriting only what was read would lose the rest of the file.
  if (!complete) return path + " is larger than 1 MiB or not a regular file";
  const std::string text = WithConfigValues(old, key, values);

  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The error code is not looked at: success or failure is reported from the write below.
  fs::create_directories(target.parent_path(), ec);
  // This points into `text`, which must stay alive and unchanged until the write returns.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const WriteOutcome written = WriteFileSafely(target, {bytes, text.size()}); !written.ok) return written.Message();
  return std::nullopt;
}

}  // namespace tavo32::toolkit
