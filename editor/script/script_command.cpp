/*
 * Runs the `script` command: it reads the arguments, loads the whole script into memory and passes
 * it as a stream to a ScriptRunner, which writes its results to stdout. Messages about the command
 * itself go to stderr, so stdout carries only the results or the help text. The status is 2 when
 * the script could not be started, 1 when at least one action failed and 0 otherwise.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "editor/cli/console_text.h"
#include "editor/script/script_runner.h"
#include "report/message_boxes.h"

namespace tavo32::script {
namespace {

constexpr const char* kUsage =
    "usage: tavo32 script [--locale NAME] FILE\n"
    "  Runs the editor without a window on the actions in FILE, one per line,\n"
    "  and prints one JSON object per action. NAME: en (default), de, system.\n";

// Takes short names, full names and names with a region, so "de_AT" gives German; a name such as
// "fr" gives nullopt.
std::optional<toolkit::Locale> LocaleNamed(std::string_view name) {
  if (name == "en" || name.starts_with("en_") || name == "english") return toolkit::Locale::English();
  if (name == "de" || name.starts_with("de_") || name == "german") return toolkit::Locale::German();
  if (name == "system") return toolkit::Locale::FromEnvironment();
  return std::nullopt;
}

// Reads the whole script, at most kLargestScript bytes; the error text, empty on success. Pipes
// are read as they come (a script may be given as one), devices too, up to the limit.
std::string ReadScript(const std::string& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::strerror(errno);
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems, so it is asked separately.
  if (std::filesystem::is_directory(file, ec)) return "is a folder";
  text.clear();
  char chunk[65536];
  // The last read usually comes up short and ends the loop, so gcount says how much to append. The
  // size may pass the limit by up to one chunk, which is how a script that is too large is
  // noticed.
  while (in && text.size() <= kLargestScript) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return "read error";
  if (text.size() > kLargestScript) {
    return "larger than " + std::to_string(kLargestScript >> 20) + " MiB; a script holds one action per line";
  }
  return {};
}

}  // namespace

int RunScriptCommand(int argc, char** argv) {
  toolkit::Locale locale = toolkit::Locale::English();
  std::optional<std::string> file;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--locale" && i + 1 < argc) {
      const auto named = LocaleNamed(argv[++i]);
      if (!named) {
        std::cerr << "tavo32 script: unknown locale " << cli::Printable(argv[i]) << "\n" << kUsage;
        return 2;
      }
      locale = *named;
      continue;
    }
    // Also catches `--locale` without a name after it and a second file.
    if (file || arg.starts_with("--")) {
      std::cerr << kUsage;
      return 2;
    }
    file = std::string(arg);
  }
  if (!file) {
    std::cerr << kUsage;
    return 2;
  }
  std::string text;
  if (const std::string error = ReadScript(*file, text); !error.empty()) {
    std::cerr << "tavo32 script: " << cli::Printable(*file) << ": " << error << "\n";
    return 2;
  }
  std::istringstream in(std::move(text));
  ScriptRunner runner(locale, report::SupportAddressFromSettings());
  return runner.Run(in, std::cout) == 0 ? 0 : 1;
}

}  // namespace tavo32::script
