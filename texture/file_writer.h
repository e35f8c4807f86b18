#pragma once
// The one way TEXFAB and r8tool write a file.
//
// Target rule: a target that exists must be a regular file or a link to one (links are written
// through); folders, FIFOs, devices, sockets, dangling links and link loops are refused with a
// message naming them. A file without any write bit is read-only for everyone, root included.
//
// A write stages the new bytes in a temporary file beside the target (".NAME.PID-N.tmp", or
// ".START~HASH.PID-N.tmp" where that would pass the folder's longest name: texture/temp_files.h), syncs
// it, makes the backup (a hard link to the old file, or a copy where links fail), renames the
// temporary file over the target and syncs the folder. The target name therefore always holds a
// complete file, the old one or the new one. Leftover temporary files of the same target whose
// process is gone are removed by the next write; each folder is read for them once per process.
//
// Several files can be written as one batch: every file is staged first, then Commit syncs them,
// renames each over its target and syncs each folder once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace texfab {

enum class WriteStatus {
  Ok,
  CannotCreate,  // refused, or the file could not be created or put in place
  ShortWrite,    // the bytes could not all be written or synced
};

struct WriteOutcome {
  WriteStatus status = WriteStatus::Ok;
  int error = 0;       // the system's error number (0 when ok, or for a refused kind of file)
  std::string path;    // the file the failure concerns: target, backup or folder
  std::string reason;  // "is a FIFO", "is read-only", "No space left on device", ...
  bool ok() const { return status == WriteStatus::Ok; }
  // "PATH is a FIFO", "PATH: No space left on device", for console messages.
  std::string Message() const;
};

struct WriteOptions {
  // Where the old file is kept before it is replaced; empty for none. When the target exists, an
  // existing backup must pass the target rule too; the save stops when it does not.
  std::filesystem::path backup;
};

// Where a target's old file is kept: RUNWAY.R8 as RUNWAY.BAK, every other name with ".BAK"
// appended (RUNWAY.BMP.BAK, RUNWAY.MSK.BAK), so no two targets share a backup; where that name
// would pass the folder's longest name, the start of it with a hash of the whole ("START~HASH.BAK").
std::filesystem::path BackupNameOf(const std::filesystem::path& target);

// The target rule alone (target, its folder, and the backup when given), without writing, for
// commands that refuse before they ask anything.
WriteOutcome CheckWriteTarget(const std::filesystem::path& target, const WriteOptions& options = {});

class WriteBatch {
 public:
  WriteBatch() = default;
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  ~WriteBatch();  // removes the temporary files of writes that were not committed

  // Checks the target and writes the bytes to a new temporary file beside it; nothing is synced,
  // backed up or renamed yet. On failure nothing is staged for this target. Several threads may
  // stage into one batch at once.
  WriteOutcome Stage(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                     const WriteOptions& options = {});
  // Syncs every staged file (a batch: each file system once), then makes each backup and renames
  // each file over its target, then syncs each folder once. One outcome per staged write, in the order of Stage; a failed one leaves its
  // target (and backup) as they were. The batch is empty afterwards.
  std::vector<WriteOutcome> Commit();
  // Drops every staged write and removes its temporary file.
  void Abandon();
  std::size_t Size() {
    const std::lock_guard<std::mutex> hold(lock_);
    return staged_.size();
  }

 private:
  struct Staged {
    std::filesystem::path target;  // resolved: links followed
    std::filesystem::path temp;
    std::filesystem::path backup;  // resolved; empty for none
    std::string shownPath;         // the target as the caller named it, for messages
  };
  std::vector<Staged> staged_;
  std::mutex lock_;  // guards the record above
};


// What a caller's own result codes say for each write status.
template <typename Result>
struct WriteResults {
  Result ok;
  Result cannotCreate;
  Result shortWrite;
};

// The outcome of a write in a caller's result codes; `detail`, when given, receives the outcome.
template <typename Result>
Result ResultOfWrite(const WriteOutcome& outcome, const WriteResults<Result>& results,
                     WriteOutcome* detail = nullptr) {
  if (detail != nullptr) *detail = outcome;
  switch (outcome.status) {
    case WriteStatus::Ok: return results.ok;
    case WriteStatus::CannotCreate: return results.cannotCreate;
    case WriteStatus::ShortWrite: break;
  }
  return results.shortWrite;
}

// One file: Stage and Commit in a batch of one.
WriteOutcome WriteFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                             const WriteOptions& options = {});

// A write past the file-size limit raises SIGXFSZ, which ends the process by default. Every
// program that writes through this module ignores it at start, so the write fails with EFBIG
// and is reported like any other failure.
void IgnoreFileSizeSignal();

// Test hook: the next temporary-file write stops halfway and fails with `error` (a full disk
// where no small file system can be mounted). 0 clears it.
void InjectWriteFailureForTesting(int error);

}  // namespace texfab
