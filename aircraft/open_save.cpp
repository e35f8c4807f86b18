/*
 * Turns the bytes of an aircraft file into a model and a model back into bytes, with the reader,
 * writer and checks picked from the version table by FileVersion. Opening goes through version
 * detection, the section table where the family has one, the record reader and the panel check,
 * and the first step that fails decides the stage and message. Saving checks that the values fit,
 * builds the image in memory and hands it to a WriteBatch. The save functions work on copies of
 * the model, so the caller's model changes only after success.
 */
#include "aircraft/open_save.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <new>

#include "aircraft/errors.h"
#include "fileio/file_writer.h"
#include "aircraft/fsfs.h"
#include "aircraft/identify.h"
#include "aircraft/versions.h"

namespace tavo32 {
namespace {

OpenResult Fail(OpenStage stage, int error, std::string message) {
  OpenResult result;
  result.stage = stage;
  result.error = error;
  result.message = std::move(message);
  return result;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

std::string UnsupportedVersionMessage() {
  return "Error 999. The AIR file is an unsupported version.  Try another file.";
}
std::string HeaderMessage(int error) {
  return "Error " + std::to_string(error) + ". There was a problem reading the AIR file header.";
}
std::string RecordMessage(int error) {
  return "Record Error #" + std::to_string(error) + ". There was a problem reading the AIR file you selected.";
}
std::string PanelMessage(int value) {
  return "Data Error: Panel Code  " + std::to_string(value) +
         "  is invalid.  It may have been modified by a panel management utility.";
}

std::string OpenFailureText(const OpenResult& result) {
  if (result.stage == OpenStage::FileAccess) return "The AIR file could not be opened: " + result.reason;
  return result.message;
}

// A 1000-byte file whose layout runs to 1200 gives "ended early at offset 1000 of 1200".
std::string EndedEarlyText(const OpenResult& result) {
  return "ended early at offset " + std::to_string(result.fileLength) + " of " + std::to_string(result.layoutEnd);
}

namespace {

// The order matters: the version is looked up before ClearForOpen, so an unsupported file changes
// just EditingEnabled and FileVersion here and leaves the other fields of the earlier aircraft in
// place.
OpenResult ReadAircraft(const ByteReader& in, AircraftModel& model) {
  model.EditingEnabled = false;
  model.FileVersion = DetectVersion(in.data());
  const FileVersionInfo* version = FindFileVersion(model.FileVersion);
  if (version == nullptr) return Fail(OpenStage::Version, kErrUnsupportedVersion, UnsupportedVersionMessage());
  model.ClearForOpen();
  // This branch also covers FSFS, which belongs to the family although its hasSections is false;
  // FS6 goes straight to its reader.
  if (version->fs5Family) {
    if (const int err = ReadSectionTable(in, model)) return Fail(OpenStage::Header, err, HeaderMessage(err));
  }
  if (const int err = version->read(in, model)) {
    // A reader may reject the version itself; mapping that to the Version stage gives the user the
    // same message as a failed lookup.
    if (err == kErrUnsupportedVersion) return Fail(OpenStage::Version, err, UnsupportedVersionMessage());
    return Fail(OpenStage::Record, err, RecordMessage(err));
  }
  int value = 0;
  // The rejected value doubles as the error number, so a panel code of 55 gives error 55. A code
  // of 0 is rejected with error 0, which is why success must be judged by the stage and not by the
  // error.
  if (!version->panelValid(model, value)) return Fail(OpenStage::Panel, value, PanelMessage(value));
  return {};
}

}  // namespace

OpenResult OpenAircraft(std::span<const std::uint8_t> file, AircraftModel& model) {
  const ByteReader in(file);
  OpenResult result = ReadAircraft(in, model);
  // Both lengths are filled in for failed opens too, and Reach is asked after the reader has run,
  // since it tells how far the layout went.
  result.fileLength = in.size();
  result.layoutEnd = in.Reach();
  return result;
}

// Every error set here has the form "PATH: reason", which OpenAircraftFile relies on when it cuts
// the path off.
bool ReadWholeFile(const std::filesystem::path& path, Bytes& out, std::string& error) {
  namespace fs = std::filesystem;
  // Aircraft files are a few kilobytes (FS5 sections sit at 16-bit offsets); anything far
  // larger is not one, and is refused before a byte of it is read.
  constexpr std::uintmax_t kLargestFile = kLargestAircraftFile;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return false;
  }
  if (fs::is_directory(status)) {
    error = path.string() + ": is a folder";
    return false;
  }
  // Pipes and devices are turned away before the stream is opened, because opening a FIFO can
  // block until something writes to it.
  if (!fs::is_regular_file(status)) {
    error = path.string() + ": is not a regular file";
    return false;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  // Exactly 1048576 bytes is still accepted. When file_size fails it returns the largest value,
  // which also exceeds the limit, so the message is chosen by testing ec.
  if (ec || size > kLargestFile) {
    error = path.string() + (ec ? ": " + ec.message() : std::string(": too large for an aircraft file"));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  try {
    out.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    error = path.string() + ": not enough memory to read it";
    return false;
  }
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken gives a short count and is refused; an empty file
  // passes with zero bytes.
  if (in.gcount() != static_cast<std::streamsize>(size)) {
    error = path.string() + ": read error";
    return false;
  }
  return true;
}

OpenResult OpenAircraftFile(const std::filesystem::path& path, AircraftModel& model) {
  Bytes bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) {
    // The message keeps the path, while the reason drops it and the two characters ": ". For path
    // "a.air" and error "a.air: is a folder", the cut at 7 leaves "is a folder"; the min keeps
    // substr from throwing on a shorter text.
    OpenResult failed = Fail(OpenStage::FileAccess, kErrFileAccess, "The AIR file could not be opened: " + error);
    // ReadWholeFile's error is "PATH: reason".
    failed.reason = error.substr(std::min(error.size(), path.string().size() + 2));
    return failed;
  }
  return OpenAircraft(bytes, model);
}

SaveResult BuildAircraftFile(AircraftModel& model, const std::string& fileTitle, Bytes& out, BuildOptions options) {
  SaveResult result;
  // A model whose FileVersion is no known version has no writer: it is refused, never
  // written in some other version's layout.
  const FileVersionInfo* version = FindFileVersion(model.FileVersion);
  if (version == nullptr) {
    result.error = kErrInternalSave;
    result.message = "Error 997. There was an internal error in Tavo !!  File could not be saved.";
    return result;
  }
  result.unfitFields = version->unfitFields(model);
  if (!result.unfitFields.empty()) {
    result.error = kErrInternalSave;
    result.message = "File could not be saved: these values do not fit their fields in a " +
                     std::string(version->name) + " file: " + JoinNames(result.unfitFields) + ".";
    return result;
  }
  // The option has an effect just for the FSFS version; any other version goes through its table
  // writer.
  if (options.keepFsfsSeeds && version->fsfsTemplate) {
    const std::int32_t seeds[] = {model.FsfsSeed1, model.FsfsSeed2};
    int drawn = 0;
    // The seeds were copied before the writer starts, and successive draws give FsfsSeed1,
    // FsfsSeed2, then FsfsSeed1 again.
    out = WriteFsfs(model, [&seeds, &drawn] { return seeds[drawn++ % 2]; });
  } else {
    out = version->write(model, fileTitle);
  }
  result.ok = true;
  return result;
}

std::string WriteFailureMessage(const WriteOutcome& outcome) {
  return "The AIR file could not be written: " + outcome.Message() + ".";
}

SaveResult SaveAircraftFile(AircraftModel& model, const std::filesystem::path& path, BuildOptions options) {
  return SaveAircraftFile(model, CheckWriteTarget(path), options);
}

namespace {

// The result of a save whose file could not be written (or its target may not be).
SaveResult NotWritten(const WriteOutcome& outcome) {
  SaveResult failed;
  failed.error = kErrFileAccess;
  failed.message = WriteFailureMessage(outcome);
  return failed;
}

}  // namespace

SaveResult SaveAircraftFile(AircraftModel& model, const WriteTarget& target, BuildOptions options) {
  WriteBatch batch;
  // StageAircraftFile updates the model it is given before anything is committed, so it gets a
  // copy here and the caller's model is replaced after the commit succeeds.
  AircraftModel staged = model;
  const SaveResult result = StageAircraftFile(staged, target, batch, options);
  if (!result.ok) return result;
  // The batch holds this one file, so front() is its outcome.
  if (const WriteOutcome written = batch.Commit().front(); !written.ok) return NotWritten(written);
  model = std::move(staged);
  return result;
}

SaveResult StageAircraftFile(AircraftModel& model, const WriteTarget& target, WriteBatch& batch,
                             BuildOptions options) {
  if (!target.ok()) return NotWritten(target.outcome);
  // Build on a copy so that a failed write leaves the model exactly as it was.
  AircraftModel staged = model;
  Bytes bytes;
  const SaveResult result = BuildAircraftFile(staged, target.named.filename().string(), bytes, options);
  if (!result.ok) return result;
  if (const WriteOutcome written = batch.Stage(target, bytes); !written.ok) return NotWritten(written);
  // This happens on staging, not on commit: a caller with its own batch must keep the old model if
  // it needs it after a failed commit.
  model = std::move(staged);
  return result;
}

}  // namespace tavo32
