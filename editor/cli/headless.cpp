#include "editor/cli/headless.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <algorithm>
#include <set>
#include <utility>

#include "aircraft/derived_fields.h"
#include "aircraft/open_save.h"
#include "editor/cli/console.h"
#include "editor/cli/model_json.h"
#include "editor/cli/subcommands.h"

namespace tavo32::cli {
namespace {

// A usage error when an argument looks like an option: no subcommand here takes one, and a
// name such as "--help" must never be taken for a file.
std::optional<int> RefuseOptions(std::string_view command, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg.starts_with('-')) return UsageError(command, "unknown option " + arg);
  }
  return std::nullopt;
}

// The failure kinds of an open, as check --json names them.
const char* StageName(OpenStage stage) {
  switch (stage) {
    case OpenStage::Ok: return "ok";
    case OpenStage::FileAccess: return "file";
    case OpenStage::Version: return "version";
    case OpenStage::Header: return "header";
    case OpenStage::Record: return "record";
    case OpenStage::Panel: return "panel";
  }
  return "record";
}

std::string CheckJson(const std::string& file, const AircraftModel& model, const OpenResult& result) {
  const int code = result.stage == OpenStage::FileAccess ? kVersionUnsupported : model.FileVersion;
  std::string json = "{\"path\": " + JsonString(file);
  json += ", \"version\": " + (IsKnownVersion(code) ? JsonString(VersionName(code)) : std::string("null"));
  json += ", \"versionCode\": " + std::to_string(code);
  json += std::string(", \"ok\": ") + (result.ok() ? "true" : "false");
  json += ", \"error\": " + std::to_string(result.error);
  json += std::string(", \"kind\": \"") + StageName(result.stage) + "\"";
  json += ", \"message\": " + JsonString(result.message);
  json += ", \"endedEarly\": ";
  json += result.EndedEarly() ? "{\"offset\": " + std::to_string(result.fileLength) +
                                    ", \"layoutEnd\": " + std::to_string(result.layoutEnd) + "}"
                              : std::string("null");
  return json + "}";
}

int Check(const std::vector<std::string>& files, bool json) {
  int status = 0;
  for (const std::string& file : files) {
    AircraftModel model;
    const OpenResult result = OpenAircraftFile(file, model);
    if (json) {
      PutLine(stdout, CheckJson(file, model, result));
    } else {
      const std::string version =
          result.stage == OpenStage::FileAccess ? VersionName(kVersionUnsupported) : VersionName(model.FileVersion);
      PutLine(stdout, file + ": " + version + ": " + (result.ok() ? std::string("OK") : result.message));
      if (result.EndedEarly()) {
        PutLine(stderr, file + ": warning: " + EndedEarlyText(result) + "; the fields past the end were read as zero");
      }
    }
    if (!result.ok()) status = 1;
  }
  return status;
}

// Opens IN and stages it for OUT in `batch`; 1 (with its message) when either fails.
int StageResave(const std::string& in, const std::string& out, WriteBatch& batch) {
  AircraftModel model;
  const OpenResult opened = OpenAircraftFile(in, model);
  if (!opened.ok()) {
    PutLine(stderr, in + ": " + opened.message);
    return 1;
  }
  DeriveEditorFields(model);  // what filling the editor's tabs makes of the model before a Save
  const SaveResult saved = StageAircraftFile(model, CheckWriteTarget(out), batch);
  if (!saved.ok) {
    PutLine(stderr, out + ": " + saved.message);
    return 1;
  }
  return 0;
}

// Every job is staged, then the batch is synced once and renamed into place, so N files cost one
// sync and one reading of each output folder.
int Resave(const std::vector<std::pair<std::string, std::string>>& jobs) {
  int status = 0;
  WriteBatch batch;
  std::vector<std::string> stagedOutputs;
  for (const auto& [in, out] : jobs) {
    if (StageResave(in, out, batch) != 0) {
      status = 1;
    } else {
      stagedOutputs.push_back(out);
    }
  }
  const std::vector<WriteOutcome> written = batch.Commit();
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i].ok) continue;
    PutLine(stderr, stagedOutputs[i] + ": " + WriteFailureMessage(written[i]));
    status = 1;
  }
  return status;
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
  std::vector<std::string> files;
  bool json = false;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else {
      files.push_back(arg);
    }
  }
  if (auto refused = RefuseOptions("check", files)) return *refused;
  if (files.empty()) return UsageError("check", "no FILE");
  return Check(files, json);
}

int ResaveCommand(const std::vector<std::string>& args) {
  // `-d OUTDIR IN...`: each IN saved under its own name in OUTDIR; otherwise IN OUT pairs.
  std::vector<std::pair<std::string, std::string>> jobs;
  if (!args.empty() && args.front() == "-d") {
    if (args.size() < 3) return UsageError("resave", "-d needs OUTDIR and at least one IN");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (auto refused = RefuseOptions("resave", rest)) return *refused;
    std::error_code ec;
    if (!std::filesystem::is_directory(rest.front(), ec)) {
      PutLine(stderr, "tavo32 resave: " + rest.front() + " is not a folder");
      return 1;
    }
    for (std::size_t i = 1; i < rest.size(); ++i) {
      const std::filesystem::path in = rest[i];
      jobs.emplace_back(rest[i], (std::filesystem::path(rest.front()) / in.filename()).string());
    }
  } else {
    if (auto refused = RefuseOptions("resave", args)) return *refused;
    if (args.empty() || args.size() % 2 != 0) return UsageError("resave", "IN and OUT are needed, in pairs");
    for (std::size_t i = 0; i < args.size(); i += 2) jobs.emplace_back(args[i], args[i + 1]);
  }
  // Each output is written once: two inputs of the same name into one OUTDIR, or a pair list
  // naming an output twice, would silently lose a file.
  std::set<std::string> outputs;
  for (const auto& job : jobs) {
    if (!outputs.insert(std::filesystem::path(job.second).lexically_normal().string()).second) {
      PutLine(stderr, "tavo32 resave: " + job.second + " is the output of two inputs");
      return 2;
    }
  }
  return Resave(jobs);
}

int DumpCommand(const std::vector<std::string>& args) {
  if (auto refused = RefuseOptions("dump", args)) return *refused;
  if (args.size() != 1) return UsageError("dump", "one FILE is needed");
  return Dump(args[0]);
}

}  // namespace tavo32::cli
