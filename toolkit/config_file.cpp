#include "toolkit/config_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fileio/file_writer.h"

namespace tavo32::toolkit {
namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool IsKeyLine(std::string_view line, std::string_view key, std::string* value) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != key) return false;
  if (value != nullptr) *value = Trimmed(line.substr(equals + 1));
  return true;
}

// A configuration file beyond this is not read past it, and not rewritten.
constexpr std::uintmax_t kLargestConfigFile = 1u << 20;

// The lines of a regular file, read no further than kLargestConfigFile; `complete` tells whether
// that was all of it. Anything else (a FIFO, a device) is not opened, so nothing waits on it.
std::vector<std::string> Lines(const std::string& path, bool* complete = nullptr) {
  namespace fs = std::filesystem;
  std::vector<std::string> lines;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (complete != nullptr) *complete = ec || !fs::exists(status);
  if (ec || !fs::is_regular_file(status)) return lines;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (complete != nullptr) *complete = !ec && size <= kLargestConfigFile;
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(ec ? 0 : size, kLargestConfigFile)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string ConfigFilePath() {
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

std::optional<std::string> WriteConfigValues(const std::string& path, std::string_view key,
                                             const std::vector<std::string>& values) {
  if (path.empty()) return "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
  bool complete = false;
  const std::vector<std::string> lines = Lines(path, &complete);
  // Rewriting only what was read would lose the rest of the file.
  if (!complete) return path + " is larger than 1 MiB or not a regular file";
  std::string text;
  for (const auto& line : lines) {
    if (!IsKeyLine(line, key, nullptr)) text += line + "\n";
  }
  for (const auto& value : values) text += std::string(key) + "=" + value + "\n";

  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  fs::create_directories(target.parent_path(), ec);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const WriteOutcome written = WriteFileSafely(target, {bytes, text.size()}); !written.ok) return written.Message();
  return std::nullopt;
}

}  // namespace tavo32::toolkit
