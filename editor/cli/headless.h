#pragma once
// The headless subcommands of tavo32. Each takes the arguments after its name and returns the
// exit status (2 for a usage error).
#include <string>
#include <vector>

namespace tavo32::cli {

int CheckCommand(const std::vector<std::string>& args);
int ResaveCommand(const std::vector<std::string>& args);
int DumpCommand(const std::vector<std::string>& args);
int ReportCommand(const std::vector<std::string>& args);
int ScriptCommand(const std::vector<std::string>& args);

}  // namespace tavo32::cli
