#pragma once
// tavo32 itself: the command line is parsed (editor/command_line/), the headless subcommands run
// in this (Qt-free) program, and the window ones are handed to the window program beside it.
#include <optional>

namespace tavo32::cli {

// Runs what the arguments ask for without a window: --help, --version, `NAME --help`, usage
// errors and every headless subcommand. nullopt when the window program must run them: no
// arguments, a FILE, screenshot, tables --png.
std::optional<int> RunHeadlessCommand(int argc, char** argv);

// Starts the window program (tavo32-gui beside this program) with the same arguments; returns
// only when it cannot be started (with status 1 and a message).
int StartWindowProgram(char** argv);

}  // namespace tavo32::cli
