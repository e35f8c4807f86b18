#pragma once
// tavo32's command line, declared once for both of its programs (tavo32 and the window program
// tavo32-gui) on CLI11: one row per subcommand with its options, GNU conventions (`--`,
// `--opt=value`, -h/--help everywhere), usage errors with status 2, generated help.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/locale.h"

namespace tavo32::command_line {

// What each subcommand was asked to do, one type per subcommand.
struct WindowArgs {  // `tavo32 [FILE.air]`
  std::optional<std::string> file;
};
struct CheckArgs {
  bool json = false;
  std::vector<std::string> files;
};
struct ResaveArgs {
  std::optional<std::string> outDir;  // -d OUTDIR: files are INs; otherwise IN OUT pairs
  std::vector<std::string> files;
};
struct DumpArgs {
  std::string file;
};
struct LoadArgs {  // `tavo32 load MODEL.json OUT.air`
  std::string json;
  std::string out;
};
struct ReportArgs {
  std::string file;
  std::optional<std::string> out;  // "-" or none: standard output
};
struct ScriptArgs {
  toolkit::Locale locale = toolkit::Locale::English();
  std::string file;
};
struct DiffArgs {
  bool json = false;
  toolkit::Locale locale = toolkit::Locale::English();
  std::string a, b;
};
struct ControlEdit {
  std::string control;  // NAME, NAME(i) or frmCalc.NAME
  std::string text;
};
struct SetArgs {
  toolkit::Locale locale = toolkit::Locale::English();
  std::string file;
  std::vector<ControlEdit> edits;
  std::optional<std::string> out;
};
struct TablesArgs {
  std::string file;
  std::optional<std::string> csvDir, pngDir;
};
struct ScreenshotArgs {
  std::string dir;
  std::optional<std::string> file;
};

using Request = std::variant<WindowArgs, CheckArgs, ResaveArgs, DumpArgs, LoadArgs, ReportArgs, ScriptArgs, DiffArgs, SetArgs,
                             TablesArgs, ScreenshotArgs>;

struct Parsed {
  // Set when the parser has answered the command line itself: 0 after --help or --version
  // (printed on standard output), 2 after a usage error (its message on standard error).
  std::optional<int> status;
  Request request;
};

// argv[0] is the program; nothing is run.
Parsed Parse(int argc, const char* const* argv);

// Whether the window program runs the request: the window, screenshot, tables --png.
bool NeedsWindow(const Request& request);

struct SubcommandName {
  std::string_view name;
  bool window;  // run by the window program
};
std::vector<SubcommandName> Subcommands();

// The locale a --locale NAME means: en (the default of every command), de, or system.
std::optional<toolkit::Locale> LocaleNamed(std::string_view name);

// The subcommand name nearest to a mistyped one, when one is near enough to be meant.
std::optional<std::string_view> NearestSubcommand(std::string_view typed);

// The version line: the version the window shows and this build's.
std::string VersionText();

}  // namespace tavo32::command_line
