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

// The values of every line "key=value" in file order (keys and values trimmed, then unescaped);
// a line whose value does not unescape is skipped.
std::vector<std::string> ReadConfigValues(const std::string& path, std::string_view key);

// The same for the text of a configuration file, and that text with the lines of `key` replaced
// by one line per value (after the other lines, which stay as they were).
std::vector<std::string> ConfigValuesIn(std::string_view text, std::string_view key);
std::string WithConfigValues(std::string_view text, std::string_view key, const std::vector<std::string>& values);

// How a value is stored: a backslash as "\\", and every byte of a control character (C0, DEL,
// C1), of invalid UTF-8 and of a blank at either end as "\xNN", so that any value is one line of
// printable text and reads back unchanged.
std::string EscapeConfigValue(std::string_view value);
// The value a stored text stands for; nullopt for a text that holds a control character or a
// backslash that is neither "\\" nor "\xNN".
std::optional<std::string> UnescapeConfigValue(std::string_view stored);

// Replaces the lines of `key` with one line per value (after the file's other lines), creating
// the file and its folder when missing. The file is replaced whole through the program's writer,
// so a failure leaves the old one. nullopt on success, else the reason, after the file's name.
std::optional<std::string> WriteConfigValues(const std::string& path, std::string_view key,
                                             const std::vector<std::string>& values);

}  // namespace tavo32::toolkit
