// `tavo32 load MODEL.json OUT.air`: the aircraft a `tavo32 dump` describes, written as Save writes.
// Nothing is written unless every value fits; what the version's file cannot carry is named.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/open_save.h"
#include "editor/cli/console.h"
#include "editor/cli/headless.h"
#include "editor/json/json_reader.h"
#include "editor/json/model_from_json.h"

namespace tavo32::cli {
namespace {

// A dump of the largest aircraft file is about 5 MiB; nothing of this size is a dump.
constexpr std::size_t kLargestModelText = 32u << 20;

bool ReadStream(std::FILE* in, std::string& text, std::string& error) {
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    text.append(buffer, n);
    if (text.size() > kLargestModelText) {
      error = "too large for an aircraft model (more than 32 MiB)";
      return false;
    }
  }
  if (std::ferror(in)) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// The text of MODEL.json ("-": standard input); only a regular file is opened, so a FIFO or a
// device is never waited on.
bool ReadModelText(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") return ReadStream(stdin, text, error);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "is a folder";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file";
    return false;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  const bool read = ReadStream(in, text, error);
  std::fclose(in);
  return read;
}

// The writers take the flight model as derived from the panel code (FSFS files store their own):
// it decides which records an FS6 file holds.
void DeriveFlightModel(AircraftModel& model) {
  if (!IsFsfsVersion(model.FileVersion)) model.DeriveFlightModel();
}

// The fields whose value a file of the model's version does not give back: written with the
// version's writer and read again, they differ from what the writer was given.
std::vector<std::string> FieldsNotCarried(const AircraftModel& written, AircraftModel again) {
  DeriveFlightModel(again);
  const json::Json before = json::ModelJson(written);
  const json::Json after = json::ModelJson(again);
  std::vector<std::string> names;
  for (const auto& [name, value] : before.items()) {
    if (after[name] != value) names.push_back(name);
  }
  return names;
}

// The value the fit check names as "Field" or "Field[i]", as a message quotes it.
std::string UnfitValue(const json::Json& model, const std::string& field) {
  const std::size_t bracket = field.find('[');
  const auto member = model.find(field.substr(0, bracket));
  if (member == model.end()) return "the value";
  if (bracket == std::string::npos) return json::Quoted(*member);
  std::size_t index = 0;
  for (std::size_t i = bracket + 1; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    index = index * 10 + static_cast<std::size_t>(field[i] - '0');
  }
  return member->is_array() && index < member->size() ? json::Quoted((*member)[index]) : "the value";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

int LoadCommand(const command_line::LoadArgs& args) {
  const std::string& source = args.json == "-" ? std::string("standard input") : args.json;
  std::string text, error;
  if (!ReadModelText(args.json, text, error)) {
    PutLine(stderr, source + ": " + error);
    return 1;
  }
  json::ParsedJson parsed = json::ParseJson(text, json::kDumpNesting);
  AircraftModel model;
  if (!parsed.ok || !json::ModelFromDump(parsed.value, model, error)) {
    PutLine(stderr, source + ": " + (parsed.ok ? error : parsed.error));
    return 1;
  }
  const FileVersionInfo* version = FindFileVersion(model.FileVersion);

  DeriveFlightModel(model);
  // Built once here to judge it; the save below builds the same bytes (the seeds are kept).
  const BuildOptions options{.keepFsfsSeeds = true};
  AircraftModel written = model;
  Bytes file;
  const std::string title = std::filesystem::path(args.out).filename().string();
  if (const SaveResult built = BuildAircraftFile(written, title, file, options); !built.ok) {
    for (const std::string& field : built.unfitFields) {
      PutLine(stderr, source + ": $.Model." + field + ": " + UnfitValue(parsed.value["Model"], field) +
                          " does not fit its field in an " + std::string(version->name) + " file");
    }
    if (built.unfitFields.empty()) PutLine(stderr, source + ": " + built.message);
    return 1;
  }
  AircraftModel reopened;
  if (const OpenResult opened = OpenAircraft(file, reopened); !opened.ok()) {
    PutLine(stderr, source + ": the aircraft would not open again: " + opened.message);
    return 1;
  }
  if (const auto ignored = FieldsNotCarried(written, reopened); !ignored.empty()) {
    PutLine(stderr, source + ": warning: an " + std::string(version->name) +
                        " file does not carry these fields; their values were ignored: " + Joined(ignored));
  }
  const SaveResult saved = SaveAircraftFile(model, args.out, options);
  if (!saved.ok) {
    PutLine(stderr, SaveFailureText(args.out, saved));
    return 1;
  }
  return 0;
}

}  // namespace tavo32::cli
