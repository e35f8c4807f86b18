#include "editor/cli/headless.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/open_save.h"
#include "editor/cli/console.h"
#include "editor/cli/model_json.h"
#include "editor/cli/subcommands.h"

namespace tavo32::cli {
namespace {

// The model changes that filling the editor makes before anyone can press Save: the flight
// model is derived (not for FSFS, which stores it) and non-FS6 files get flaps and spoilers.
void ApplyEditorFill(AircraftModel& model) {
  if (!IsFsfsVersion(model.FileVersion)) model.DeriveFlightModel();
  if (!HasFs6Records(model.FileVersion)) {
    model.FlapFit = 1;
    model.SpoilerFit = 1;
  }
}

// A usage error when an argument looks like an option: no subcommand here takes one, and a
// name such as "--help" must never be taken for a file.
std::optional<int> RefuseOptions(std::string_view command, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg.starts_with('-')) return UsageError(command, "unknown option " + arg);
  }
  return std::nullopt;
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

}  // namespace

int CheckCommand(const std::vector<std::string>& args) {
  if (auto refused = RefuseOptions("check", args)) return *refused;
  if (args.empty()) return UsageError("check", "no FILE");
  return Check(args);
}

int ResaveCommand(const std::vector<std::string>& args) {
  if (auto refused = RefuseOptions("resave", args)) return *refused;
  if (args.size() != 2) return UsageError("resave", "IN and OUT are needed");
  return Resave(args[0], args[1]);
}

int DumpCommand(const std::vector<std::string>& args) {
  if (auto refused = RefuseOptions("dump", args)) return *refused;
  if (args.size() != 1) return UsageError("dump", "one FILE is needed");
  return Dump(args[0]);
}

}  // namespace tavo32::cli
