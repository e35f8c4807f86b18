#pragma once
// The headless subcommands of tavo32. Each takes what the command line asked of it and returns
// the exit status.
#include <string>

#include "aircraft/open_save.h"
#include "editor/command_line/command_line.h"

namespace tavo32::cli {

// A failed save as one line: the message, which names OUT when the file could not be written,
// else "OUT: message".
std::string SaveFailureText(const std::string& out, const SaveResult& saved);

int CheckCommand(const command_line::CheckArgs& args);
int ResaveCommand(const command_line::ResaveArgs& args);
int DumpCommand(const command_line::DumpArgs& args);
// What dump prints for `file`; `opened` tells whether the file opened.
std::string DumpText(const std::string& file, bool& opened);
int LoadCommand(const command_line::LoadArgs& args);
int ReportCommand(const command_line::ReportArgs& args);
int ScriptCommand(const command_line::ScriptArgs& args);
int DiffCommand(const command_line::DiffArgs& args);
int SetCommand(const command_line::SetArgs& args);
int TablesCommand(const command_line::TablesArgs& args);

}  // namespace tavo32::cli
