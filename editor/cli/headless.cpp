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
#include "aircraft/errors.h"
#include "aircraft/open_save.h"
#include "editor/cli/console.h"
#include "editor/json/model_json.h"

namespace tavo32::cli {
namespace {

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
  json::Json line = {
      {"path", json::Text(file)},
      {"version", IsKnownVersion(code) ? json::Text(VersionName(code)) : json::Json()},
      {"versionCode", code},
      {"ok", result.ok()},
      {"error", result.error},
      {"kind", StageName(result.stage)},
      {"message", json::Text(OpenFailureText(result))},
      {"endedEarly", result.EndedEarly() ? json::Json{{"offset", result.fileLength}, {"layoutEnd", result.layoutEnd}}
                                         : json::Json()},
  };
  return json::Line(line);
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
      PutLine(stdout, file + ": " + version + ": " + (result.ok() ? std::string("OK") : OpenFailureText(result)));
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
    PutLine(stderr, in + ": " + OpenFailureText(opened));
    return 1;
  }
  DeriveEditorFields(model);  // what filling the editor's tabs makes of the model before a Save
  const SaveResult saved = StageAircraftFile(model, CheckWriteTarget(out), batch);
  if (!saved.ok) {
    PutLine(stderr, SaveFailureText(out, saved));
    return 1;
  }
  return 0;
}

// Every job is staged, then the batch is synced once and renamed into place, so N files cost one
// sync and one reading of each output folder.
int Resave(const std::vector<std::pair<std::string, std::string>>& jobs) {
  int status = 0;
  WriteBatch batch;
  for (const auto& [in, out] : jobs) {
    if (StageResave(in, out, batch) != 0) status = 1;
  }
  for (const WriteOutcome& written : batch.Commit()) {
    if (written.ok) continue;
    PutLine(stderr, WriteFailureMessage(written));  // it names the file
    status = 1;
  }
  return status;
}

}  // namespace

std::string DumpText(const std::string& file, bool& opened) {
  AircraftModel model;
  const OpenResult result = OpenAircraftFile(file, model);
  const json::Json dump = {
      {"File", json::Text(file)},
      {"VersionName", json::Text(VersionName(model.FileVersion))},
      {"Error", result.error},
      {"Message", json::Text(OpenFailureText(result))},
      {"Model", json::ModelJson(model)},
  };
  opened = result.ok();
  return json::Expanded(dump, 2) + "\n";
}

std::string SaveFailureText(const std::string& out, const SaveResult& saved) {
  return saved.error == kErrFileAccess ? saved.message : out + ": " + saved.message;
}

int CheckCommand(const command_line::CheckArgs& args) { return Check(args.files, args.json); }

int ResaveCommand(const command_line::ResaveArgs& args) {
  // `-d OUTDIR IN...`: each IN saved under its own name in OUTDIR; otherwise IN OUT pairs.
  std::vector<std::pair<std::string, std::string>> jobs;
  if (args.outDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*args.outDir, ec)) {
      PutLine(stderr, "tavo32 resave: " + *args.outDir + " is not a folder");
      return 1;
    }
    for (const std::string& in : args.files) {
      jobs.emplace_back(in, (std::filesystem::path(*args.outDir) / std::filesystem::path(in).filename()).string());
    }
  } else {
    for (std::size_t i = 0; i + 1 < args.files.size(); i += 2) jobs.emplace_back(args.files[i], args.files[i + 1]);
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

int DumpCommand(const command_line::DumpArgs& args) {
  bool opened = false;
  const std::string text = DumpText(args.file, opened);
  std::fputs(text.c_str(), stdout);
  return opened ? 0 : 1;
}

}  // namespace tavo32::cli
