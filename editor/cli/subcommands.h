#pragma once
// The command line of tavo32: one table row per subcommand, with its help. Headless rows run in
// this (Qt-free) program; window rows are handed to the window program beside it.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo32::cli {

using Arguments = std::vector<std::string>;

struct Subcommand {
  std::string_view name;
  std::string_view synopsis;  // the arguments, as the usage line shows them
  std::string_view summary;   // one line for `tavo32 --help`
  std::string_view details;   // more lines for `tavo32 NAME --help` (may be empty)
  // Runs the subcommand on the arguments after its name; returns the exit status (2: usage).
  // nullptr: a window subcommand, run by the window program.
  int (*run)(const Arguments& args);
  // For a headless subcommand that some arguments turn into a window one (`tables --png`).
  bool (*needsWindow)(const Arguments& args) = nullptr;
};

std::span<const Subcommand> Subcommands();

// Runs what the arguments ask for without a window: --help, --version, `NAME --help`, and
// every headless subcommand. nullopt when the window program must run them: no arguments, a
// single FILE.air, or a window subcommand.
std::optional<int> RunHeadlessCommand(int argc, char** argv);

// "tavo32 NAME SYNOPSIS" and the details, for usage errors of a subcommand's own parser.
std::string SubcommandUsage(std::string_view name);
// Prints the subcommand's usage to standard error and returns 2.
int UsageError(std::string_view name, std::string_view why = {});

// Starts the window program (tavo32-gui beside this program) with the same arguments; returns
// only when it cannot be started (with status 1 and a message).
int StartWindowProgram(char** argv);

// The version line: the version the window shows and this build's.
std::string VersionText();

}  // namespace tavo32::cli
