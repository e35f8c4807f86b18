#pragma once
// The one way Tavo32 writes a file (Save, resave, and the report to come).
//
// Target rule: a target that exists must be a regular file or a link to one (links are written
// through); folders, FIFOs, devices, sockets, dangling links and link loops are refused with a
// message naming them. A file without any write bit is read-only for everyone, root included.
//
// The new bytes go to a temporary file beside the target (".NAME.PID-N.tmp"), which is synced and
// renamed over the target; then the folder is synced. The target name always holds a complete
// file, the old one or the new one. Leftover temporary files of the same target whose process is
// gone are removed by the next write.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tavo32 {

struct WriteOutcome {
  bool ok = true;
  int error = 0;       // the system's error number (0 when ok, or for a refused kind of file)
  std::string path;    // the file the failure concerns: the target or its folder
  std::string reason;  // "is a FIFO", "is read-only", "No space left on device", ...
  // "PATH is a folder", "PATH: No space left on device".
  std::string Message() const { return path + (reason.starts_with("is ") ? " " : ": ") + reason; }
};

// The target rule alone (the target and its folder), without writing: Save refuses with it before
// it asks whether to overwrite.
WriteOutcome CheckWriteTarget(const std::filesystem::path& target);

// Writes the whole file through a synced temporary file and a rename.
WriteOutcome WriteFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// A write past the file-size limit raises SIGXFSZ, which ends the process by default; Tavo32
// ignores it at start, so the write fails with EFBIG and is reported like any other failure.
void IgnoreFileSizeSignal();

// Test hook: the next temporary-file write stops halfway and fails with `error` (a full disk where
// no small file system can be mounted). 0 clears it.
void InjectWriteFailureForTesting(int error);

}  // namespace tavo32
