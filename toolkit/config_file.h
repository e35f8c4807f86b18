#pragma once
// The user's configuration file of Tavo32 (KEY=VALUE lines): where it is, reading a key, and
// replacing every line of one key while keeping the rest of the file as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo32::toolkit {

// $XDG_CONFIG_HOME/tavo32/tavo32.conf, else ~/.config/tavo32/tavo32.conf; empty when neither
// variable is set.
std::string ConfigFilePath();

// The values of every line "key=value" in file order (keys and values trimmed).
std::vector<std::string> ReadConfigValues(const std::string& path, std::string_view key);

// Replaces the lines of `key` with one line per value (after the file's other lines), creating
// the file and its folder when missing. The file is replaced whole through the program's writer,
// so a failure leaves the old one. nullopt on success, else the reason, after the file's name.
std::optional<std::string> WriteConfigValues(const std::string& path, std::string_view key,
                                             const std::vector<std::string>& values);

}  // namespace tavo32::toolkit
