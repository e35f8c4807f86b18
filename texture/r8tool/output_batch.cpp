#include "texture/r8tool/output_batch.h"

namespace texfab::r8tool {

namespace {

std::string Describe(const WriteOutcome& outcome) {
  if (outcome.status == WriteStatus::ShortWrite) return outcome.Message() + " (the previous file, if any, is unchanged)";
  return outcome.Message();
}

}  // namespace

std::string OutputBatch::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const WriteOutcome outcome = mode_ == Mode::Single ? WriteFileSafely(target, bytes) : batch_.Stage(target, bytes);
  return outcome.ok() ? std::string() : Describe(outcome);
}

std::vector<std::string> OutputBatch::Commit() {
  // The writer syncs every staged file (once per file system) before it renames any.
  std::vector<std::string> failed;
  for (const WriteOutcome& outcome : batch_.Commit()) {
    if (!outcome.ok()) failed.push_back(Describe(outcome));
  }
  return failed;
}

}  // namespace texfab::r8tool
