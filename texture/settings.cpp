#include "texture/settings.h"


#include <cctype>
#include <cstdio>
#include <span>

#include "texture/file_bytes.h"
#include "texture/file_writer.h"

namespace texfab {

namespace {


// Lines end in CR LF, as the file always had; a save writes every line so.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDefaultText =
    "R:NO\r\n"
    "Z:NO\r\n"
    "C:YES\r\n"
    "E:.R8\r\n"
    "B:\r\n"
    "S:\r\n"
    "T:.\\\r\n"
    "X:\r\n"
    "P:BMP\r\n";

// The cast matters because toupper is undefined for negative values, which a plain char above 127
// can have.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// One line of the file: its text without the line end, and the line end as it stood.
struct Line {
  // Both views point into the text given to ForEachLine and are valid only as long as it is.
  std::string_view text;
  std::string_view end;  // "\n", "\r\n" or empty on a last line without a newline
};

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  // Each pass removes at least one character, so the loop ends; an empty text gives no visit at
  // all.
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::string_view whole = newline == std::string_view::npos ? text : text.substr(0, newline + 1);
    text.remove_prefix(whole.size());
    std::size_t endLength = 0;
    if (!whole.empty() && whole.back() == '\n') {
      endLength = 1;
      // "Z:NO\r\n" has 6 characters and endLength 2, which leaves the text "Z:NO".
      if (whole.size() >= 2 && whole[whole.size() - 2] == '\r') endLength = 2;
    }
    visit(Line{whole.substr(0, whole.size() - endLength), whole.substr(whole.size() - endLength)});
  }
}

// The value after the key letter and its colon.
std::string_view ValueOf(std::string_view line) { return line.size() > 2 ? line.substr(2) : std::string_view{}; }

// Only the first letter counts: "yes" and "Y" are on, while an empty value or one with a leading
// space is off.
bool FlagValue(std::string_view value) { return !value.empty() && Upper(value[0]) == 'Y'; }

std::string_view YesNo(bool on) { return on ? "YES" : "NO"; }

std::string_view FormatName(TransferFormat f) {
  switch (f) {
    case TransferFormat::R8:
      return "R8";
    case TransferFormat::PCX:
      return "PCX";
    case TransferFormat::BMP:
      break;
  }
  // BMP shares this return with any value outside the enum, so there is always a name to write.
  return "BMP";
}

void ApplyLine(Settings& s, std::string_view line) {
  if (line.empty()) return;
  const std::string_view value = ValueOf(line);
  switch (Upper(line[0])) {
    case 'R':
      s.reverse = FlagValue(value);
      break;
    case 'Z':
      s.zoom = FlagValue(value);
      break;
    case 'C':
      s.createBakFiles = FlagValue(value);
      break;
    case 'P':
      // An empty value or an unknown first letter keeps the format already set.
      if (value.empty()) break;
      if (Upper(value[0]) == 'B') s.transferFormat = TransferFormat::BMP;
      if (Upper(value[0]) == 'P') s.transferFormat = TransferFormat::PCX;
      if (Upper(value[0]) == 'R') s.transferFormat = TransferFormat::R8;
      break;
    case 'E':
      s.defaultExtension.clear();
      // Cuts the value to four characters, so "E:.jpeg" gives ".JPE".
      for (char c : value.substr(0, 4)) s.defaultExtension.push_back(Upper(c));
      break;
    case 'B':
      s.basicPalette = value;
      break;
    case 'S':
      s.sceneryPalette = value;
      break;
    case 'X':
      s.externalEditor = value;
      break;
    case 'T':
      s.textureDirectory = value;
      // Keeps the rule that the directory ends in a backslash: "T:C:\TEX" is stored as "C:\TEX\".
      if (s.textureDirectory.empty() || s.textureDirectory.back() != '\\') s.textureDirectory += '\\';
      s.r8Directory = s.bmpDirectory = s.pcxDirectory = s.textureDirectory;
      break;
    default:
      break;
  }
}

// The new text of a key line, or nothing for a line that is copied as it stands.
bool RewrittenLine(const Settings& s, std::string_view line, std::string& out) {
  if (line.empty()) return false;
  const char key = Upper(line[0]);
  auto put = [&](std::string_view value) {
    out += key;
    out += ':';
    out += value;
    out += kLineEnd;
    return true;
  };
  switch (key) {
    case 'B':
      return put(s.basicPalette);
    case 'C':
      return put(YesNo(s.createBakFiles));
    case 'E':
      return put(s.defaultExtension);
    case 'P':
      return put(FormatName(s.transferFormat));
    case 'R':
      return put(YesNo(s.reverse));
    case 'S':
      return put(s.sceneryPalette);
    case 'T':
      return put(s.textureDirectory);
    case 'X':
      return put(s.externalEditor);
    case 'Z':
      return put(YesNo(s.zoom));
    default:
      return false;
  }
}

// Copies nothing, so the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

enum class TextRead { Ok, CannotOpen, TooLong };

TextRead ReadText(const std::filesystem::path& file, std::string& text) {
  FileBytes bytes = ReadFileBytes(file, kLargestSettingsFile);
  if (bytes.status != ReadStatus::Ok) return TextRead::CannotOpen;
  // Filled for an oversized file too, as ReadSettings still uses that first part.
  text.assign(bytes.bytes.begin(), bytes.bytes.end());
  return bytes.longer ? TextRead::TooLong : TextRead::Ok;
}

}  // namespace

std::string_view DefaultSettingsText() { return kDefaultText; }

// Lines apply in order, so the last of several lines with the same key wins.
void ParseSettings(Settings& settings, std::string_view text) {
  ForEachLine(text, [&](const Line& line) { ApplyLine(settings, line.text); });
}

int ReadSettings(Settings& settings, const std::filesystem::path& file) {
  std::string text;
  const TextRead read = ReadText(file, text);
  if (read == TextRead::CannotOpen) return 0;
  // Of an oversized file the first part counts; SaveSettings refuses to rewrite it.
  ParseSettings(settings, text);
  return 1;
}

int WriteDefaultSettings(Settings& settings, const std::filesystem::path& file) {
  // Writing comes first, so a failure leaves the live settings as they were.
  if (!WriteFileSafely(file, AsBytes(kDefaultText)).ok()) return 0;
  // No key line carries the mask directory, so it is saved across the reset.
  const std::string maskDirectory = settings.maskDirectory;
  settings = Settings{};
  settings.maskDirectory = maskDirectory;
  return 1;
}

std::string RewriteSettings(const Settings& settings, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 64);
  ForEachLine(text, [&](const Line& line) {
    if (!RewrittenLine(settings, line.text, out)) {
      out += line.text;
      if (!line.end.empty()) out += kLineEnd;  // one kind of line end, whatever the file mixed
    }
  });
  return out;
}

int SaveSettings(const Settings& settings, const std::filesystem::path& file, std::string* why) {
  auto refuse = [&](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return 0;
  };
  std::string text;
  switch (ReadText(file, text)) {
    case TextRead::CannotOpen:
      return refuse("cannot be read");
    case TextRead::TooLong:
      // Rewriting only the part that was read would lose the rest of the file.
      return refuse("is larger than " + std::to_string(kLargestSettingsFile / 1024) + " KiB");
    case TextRead::Ok:
      break;
  }
  // The new file replaces the old one in one rename, so there is always a whole settings file.
  const WriteOutcome written = WriteFileSafely(file, AsBytes(RewriteSettings(settings, text)));
  if (!written.ok()) return refuse(written.reason);
  return 1;
}

}  // namespace texfab
