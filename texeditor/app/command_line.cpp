/*
 * Turns the command line into a file to open or an exit status. CLI11 does the parsing; help,
 * version and errors are answered here with printed text, and `status` is then set so that the
 * caller knows the run is over. With `status` unset the program should start, with `file` set if
 * one was given.
 */
#include "texeditor/app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#include "texture/console_text.h"

#ifndef TEXFAB_BUILD_VERSION
// Must be a string literal, since it is joined to the format string of the version line at compile
// time; a percent sign in it would be read as a conversion.
#define TEXFAB_BUILD_VERSION "0.0.0"
#endif

namespace texfab {
namespace {

// The program's own usage line, kept from its DOS days.
constexpr const char* kUsageLine = "TEXFAB [file.ext]\n";

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(16); }
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
    std::string text =
        "usage: texfab [FILE.R8]\n"
        "  the keyboard texture editor; FILE is a raw 256 x 256 R8 texture to open (a DOS path such\n"
        "  as C:\\TEX\\RUNWAY.R8 is mapped through the drive table). Compressed files open through\n"
        "  File, Open.\n" +
        make_positionals(app) + make_groups(app, mode);
    // Guarantees that the shell prompt starts on a new line.
    if (!text.ends_with('\n')) text += '\n';
    return text;
  }
};

}  // namespace

StartArguments ParseStartArguments(int argc, const char* const* argv) {
  StartArguments start;
  CLI::App app("the TEXFAB texture editor", "texfab");
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("-h,--help", "show this help and exit");
  bool version = false;
  std::string file;
  app.add_flag("--version", version, "print the version and exit");
  CLI::Option* fileOption = app.add_option("FILE", file, "the texture to open")->type_name("");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11's help request is itself a kind of ParseError, so its handler has to stand before the
    // general one.
    std::fputs(app.help().c_str(), stdout);
    start.status = 0;
    return start;
  } catch (const CLI::ParseError&) {
    // Words past the one file; one before any `--` that starts with '-' was meant as an option.
    const std::vector<std::string> extras = app.remaining();
    const auto end = std::find(extras.begin(), extras.end(), "--");
    // A lone "-" does not count as an option. `texfab -x` ends with status 2, `texfab A.R8 B.R8`
    // with status 1.
    const auto unknown = std::find_if(extras.begin(), end, [](const std::string& w) { return w.size() > 1 && w[0] == '-'; });
    const bool option = unknown != end;
    if (option) std::printf("texfab: unknown option %s\n", Printable(*unknown).c_str());
    std::fputs(kUsageLine, stdout);
    std::fflush(stdout);
    start.status = option ? 2 : 1;
    return start;
  }
  if (version) {
    // --version and a file: two arguments, as many as the program never took.
    if (fileOption->count() > 0) {
      std::fputs(kUsageLine, stdout);
    } else {
      std::printf("texfab " TEXFAB_BUILD_VERSION " (%s)\n", kAboutTitle);
    }
    std::fflush(stdout);
    start.status = fileOption->count() > 0 ? 1 : 0;
    return start;
  }
  // Copied only when given, so an absent file stays distinct from an empty name.
  if (fileOption->count() > 0) start.file = file;
  return start;
}

}  // namespace texfab
