#pragma once
// The one way Tavo32 writes a file (Save, resave, Print, the configuration file, screenshots and
// table plots).
//
// Target rule: a target that exists must be a regular file or a link to one (links are written
// through); folders, FIFOs, devices, sockets, dangling links and link loops are refused with a
// message naming them. A file without any write bit is read-only for everyone, root included.
//
// The new bytes go to a temporary file beside the target (temp_files.h), which is synced and
// renamed over the target; then the folder is synced. The target name always holds a complete
// file, the old one or the new one. Leftover temporary files whose process is gone are removed
// when the same target is written again.
//
// The target is checked once: CheckWriteTarget gives a WriteTarget that the caller may show a
// question for and then hands to the writer.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tavo32 {

struct WriteOutcome {
  bool ok = true;
  int error = 0;       // the system's error number (0 when ok, or for a refused kind of file)
  std::string path;    // the file the failure concerns: the target or its folder
  std::string reason;  // "is a FIFO", "is read-only", "No space left on device", ...
  // "PATH is a folder", "PATH: No space left on device".
  std::string Message() const { return path + (reason.starts_with("is ") ? " " : ": ") + reason; }
};

// A target after the target rule: `outcome` says whether it may be written, the rest is what the
// writer needs (the file links lead to, and the mode and owner a replaced file keeps).
struct WriteTarget {
  WriteOutcome outcome;
  std::filesystem::path named;     // as the caller gave it, for messages
  std::filesystem::path resolved;  // links followed
  bool exists = false;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  bool ok() const { return outcome.ok; }
};

// The target rule (the target and its folder), without writing: Save and Print refuse with it
// before they ask whether to overwrite, then hand the result to the writer.
WriteTarget CheckWriteTarget(const std::filesystem::path& target);

// Writes the whole file through a synced temporary file and a rename.
WriteOutcome WriteFileSafely(const WriteTarget& target, std::span<const std::uint8_t> bytes);
WriteOutcome WriteFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Several files as one batch: each is staged (checked and written to its temporary file), then
// Commit syncs them all (each file system once), renames each over its target and syncs each
// folder once.
class WriteBatch {
 public:
  WriteBatch() = default;
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  ~WriteBatch();  // removes the temporary files of writes that were not committed

  // On failure nothing is staged for this target.
  WriteOutcome Stage(const WriteTarget& target, std::span<const std::uint8_t> bytes);
  // One outcome per staged write, in the order of Stage; a failed one leaves its target as it
  // was. The batch is empty afterwards.
  std::vector<WriteOutcome> Commit();
  std::size_t Size() const { return staged_.size(); }

 private:
  struct Staged {
    std::filesystem::path target;  // resolved
    std::filesystem::path temp;
    std::string shown;
  };
  std::vector<Staged> staged_;
};

// A write past the file-size limit raises SIGXFSZ, which ends the process by default; Tavo32
// ignores it at start, so the write fails with EFBIG and is reported like any other failure.
void IgnoreFileSizeSignal();

// Test hook: the next temporary-file write stops halfway and fails with `error` (a full disk where
// no small file system can be mounted). 0 clears it.
void InjectWriteFailureForTesting(int error);

}  // namespace tavo32
