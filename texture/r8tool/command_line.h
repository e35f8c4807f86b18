#pragma once
// r8tool's command line on CLI11: `info FILE...` and `convert [options] IN OUT | -d DIR --to T IN...`,
// with GNU conventions (`--`, `--opt=value`, -h/--help on every subcommand) and usage errors with
// status 2.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace texfab::r8tool {

struct InfoOptions {
  std::vector<std::string> files;
};

struct ConvertOptions {
  bool map = false;
  bool dither = false;
  bool report = false;
  std::string classes;  // empty: every index
  std::string threads;  // empty: as many as helps
  std::string basic;
  std::string scenery;
  std::string outDir;
  std::string to;
  std::vector<std::string> paths;
};

using Request = std::variant<InfoOptions, ConvertOptions>;

struct ParsedCommandLine {
  // Set when the parser answered the command line itself: 0 after --help (on standard output),
  // 2 after a usage error (its message and the usage on standard error).
  std::optional<int> status;
  Request request;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text: what `r8tool --help` prints.
const char* UsageText();

}  // namespace texfab::r8tool
