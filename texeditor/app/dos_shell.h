// DOS shell (File menu D): a command shell in the terminal TEXFAB was started from, or a
// terminal window of the desktop when there is none.
#pragma once

#include <string>

#include "texeditor/app/program.h"
#include "texeditor/platform/host_config.h"

namespace texfab {

void DosShell(Program& program);

// The program the shell command starts: with a terminal on standard input the shell COMSPEC
// names (C:COMMAND.COM, the user's $SHELL, when unset), else the terminal emulator $TERMINAL
// (x-terminal-emulator when unset or empty).
std::string ShellProgram(bool terminalOnInput, const platform::EnvironmentLookup& environment);

}  // namespace texfab
