#pragma once
// The headless subcommands of tavo32. Each takes what the command line asked of it and returns
// the exit status.
#include "editor/command_line/command_line.h"

namespace tavo32::cli {

int CheckCommand(const command_line::CheckArgs& args);
int ResaveCommand(const command_line::ResaveArgs& args);
int DumpCommand(const command_line::DumpArgs& args);
int ReportCommand(const command_line::ReportArgs& args);
int ScriptCommand(const command_line::ScriptArgs& args);
int DiffCommand(const command_line::DiffArgs& args);
int SetCommand(const command_line::SetArgs& args);
int TablesCommand(const command_line::TablesArgs& args);

}  // namespace tavo32::cli
