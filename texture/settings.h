#pragma once
// The settings file: lines of a key letter, a colon and a value. The caller decides where it lives.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace texfab {

enum class TransferFormat { R8, BMP, PCX };

struct Settings {
  bool reverse = false;
  bool zoom = false;
  bool createBakFiles = true;
  std::string defaultExtension = ".R8";  // a dot and up to 3 characters, upper case
  std::string basicPalette;              // empty = built-in
  std::string sceneryPalette;            // empty = built-in
  std::string textureDirectory = ".\\";  // ends in a backslash
  std::string externalEditor;            // empty = none
  TransferFormat transferFormat = TransferFormat::BMP;
  // Where the file selectors start; set from the texture directory when the file is read.
  std::string r8Directory;
  std::string bmpDirectory;
  std::string pcxDirectory;
  std::string maskDirectory;
};

// Settings files beyond this size are not read, and SaveSettings refuses to rewrite them.
inline constexpr std::size_t kLargestSettingsFile = 1u << 20;

// 1 read, 0 the file cannot be opened. Keys the file lacks keep their values.
int ReadSettings(Settings& settings, const std::filesystem::path& file);
// Applies the lines of a settings text to settings.
void ParseSettings(Settings& settings, std::string_view text);
// 1 written, 0 cannot be created. Writes the nine default lines and resets the live values.
int WriteDefaultSettings(Settings& settings, const std::filesystem::path& file);
// 1 done, 0 refused (then nothing changes; `why`, when given, says why, after the file's name).
// Rewrites the keys the file has and keeps every other line as it stands.
int SaveSettings(const Settings& settings, const std::filesystem::path& file, std::string* why = nullptr);
// The rewritten text for an existing settings text.
std::string RewriteSettings(const Settings& settings, std::string_view text);

std::string_view DefaultSettingsText();

}  // namespace texfab
