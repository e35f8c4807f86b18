#pragma once
// The headless subcommands of tavo32. Each takes the arguments after its name and returns the
// exit status (2 for a usage error).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/locale.h"

namespace tavo32::cli {

int CheckCommand(const std::vector<std::string>& args);
int ResaveCommand(const std::vector<std::string>& args);
int DumpCommand(const std::vector<std::string>& args);
int ReportCommand(const std::vector<std::string>& args);
int ScriptCommand(const std::vector<std::string>& args);
int DiffCommand(const std::vector<std::string>& args);
int SetCommand(const std::vector<std::string>& args);
int TablesCommand(const std::vector<std::string>& args);

// The locale of a --locale NAME option: en (the default of every command), de, or system.
std::optional<toolkit::Locale> LocaleNamed(std::string_view name);

}  // namespace tavo32::cli
