#pragma once
// texfab's command line: at most one argument, the texture to open, plus --help and --version
// (CLI11, with `--` before a file whose name starts with '-').
#include <optional>
#include <string>

namespace texfab {

// What the About box says of the program.
inline constexpr const char* kAboutTitle = "TEXFAB Version 0.91 (Beta)";

struct StartArguments {
  // Set when the command line was answered here: 0 after --help or --version (on standard
  // output), 1 after more than one file ("TEXFAB [file.ext]"), 2 after an unknown option.
  std::optional<int> status;
  std::optional<std::string> file;
};

StartArguments ParseStartArguments(int argc, const char* const* argv);

}  // namespace texfab
