/*
 * Sends a parsed command line to the code that runs it. A headless request is dispatched by its
 * type to one command function, whose return value is the exit status. A request that needs the
 * window yields no status, and the second entry point then replaces this process with the window
 * program, passing the same argv.
 */
#include "editor/cli/subcommands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <variant>

#include "editor/cli/console.h"
#include "editor/cli/headless.h"

#ifndef TAVO32_WINDOW_PROGRAM_DIR
#define TAVO32_WINDOW_PROGRAM_DIR "../libexec/tavo32"
#endif

namespace tavo32::cli {
namespace {

constexpr const char* kWindowProgram = "tavo32-gui";

// std::visit needs an overload for each alternative of the request, which is why the two window
// types appear here as well.
struct Run {
  int operator()(const command_line::WindowArgs&) const { return 2; }  // never reached: NeedsWindow
  int operator()(const command_line::ScreenshotArgs&) const { return 2; }
  int operator()(const command_line::CheckArgs& a) const { return CheckCommand(a); }
  int operator()(const command_line::ResaveArgs& a) const { return ResaveCommand(a); }
  int operator()(const command_line::DumpArgs& a) const { return DumpCommand(a); }
  int operator()(const command_line::LoadArgs& a) const { return LoadCommand(a); }
  int operator()(const command_line::ReportArgs& a) const { return ReportCommand(a); }
  int operator()(const command_line::ScriptArgs& a) const { return ScriptCommand(a); }
  int operator()(const command_line::DiffArgs& a) const { return DiffCommand(a); }
  int operator()(const command_line::SetArgs& a) const { return SetCommand(a); }
  int operator()(const command_line::TablesArgs& a) const { return TablesCommand(a); }
};

}  // namespace

std::optional<int> RunHeadlessCommand(int argc, char** argv) {
  const command_line::Parsed parsed = command_line::Parse(argc, argv);
  // Parse leaves the default window request in place when it sets a status, so testing NeedsWindow
  // first would open a window after --help.
  if (parsed.status) return parsed.status;
  if (command_line::NeedsWindow(parsed.request)) return std::nullopt;
  return std::visit(Run{}, parsed.request);
}

// Installed, the window program lives in libexec (TAVO32_WINDOW_PROGRAM_DIR, relative to this
// program's folder); in the build tree it sits beside this program.
namespace {
std::filesystem::path WindowProgramPath(char** argv) {
  std::error_code ec;
  // The link gives the real program file even when argv[0] holds no folder, as after a PATH
  // lookup; argv[0] is only the fallback.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto folder = ec ? std::filesystem::path(argv[0]).parent_path() : self.parent_path();
  const auto installed = folder / TAVO32_WINDOW_PROGRAM_DIR / kWindowProgram;
  return std::filesystem::exists(installed, ec) ? installed : folder / kWindowProgram;
}
}  // namespace

int StartWindowProgram(char** argv) {
  const auto program = WindowProgramPath(argv);
  // A successful execv discards this process's memory, unwritten stdio buffers included.
  std::fflush(stdout);
  ::execv(program.c_str(), argv);
  PutLine(stderr, "tavo32: cannot start the window program " + program.string() + ": " + std::strerror(errno));
  return 1;
}

}  // namespace tavo32::cli
