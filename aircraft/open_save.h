#pragma once
// The open and save pipelines without any window: through the version table (aircraft/versions.h)
// to the reader or writer, the messages the user sees, and writing through a temporary file in
// the target folder.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "aircraft/bytes.h"
#include "aircraft/model.h"
#include "fileio/file_writer.h"

namespace tavo32 {

enum class OpenStage {
  Ok,
  FileAccess,  // the file could not be read; the model is untouched
  Version,     // 999
  Header,      // 97, 98, 99
  Record,      // a reader's number
  Panel,       // PanelCode (FSFS: FlightModel) outside its valid set; the model is fully read
};

struct OpenResult {
  OpenStage stage = OpenStage::Ok;
  int error = 0;        // 0 on success; the error number otherwise (the panel value for Panel)
  std::string message;  // the text the error box shows, without its support instruction
  std::string reason;   // FileAccess: the system's reason alone ("No such file or directory")
  // How far the reader's layout ran and how long the file is. The readers take bytes past the
  // end as zeros, so an open succeeds on a cut-short file; EndedEarly() tells that it was one.
  std::int64_t layoutEnd = 0;
  std::int64_t fileLength = 0;
  bool ok() const { return stage == OpenStage::Ok; }
  bool EndedEarly() const { return layoutEnd > fileLength; }
};

// The message for a line that starts with the file's name: `message`, but a file that could not be
// read gives the reason without naming the file once more.
std::string OpenFailureText(const OpenResult& result);

// "ended early at offset N of M": the file's length and where its layout ends.
std::string EndedEarlyText(const OpenResult& result);

// Opens an in-memory file image into `model` as the Open command does, short of filling the
// editor: clears EditingEnabled, sets FileVersion, ClearForOpen, the section table for the
// FS5 family, the version's reader, the panel check. Does not set EditingEnabled.
OpenResult OpenAircraft(std::span<const std::uint8_t> file, AircraftModel& model);
// The same from a path; a file that cannot be read leaves the model untouched.
OpenResult OpenAircraftFile(const std::filesystem::path& path, AircraftModel& model);

// Files larger than this are no aircraft file of any version; they are refused unread.
inline constexpr std::uintmax_t kLargestAircraftFile = 1u << 20;

// Reads a whole file; false with `error` set when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, Bytes& out, std::string& error);

struct SaveResult {
  bool ok = false;
  int error = 0;        // kErrInternalSave, kErrFileAccess
  std::string message;  // why nothing was written
  std::vector<std::string> unfitFields;
};

// What a writer may choose for itself. Save scrambles an FSFS file with new seeds; a file made
// from a text description (`tavo32 load`) keeps the seeds it names, so that it repeats byte for byte.
struct BuildOptions {
  bool keepFsfsSeeds = false;
};

// Builds the file image of model.FileVersion as Save does (the FS5 writer takes `fileTitle`
// for AirFileName, the FSFS writer draws new seeds). Refuses (nothing built, model unchanged)
// when FileVersion is no known version (error 997) or a value does not fit its field (the
// version's fit check names them: a 32-bit value that the FS5 format stores in 16 bits, ...).
SaveResult BuildAircraftFile(AircraftModel& model, const std::string& fileTitle, Bytes& out,
                             BuildOptions options = {});

// BuildAircraftFile, then writes the image with WriteFileSafely (file_writer.h): a failure never
// leaves a half-written or missing file, a target that is no regular file (or link to one) or is
// read-only is refused, and a link is written through. The file title is the name part of `path`.
SaveResult SaveAircraftFile(AircraftModel& model, const std::filesystem::path& path, BuildOptions options = {});
// The same for a target already checked (the check Save makes before its overwrite question).
SaveResult SaveAircraftFile(AircraftModel& model, const WriteTarget& target, BuildOptions options = {});
// The same, staged into `batch` (resave's batches): the file is in place only once the batch
// commits; `model` takes what the file holds as soon as it is staged.
SaveResult StageAircraftFile(AircraftModel& model, const WriteTarget& target, WriteBatch& batch,
                             BuildOptions options = {});

// "The AIR file could not be written: PATH is a FIFO."
std::string WriteFailureMessage(const WriteOutcome& outcome);

// The message texts of the open command.
std::string UnsupportedVersionMessage();
std::string HeaderMessage(int error);
std::string RecordMessage(int error);
std::string PanelMessage(int value);

}  // namespace tavo32
