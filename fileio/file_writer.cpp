/*
 * Replaces files by writing the new content to a temporary file and renaming it over the target,
 * so the old content stays whole until the new one is complete. CheckWriteTarget follows links and
 * refuses unsuitable targets, WriteBatch::Stage writes the temporary files, and Commit syncs them,
 * renames them and syncs their folders. The batch owns its temporary files until Commit and
 * removes them if it is destroyed first. WriteFileSafely runs the whole path for one file.
 */
#include "fileio/file_writer.h"

#include "fileio/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace tavo32 {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Process-wide and used up by the next WriteAll, whichever batch that belongs to; 0 means no
// failure is pending.
std::atomic<int> injectedWriteError{0};

// Owns one descriptor. Close exists beside the destructor because closing can report a late write
// error; it sets fd_ to -1 so the destructor does not close the number again.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

WriteOutcome Failure(const std::string& path, int error, std::string reason = {}) {
  WriteOutcome out;
  out.ok = false;
  out.error = error;
  out.path = path;
  // An error of 0 without a reason borrows the text of EIO, while out.error stays 0.
  out.reason = reason.empty() ? std::string(std::strerror(error != 0 ? error : EIO)) : std::move(reason);
  return out;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode)) return "is a character device";
  if (S_ISBLK(mode)) return "is a block device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Applies the target rule to the named file; fills in what the writer needs.
std::optional<WriteOutcome> Resolve(WriteTarget& out) {
  const std::string shown = out.named.string();
  // The system calls below stop at a NUL, so a name containing one would act on a different,
  // shorter path.
  if (shown.empty() || shown.find('\0') != std::string::npos) return Failure(shown, EINVAL, "is not a valid file name");
  out.resolved = out.named;
  struct stat st {};
  if (::lstat(out.named.c_str(), &st) != 0) {
    // A missing parent folder gives ENOENT too. It passes here as a new file and is reported by
    // CheckFolder.
    if (errno != ENOENT) return Failure(shown, errno);
    return std::nullopt;  // a new file
  }
  // Renaming onto a link would replace the link itself, so the real path becomes the target.
  if (S_ISLNK(st.st_mode)) {
    char* real = ::realpath(out.named.c_str(), nullptr);
    if (real == nullptr) {
      const int error = errno;
      if (error == ENOENT) return Failure(shown, error, "is a link to nothing");
      if (error == ELOOP) return Failure(shown, error, "is a link loop");
      return Failure(shown, error);
    }
    out.resolved = real;
    std::free(real);
    // Until here st describes the link; the kind, mode and owner recorded below must be those of
    // the real file.
    if (::stat(out.resolved.c_str(), &st) != 0) return Failure(shown, errno);
  }
  if (!S_ISREG(st.st_mode)) return Failure(shown, 0, KindOf(st.st_mode));
  out.exists = true;
  out.mode = st.st_mode & 07777;
  out.uid = st.st_uid;
  out.gid = st.st_gid;
  // No write bit at all is the read-only mark; root would otherwise pass the checks below.
  if ((st.st_mode & kAnyWrite) == 0) return Failure(shown, EACCES, "is read-only");
  // Ask the system too (permissions, read-only mounts), non-blocking in case the name was
  // swapped for a FIFO meanwhile.
  const int fd = ::open(out.resolved.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(shown, errno);
  struct stat opened {};
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  ::close(fd);
  if (!regular) return Failure(shown, 0, KindOf(opened.st_mode));
  return std::nullopt;
}

// The temporary file and the rename both change the folder's entries, so the folder must be
// writable and searchable even when the file itself is.
std::optional<WriteOutcome> CheckFolder(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Failure(folder.string(), errno);
  if (!S_ISDIR(st.st_mode)) return Failure(folder.string(), ENOTDIR);
  if ((st.st_mode & kAnyWrite) == 0) return Failure(folder.string(), EACCES, "is a read-only folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return Failure(folder.string(), errno);
  return std::nullopt;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  std::size_t end = bytes.size();
  const int injected = injectedWriteError.exchange(0);
  // An injected failure leaves a partial file: of 100 bytes, 50 are written before the error is
  // returned.
  if (injected != 0) end /= 2;
  while (done < end) {
    const ssize_t n = ::write(fd, bytes.data() + done, end - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // A write of 0 bytes sets no errno, yet callers read it after a false result.
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (injected != 0) {
    errno = injected;
    return false;
  }
  return true;
}

mode_t NewFileMode(const WriteTarget& target) {
  if (target.exists) return target.mode;
  // umask can only be read by setting it; read it once, before any writer thread runs.
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  // A umask of 022 gives a new file mode 0644.
  return 0666 & ~mask;
}

bool SyncPath(const fs::path& path, int flags) {
  Fd fd(::open(path.c_str(), flags | O_CLOEXEC));
  if (fd.get() < 0) return false;
  // Some file systems cannot sync (EINVAL); there is nothing more to do for them.
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

}  // namespace

// The folder checked is that of the resolved path, since for a link the rename happens there.
WriteTarget CheckWriteTarget(const fs::path& target) {
  WriteTarget checked;
  checked.named = target;
  if (auto refused = Resolve(checked)) {
    checked.outcome = *refused;
  } else if (auto folder = CheckFolder(checked.resolved)) {
    checked.outcome = *folder;
  }
  return checked;
}

WriteBatch::~WriteBatch() {
  for (const Staged& s : staged_) ::unlink(s.temp.c_str());
}

WriteOutcome WriteBatch::Stage(const WriteTarget& target, std::span<const std::uint8_t> bytes) {
  if (!target.ok()) return target.outcome;
  const std::string shown = target.named.string();
  const fs::path temp = fileio::NewTempName(target.resolved);
  // O_EXCL refuses a name that already exists, and mode 0600 keeps the content private until the
  // final mode is set.
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return Failure(shown, errno);
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return Failure(shown, error);
  };
  if (target.exists && (target.uid != ::geteuid() || target.gid != ::getegid())) {
    // Keeps a file saved by root owned by its user; fails harmlessly for everyone else.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), target.uid, target.gid);
  }
  // Comes after fchown because a change of owner can clear the setuid and setgid bits.
  if (::fchmod(fd.get(), NewFileMode(target)) != 0) return fail(errno);
  if (!WriteAll(fd.get(), bytes)) return fail(errno);
  if (fd.Close() != 0) return fail(errno);
  staged_.push_back({target.resolved, temp, shown});
  return {};
}

std::vector<WriteOutcome> WriteBatch::Commit() {
  std::vector<WriteOutcome> outcomes(staged_.size());
  // Every new file is on disk before the first rename: a single write syncs its file, a batch
  // syncs each file system once (and each file of one that cannot).
  std::set<dev_t> synced;
  if (staged_.size() > 1) {
    for (const Staged& s : staged_) {
      struct stat st {};
      if (::stat(s.temp.c_str(), &st) != 0 || synced.count(st.st_dev) != 0) continue;
      Fd fd(::open(s.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
      // Three files on one device need one syncfs. If it fails, the device stays out of the set
      // and the loop below syncs its files singly.
      if (fd.get() >= 0 && ::syncfs(fd.get()) == 0) synced.insert(st.st_dev);
    }
  }
  std::map<std::string, std::vector<std::size_t>> byFolder;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    struct stat st {};
    const bool onSyncedDevice = ::stat(s.temp.c_str(), &st) == 0 && synced.count(st.st_dev) != 0;
    if (!onSyncedDevice && !SyncPath(s.temp, O_RDONLY | O_NOFOLLOW)) {
      // A failure stops neither the remaining files nor undoes earlier renames, so callers must
      // look at each outcome; they keep the order of staging.
      outcomes[i] = Failure(s.shown, errno);
      ::unlink(s.temp.c_str());
      continue;
    }
    if (::rename(s.temp.c_str(), s.target.c_str()) != 0) {
      outcomes[i] = Failure(s.shown, errno);
      ::unlink(s.temp.c_str());
      continue;
    }
    fileio::RemoveLeftoverTemps(s.target);
    byFolder[FolderOf(s.target).string()].push_back(i);
  }
  // Every temporary file has been renamed or removed by now, so the destructor must have nothing
  // left to unlink.
  staged_.clear();
  // The renames survive a power loss only once their folders are on disk too.
  for (const auto& [folder, written] : byFolder) {
    if (SyncPath(folder, O_RDONLY | O_DIRECTORY)) continue;
    const int error = errno;
    // The new content is already in place here; the failure says that the rename may not outlast a
    // power loss, and it names the folder.
    for (const std::size_t i : written) outcomes[i] = Failure(folder, error);
  }
  return outcomes;
}

WriteOutcome WriteFileSafely(const WriteTarget& target, std::span<const std::uint8_t> bytes) {
  WriteBatch batch;
  if (WriteOutcome staged = batch.Stage(target, bytes); !staged.ok) return staged;
  // Staging succeeded, so there is exactly one outcome to take.
  return batch.Commit().front();
}

WriteOutcome WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes) {
  return WriteFileSafely(CheckWriteTarget(target), bytes);
}

// By default this signal ends the process when a write exceeds the file size limit. Ignored, the
// write fails with EFBIG and WriteAll returns false.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void InjectWriteFailureForTesting(int error) { injectedWriteError.store(error); }

}  // namespace tavo32
