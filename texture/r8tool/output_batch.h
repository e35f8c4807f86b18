#pragma once
// Where r8tool's converted files go, through the texture library's safe writer: every target is
// written to a temporary file beside it and renamed over it, so it always holds either its old or
// its new content. A single file is synced and renamed at once; a batch stages every file first,
// syncs them all with one call per file system and then has the writer rename them.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "texture/file_writer.h"

namespace texfab::r8tool {

class OutputBatch {
 public:
  enum class Mode { Single, Batch };
  explicit OutputBatch(Mode mode) : mode_(mode) {}
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;
  ~OutputBatch() = default;  // the writer removes every file staged and not committed

  // Single: writes the target now. Batch: stages the bytes; the target changes at Commit. Safe to
  // call from several threads. Returns an empty string, or the message why
  // the target cannot be written.
  std::string Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

  // Syncs the staged files, renames each over its target and syncs each target folder. A target
  // that fails keeps its old content; returns a message for each.
  std::vector<std::string> Commit();

 private:
  Mode mode_;
  WriteBatch batch_;
};

}  // namespace texfab::r8tool
