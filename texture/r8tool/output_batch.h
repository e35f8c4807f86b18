#pragma once
// Where r8tool's converted files go. Every target is written to a temporary file beside it and
// renamed over it, so it always holds either its old or its new content. A single file is synced
// on its own; a batch syncs all its files with one call before any of them is renamed into place.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace texfab::r8tool {

class OutputBatch {
 public:
  enum class Mode { Single, Batch };
  explicit OutputBatch(Mode mode) : mode_(mode) {}
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;
  ~OutputBatch();  // removes every file staged and not committed

  // Single: writes the target now. Batch: stages the bytes; the target changes at Commit. Safe to
  // call from several threads. Returns an empty string, or why the target cannot be written.
  std::string Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

  struct Failure {
    std::filesystem::path target;
    std::string reason;
  };
  // Syncs the staged files, renames each over its target and syncs each target folder once. A
  // target that fails keeps its old content; its temporary file is removed.
  std::vector<Failure> Commit();

 private:
  struct Staged {
    std::string temp;
    std::filesystem::path target;  // with links resolved
  };
  std::string Stage(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, bool sync);

  Mode mode_;
  std::mutex stagedLock_;
  std::vector<Staged> staged_;
};

}  // namespace texfab::r8tool
