#include "texture/r8tool/output_batch.h"

namespace texfab::r8tool {

namespace {

std::string Describe(const WriteOutcome& outcome) {
  if (outcome.status == WriteStatus::ShortWrite) return outcome.Message() + " (the previous file, if any, is unchanged)";
  return outcome.Message();
}

}  // namespace

WriteBatch& OutputBatch::ThreadBatch() {
  const std::lock_guard<std::mutex> hold(batchesLock_);
  std::unique_ptr<WriteBatch>& batch = batches_[std::this_thread::get_id()];
  if (!batch) batch = std::make_unique<WriteBatch>();
  return *batch;
}

std::string OutputBatch::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const WriteOutcome outcome = mode_ == Mode::Single ? WriteFileSafely(target, bytes) : ThreadBatch().Stage(target, bytes);
  return outcome.ok() ? std::string() : Describe(outcome);
}

std::vector<std::string> OutputBatch::Commit() {
  std::vector<std::string> failed;
  const std::lock_guard<std::mutex> hold(batchesLock_);
  for (auto& [thread, batch] : batches_) {
    for (const WriteOutcome& outcome : batch->Commit()) {
      if (!outcome.ok()) failed.push_back(Describe(outcome));
    }
  }
  batches_.clear();
  return failed;
}

}  // namespace texfab::r8tool
