#include "editor/cli/headless.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/cli/model_json.h"
#include "aircraft/open_save.h"

#ifndef TAVO32_VERSION
#define TAVO32_VERSION "0.0.0"
#endif

namespace tavo32::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: tavo32 [FILE.air]                 open the editor window (with FILE, open it)\n"
    "       tavo32 check FILE...              one line per file: name, version, OK or the open message\n"
    "       tavo32 resave IN OUT              open IN as the editor does and save it as OUT\n"
    "       tavo32 dump FILE                  print the whole aircraft model as JSON\n"
    "       tavo32 screenshot ...             render the window to an image (see --help of it)\n"
    "       tavo32 script ...                 run a script of window actions\n"
    "       tavo32 --help | --version\n"
    "\n"
    "check exits 0 when every file opens, 1 otherwise; resave and dump exit 1 when the file\n"
    "does not open (dump still prints the model as the failed read left it); 2 is a usage error.\n";

// The model changes that filling the editor makes before anyone can press Save: the flight
// model is derived (not for FSFS, which stores it) and non-FS6 files get flaps and spoilers.
void ApplyEditorFill(AircraftModel& model) {
  if (model.FileVersion != kVersionFsfs) model.DeriveFlightModel();
  if (model.FileVersion != kVersionFs6) {
    model.FlapFit = 1;
    model.SpoilerFit = 1;
  }
}

int Usage() {
  std::fputs(kUsage.data(), stderr);
  return 2;
}

void PutLine(std::FILE* to, const std::string& text) {
  std::fputs(text.c_str(), to);
  std::fputc('\n', to);
}

int Check(const std::vector<std::string>& files) {
  int status = 0;
  for (const std::string& file : files) {
    AircraftModel model;
    const OpenResult result = OpenAircraftFile(file, model);
    const std::string version =
        result.stage == OpenStage::FileAccess ? VersionName(kVersionUnsupported) : VersionName(model.FileVersion);
    PutLine(stdout, file + ": " + version + ": " + (result.ok() ? std::string("OK") : result.message));
    if (!result.ok()) status = 1;
  }
  return status;
}

int Resave(const std::string& in, const std::string& out) {
  AircraftModel model;
  const OpenResult opened = OpenAircraftFile(in, model);
  if (!opened.ok()) {
    PutLine(stderr, in + ": " + opened.message);
    return 1;
  }
  ApplyEditorFill(model);
  const SaveResult saved = SaveAircraftFile(model, out);
  if (!saved.ok) {
    PutLine(stderr, out + ": " + saved.message);
    return 1;
  }
  return 0;
}

int Dump(const std::string& file) {
  AircraftModel model;
  const OpenResult result = OpenAircraftFile(file, model);
  std::string json = "{\n";
  json += "  \"File\": " + JsonString(file) + ",\n";
  json += "  \"VersionName\": " + JsonString(VersionName(model.FileVersion)) + ",\n";
  json += "  \"Error\": " + std::to_string(result.error) + ",\n";
  json += "  \"Message\": " + JsonString(result.message) + ",\n";
  json += "  \"Model\": " + ModelToJson(model, "  ") + "\n}\n";
  std::fputs(json.c_str(), stdout);
  return result.ok() ? 0 : 1;
}

bool IsSubcommand(std::string_view arg) {
  return arg == "check" || arg == "resave" || arg == "dump" || arg == "screenshot" || arg == "script";
}

}  // namespace

std::optional<int> RunHeadlessCommand(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view command = argv[1];
  // The window's own command-line forms; other parts of the program handle them.
  if (command == "screenshot" || command == "script") return std::nullopt;
  if (argc == 2 && !command.starts_with('-') && !IsSubcommand(command)) return std::nullopt;

  const std::vector<std::string> rest(argv + 2, argv + argc);
  if (command == "--help" || command == "-h") {
    if (!rest.empty()) return Usage();
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (command == "--version") {
    if (!rest.empty()) return Usage();
    std::fputs("tavo32 " TAVO32_VERSION "\n", stdout);
    return 0;
  }
  if (command == "check" && !rest.empty()) return Check(rest);
  if (command == "resave" && rest.size() == 2) return Resave(rest[0], rest[1]);
  if (command == "dump" && rest.size() == 1) return Dump(rest[0]);
  return Usage();
}

}  // namespace tavo32::cli
