#pragma once
#include <optional>

namespace tavo32::cli {

// Runs a headless subcommand (check, resave, dump, --help, --version).
// Returns the exit status, or nullopt when the arguments ask for the window.
std::optional<int> RunHeadlessCommand(int argc, char** argv);

}  // namespace tavo32::cli
