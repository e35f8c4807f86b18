#include "texture/r8tool/output_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace texfab::r8tool {

namespace {

std::string Describe(const WriteOutcome& outcome) {
  if (outcome.status == WriteStatus::ShortWrite) return outcome.Message() + " (the previous file, if any, is unchanged)";
  return outcome.Message();
}

}  // namespace

std::string OutputBatch::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const std::lock_guard<std::mutex> hold(lock_);
  WriteOutcome outcome;
  if (mode_ == Mode::Single) {
    outcome = WriteFileSafely(target, bytes);
  } else {
    outcome = batch_.Stage(target, bytes);
    if (outcome.ok()) folders_.insert(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
  }
  return outcome.ok() ? std::string() : Describe(outcome);
}

std::vector<std::string> OutputBatch::Commit() {
  std::vector<std::string> failed;
  const std::lock_guard<std::mutex> hold(lock_);
  // One call per file system puts every staged file on disk, so that the writer's sync of each
  // file before its rename finds nothing left to wait for. Where this fails, or a link leads to
  // another file system, that per-file sync still does the work.
  std::set<dev_t> synced;
  for (const std::filesystem::path& folder : folders_) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !synced.insert(st.st_dev).second) continue;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    ::syncfs(fd);
    ::close(fd);
  }
  folders_.clear();
  for (const WriteOutcome& outcome : batch_.Commit()) {
    if (!outcome.ok()) failed.push_back(Describe(outcome));
  }
  return failed;
}

}  // namespace texfab::r8tool
