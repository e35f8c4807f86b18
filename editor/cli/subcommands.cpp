#include "editor/cli/subcommands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "editor/cli/console.h"
#include "editor/cli/headless.h"

#ifndef TAVO32_BUILD_VERSION
#define TAVO32_BUILD_VERSION "0.0.0"
#endif
#ifndef TAVO32_WINDOW_PROGRAM_DIR
#define TAVO32_WINDOW_PROGRAM_DIR "../libexec/tavo32"
#endif

namespace tavo32::cli {
namespace {

constexpr const char* kWindowProgram = "tavo32-gui";
// What the window's start screen says of itself.
constexpr const char* kWindowVersion = "Tavo32 Version 1.1";

bool WantsPng(const Arguments& args) { return std::find(args.begin(), args.end(), "--png") != args.end(); }

const Subcommand kSubcommands[] = {
    {"check", "[--json] FILE...", "one line per file: name, version, OK or the open message",
     "Warns on standard error when a file ends before its layout does (later fields read as zero).\n"
     "  --json: one JSON object per line (path, version, ok, error, kind, message, endedEarly).\n"
     "  Exits 0 when every file opens, 1 otherwise.",
     &CheckCommand},
    {"resave", "IN OUT [IN OUT...] | -d OUTDIR IN...", "open each IN as the editor does and save it as OUT",
     "-d saves each IN under its own name in OUTDIR. Exits 1 when an IN does not open or an OUT cannot be\n"
     "  written (the other files are still saved).",
     &ResaveCommand},
    {"dump", "FILE", "print the whole aircraft model as JSON",
     "Exits 1 when the file does not open; the model is still printed as the failed read left it.",
     &DumpCommand},
    {"report", "FILE [OUT.txt]", "write the parameter report of FILE to OUT (or to stdout)",
     "The report Print writes; to standard output without OUT or with -. An existing OUT is replaced. Exits 1 "
     "when FILE does not open or OUT cannot be written.",
     &ReportCommand},
    {"script", "[--locale NAME] FILE", "run a script of window actions without a window",
     "Prints one JSON object per action. NAME: en (default), de, system.", &ScriptCommand},
    {"diff", "[--json] [--locale NAME] A.air B.air", "list every parameter and table that differs",
     "Parameters are named by tab, frame and label and shown as the editor shows them; tables by record\n"
     "  identifier with their first differing entries. Exits 0 when the files are the same, 1 when they\n"
     "  differ, 2 on an error.",
     &DiffCommand},
    {"set", "[--locale NAME] FILE CONTROL=TEXT... [-o OUT]", "edit controls as typed in the window and save",
     "CONTROL is a control's name (txtMGTOW, txtTankCap(2), frmCalc.txt1100(16)); a check box takes 0, 1, 2,\n"
     "  an option button 1, a list an entry or its index. When any edit is refused, every refusal is\n"
     "  reported with the window's message and nothing is written (exit 1). Saves to OUT, else to FILE.",
     &SetCommand},
    {"tables", "FILE.air [--png DIR | --csv DIR]", "write every table as a PNG plot or a CSV file",
     "Template and engine tables in file units, named by record identifier (table0400.csv). Without\n"
     "  DIR the tables held are listed.",
     &TablesCommand, &WantsPng},
    {"screenshot", "DIR [FILE.air]", "render the window's screens into DIR as PNG files",
     "Without FILE the screens show every control; with FILE they show that aircraft.", nullptr},
};

const Subcommand* Find(std::string_view name) {
  for (const auto& row : kSubcommands) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

std::string Overview() {
  std::string text = "usage: tavo32 [FILE.air]";
  text += std::string(std::max<std::size_t>(2, 36 - text.size()), ' ') + "open the editor window (with FILE, open it)\n";
  for (const auto& row : kSubcommands) {
    std::string line = "       tavo32 " + std::string(row.name) + " " + std::string(row.synopsis);
    line += std::string(line.size() < 42 ? 42 - line.size() : 2, ' ');
    text += line + std::string(row.summary) + "\n";
  }
  text += "       tavo32 --help | --version\n"
          "       tavo32 NAME --help                  help on one subcommand\n"
          "\n2 is the exit status of a usage error.\n";
  return text;
}

}  // namespace

std::span<const Subcommand> Subcommands() { return kSubcommands; }

std::string SubcommandUsage(std::string_view name) {
  const Subcommand* row = Find(name);
  if (row == nullptr) return Overview();
  std::string text = "usage: tavo32 " + std::string(row->name) + " " + std::string(row->synopsis) + "\n  " +
                     std::string(row->summary) + "\n";
  if (!row->details.empty()) text += "  " + std::string(row->details) + "\n";
  return text;
}

int UsageError(std::string_view name, std::string_view why) {
  if (!why.empty()) PutLine(stderr, "tavo32 " + std::string(name) + ": " + std::string(why));
  std::fputs(SubcommandUsage(name).c_str(), stderr);
  return 2;
}

std::string VersionText() {
  return std::string("tavo32 " TAVO32_BUILD_VERSION " (") + kWindowVersion + ")";
}

std::optional<int> RunHeadlessCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const Arguments args(argv + 1, argv + argc);
  const std::string& first = args.front();
  if (IsHelp(first)) {
    if (args.size() != 1) return UsageError("");
    std::fputs(Overview().c_str(), stdout);
    return 0;
  }
  if (first == "--version") {
    if (args.size() != 1) return UsageError("");
    PutLine(stdout, VersionText());
    return 0;
  }
  if (const Subcommand* row = Find(first)) {
    const Arguments rest(args.begin() + 1, args.end());
    if (rest.size() == 1 && IsHelp(rest.front())) {
      std::fputs(SubcommandUsage(row->name).c_str(), stdout);
      return 0;
    }
    if (row->run == nullptr || (row->needsWindow != nullptr && row->needsWindow(rest))) return std::nullopt;
    return row->run(rest);
  }
  // One argument that is no option is the file the window opens.
  if (args.size() == 1 && !first.starts_with('-')) return std::nullopt;
  return UsageError("", first.starts_with('-') ? "unknown option " + first : "unknown command " + first);
}

// Installed, the window program lives in libexec (TAVO32_WINDOW_PROGRAM_DIR, relative to this
// program's folder); in the build tree it sits beside this program.
namespace {
std::filesystem::path WindowProgramPath(char** argv) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto folder = ec ? std::filesystem::path(argv[0]).parent_path() : self.parent_path();
  const auto installed = folder / TAVO32_WINDOW_PROGRAM_DIR / kWindowProgram;
  return std::filesystem::exists(installed, ec) ? installed : folder / kWindowProgram;
}
}  // namespace

int StartWindowProgram(char** argv) {
  const auto program = WindowProgramPath(argv);
  ::execv(program.c_str(), argv);
  PutLine(stderr, "tavo32: cannot start the window program " + program.string() + ": " + std::strerror(errno));
  return 1;
}

}  // namespace tavo32::cli
