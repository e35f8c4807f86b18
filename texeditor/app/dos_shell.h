// DOS shell (File menu D): a command shell in the terminal TEXFAB was started from, or a
// terminal window of the desktop when there is none.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "texeditor/app/program.h"

namespace texfab {

void DosShell(Program& program);

// The program the shell command starts: with a terminal on standard input the shell COMSPEC
// names (C:COMMAND.COM, the user's $SHELL, when unset), else the terminal emulator $TERMINAL
// (x-terminal-emulator when unset or empty).
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::string ShellProgram(bool terminalOnInput, const EnvironmentLookup& environment);

}  // namespace texfab
