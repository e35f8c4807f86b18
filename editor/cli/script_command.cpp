#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "editor/cli/console.h"
#include "editor/cli/headless.h"
#include "editor/script/script_runner.h"
#include "messages/message_boxes.h"

namespace tavo32::cli {

namespace {

// Reads the whole script, at most kLargestScript bytes; the error text, empty on success. Pipes
// are read as they come (a script may be given as one), devices too, up to the limit.
std::string ReadScript(const std::string& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::strerror(errno);
  std::error_code ec;
  // On Linux a folder can open as a stream and fail when read, so it gets its own test and a
  // clearer message.
  if (std::filesystem::is_directory(file, ec)) return "is a folder";
  text.clear();
  char chunk[65536];
  // The loop may run past the limit by up to one chunk. That surplus is what lets the size test
  // below tell a script of exactly the limit, which is accepted, from a larger one.
  while (in && text.size() <= script::kLargestScript) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end sets eofbit and failbit but not badbit, so bad() singles out a real read
  // error.
  if (in.bad()) return "read error";
  if (text.size() > script::kLargestScript) {
    return "larger than " + std::to_string(script::kLargestScript >> 20) + " MiB; a script holds one action per line";
  }
  return {};
}

}  // namespace

int ScriptCommand(const command_line::ScriptArgs& args) {
  const std::string* file = &args.file;
  const toolkit::Locale& locale = args.locale;
  std::string text;
  if (const std::string error = ReadScript(*file, text); !error.empty()) {
    PutLine(stderr, "tavo32 script: " + *file + ": " + error);
    return 2;
  }
  std::istringstream in(std::move(text));
  script::ScriptRunner runner(locale, messages::SupportAddressFromSettings());
  // 1 when a line was an error or a Save or Print wrote nothing that it should have.
  const int errors = runner.Run(in, std::cout);
  return errors == 0 && runner.Editor().Files().State().FailedWrites == 0 ? 0 : 1;
}

}  // namespace tavo32::cli
