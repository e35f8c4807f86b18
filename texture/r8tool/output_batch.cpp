#include "texture/r8tool/output_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include "texture/r8tool/input_file.h"

namespace texfab::r8tool {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

OutputBatch::~OutputBatch() {
  for (const Staged& s : staged_) ::unlink(s.temp.c_str());
}

std::string OutputBatch::Write(const fs::path& target, std::span<const std::uint8_t> bytes) {
  std::string why = Stage(target, bytes, mode_ == Mode::Single);
  if (!why.empty() || mode_ == Mode::Batch) return why;
  std::vector<Failure> failed = Commit();
  return failed.empty() ? std::string() : failed.front().reason;
}

std::string OutputBatch::Stage(const fs::path& target, std::span<const std::uint8_t> bytes, bool sync) {
  fs::path resolved = target;
  struct stat st {};
  bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    // A link is written through: the file it names is replaced, the link stays.
    std::error_code ec;
    resolved = fs::weakly_canonical(target, ec);
    if (ec) return "cannot follow the link: " + ec.message();
    exists = ::stat(resolved.c_str(), &st) == 0;
    if (!exists) return "is a link to nothing";
  }
  if (exists && S_ISDIR(st.st_mode)) return "is a folder";
  if (exists && !S_ISREG(st.st_mode)) return "is not a regular file";
  if (exists && (st.st_mode & 0222) == 0) return "is read-only";
  static const mode_t newFileMode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  const mode_t mode = exists ? (st.st_mode & 07777) : newFileMode;

  std::string temp = (FolderOf(resolved) / ("." + resolved.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create: " + SystemReason(errno);
  std::string why;
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || (sync && ::fsync(fd) != 0 && errno != EINVAL)) {
    why = "cannot write: " + SystemReason(errno);
  }
  if (::close(fd) != 0 && why.empty()) why = "cannot write: " + SystemReason(errno);
  if (!why.empty()) {
    ::unlink(temp.c_str());
    return why + " (the previous file, if any, is unchanged)";
  }
  const std::lock_guard<std::mutex> hold(stagedLock_);
  staged_.push_back({std::move(temp), std::move(resolved)});
  return {};
}

std::vector<OutputBatch::Failure> OutputBatch::Commit() {
  std::vector<Failure> failed;
  if (staged_.empty()) return failed;
  if (mode_ == Mode::Batch) {
    // One call per file system writes every staged file to disk (links may lead elsewhere).
    std::set<fs::path> stagedFolders;
    for (const Staged& s : staged_) stagedFolders.insert(FolderOf(s.target));
    std::set<dev_t> synced;
    std::string reason;
    for (const fs::path& folder : stagedFolders) {
      struct stat st {};
      if (::stat(folder.c_str(), &st) == 0 && synced.count(st.st_dev) != 0) continue;
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0 || ::syncfs(fd) != 0) reason = "cannot sync: " + SystemReason(errno);
      if (fd >= 0) ::close(fd);
      if (!reason.empty()) break;
      synced.insert(st.st_dev);
    }
    if (!reason.empty()) {
      for (const Staged& s : staged_) failed.push_back({s.target, reason});
      for (const Staged& s : staged_) ::unlink(s.temp.c_str());
      staged_.clear();
      return failed;
    }
  }
  std::set<fs::path> folders;
  for (const Staged& s : staged_) {
    if (::rename(s.temp.c_str(), s.target.c_str()) != 0) {
      failed.push_back({s.target, "cannot replace: " + SystemReason(errno)});
      ::unlink(s.temp.c_str());
    } else {
      folders.insert(FolderOf(s.target));
    }
  }
  staged_.clear();
  for (const fs::path& folder : folders) SyncFolder(folder);
  return failed;
}

}  // namespace texfab::r8tool
