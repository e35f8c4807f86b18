/*
 * Keeps settings as key=value lines in a per-user text file, where a key may stand on several
 * lines to hold a list. Reading collects a key's values in file order; writing replaces them all
 * and carries the other lines over.
 */
#include "editor/toolkit/config_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "aircraft/file_writer.h"

namespace tavo32::toolkit {
namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Splits at the first equals sign, so "a = b=c" has the key "a" and the value "b=c". The key must
// match exactly, including case.
bool IsKeyLine(std::string_view line, std::string_view key, std::string* value) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != key) return false;
  if (value != nullptr) *value = Trimmed(line.substr(equals + 1));
  return true;
}

// A file that cannot be opened yields no lines, so a first run reads as having no settings.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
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

std::vector<std::string> ReadConfigValues(const std::string& path, std::string_view key) {
  std::vector<std::string> values;
  if (path.empty()) return values;
  for (const auto& line : Lines(path)) {
    std::string value;
    if (IsKeyLine(line, key, &value)) values.push_back(value);
  }
  return values;
}

// The key's new lines go to the end of the file, and an empty list removes the key. The full text
// is built in memory before the file it came from is written.
std::optional<std::string> WriteConfigValues(const std::string& path, std::string_view key,
                                             const std::vector<std::string>& values) {
  if (path.empty()) return "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
  std::string text;
  for (const auto& line : Lines(path)) {
    if (!IsKeyLine(line, key, nullptr)) text += line + "\n";
  }
  for (const auto& value : values) text += std::string(key) + "=" + value + "\n";

  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // Passing ec keeps this call from throwing; the result reported is that of the write below.
  fs::create_directories(target.parent_path(), ec);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const WriteOutcome written = WriteFileSafely(target, {bytes, text.size()}); !written.ok) return written.Message();
  return std::nullopt;
}

}  // namespace tavo32::toolkit
