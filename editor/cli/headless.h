#pragma once
#include <optional>

namespace tavo32::cli {

// Runs a headless subcommand (check, resave, dump, --help, --version).
// Returns the exit status, or nullopt when the arguments ask for the window: no arguments,
// `screenshot` or `script` (handled by the window side), or one FILE.air to open.
std::optional<int> RunHeadlessCommand(int argc, char** argv);

}  // namespace tavo32::cli
