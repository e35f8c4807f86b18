#include "texture/file_writer.h"

#include "texture/temp_files.h"
#include "texture/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

namespace texfab {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

std::atomic<int> injectedWriteError{0};

WriteOutcome Failure(WriteStatus status, const std::string& path, int error, std::string reason = {}) {
  WriteOutcome out;
  out.status = status;
  out.error = error;
  out.path = path;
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

// The file a target name stands for after following links, and what is there.
struct Resolved {
  fs::path path;
  bool exists = false;
  struct stat st {};
};

// Applies the target rule to `named`; on success `out` tells the file to write.
std::optional<WriteOutcome> Resolve(const fs::path& named, Resolved& out) {
  const std::string shown = named.string();
  if (shown.empty() || shown.find('\0') != std::string::npos) {
    return Failure(WriteStatus::CannotCreate, shown, EINVAL, "is not a valid file name");
  }
  out = Resolved{};
  out.path = named;
  struct stat link {};
  if (::lstat(named.c_str(), &link) != 0) {
    if (errno != ENOENT) return Failure(WriteStatus::CannotCreate, shown, errno);
    return std::nullopt;  // a new file
  }
  if (S_ISLNK(link.st_mode)) {
    char* real = ::realpath(named.c_str(), nullptr);
    if (real == nullptr) {
      const int error = errno;
      if (error == ENOENT) return Failure(WriteStatus::CannotCreate, shown, error, "is a link to nothing");
      if (error == ELOOP) return Failure(WriteStatus::CannotCreate, shown, error, "is a link loop");
      return Failure(WriteStatus::CannotCreate, shown, error);
    }
    out.path = real;
    std::free(real);
    if (::stat(out.path.c_str(), &link) != 0) return Failure(WriteStatus::CannotCreate, shown, errno);
  }
  if (!S_ISREG(link.st_mode)) return Failure(WriteStatus::CannotCreate, shown, 0, KindOf(link.st_mode));
  out.exists = true;
  out.st = link;
  // No write bit at all is the read-only mark; root would otherwise pass every check below.
  if ((link.st_mode & kAnyWrite) == 0) return Failure(WriteStatus::CannotCreate, shown, EACCES, "is read-only");
  // Ask the system too (permissions, read-only mounts). Non-blocking, although only regular files
  // get here, in case the name was swapped for a FIFO meanwhile.
  const int fd = ::open(out.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(WriteStatus::CannotCreate, shown, errno);
  struct stat opened {};
  const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  ::close(fd);
  if (!same) return Failure(WriteStatus::CannotCreate, shown, 0, KindOf(opened.st_mode));
  return std::nullopt;
}

// The folder that receives the temporary file must take new files.
std::optional<WriteOutcome> CheckFolder(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Failure(WriteStatus::CannotCreate, folder.string(), errno);
  if (!S_ISDIR(st.st_mode)) return Failure(WriteStatus::CannotCreate, folder.string(), ENOTDIR);
  if ((st.st_mode & kAnyWrite) == 0) {
    return Failure(WriteStatus::CannotCreate, folder.string(), EACCES, "is a read-only folder");
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return Failure(WriteStatus::CannotCreate, folder.string(), errno);
  return std::nullopt;
}

struct Checked {
  Resolved target;
  Resolved backup;
};

std::optional<WriteOutcome> CheckAll(const fs::path& target, const WriteOptions& options, Checked& out) {
  if (auto refused = Resolve(target, out.target)) return refused;
  if (auto refused = CheckFolder(out.target.path)) return refused;
  // A backup is made only of a file that exists; a new file needs none.
  if (!options.backup.empty() && out.target.exists) {
    if (auto refused = Resolve(options.backup, out.backup)) return refused;
    if (auto refused = CheckFolder(out.backup.path)) return refused;
  }
  return std::nullopt;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  if (const int injected = injectedWriteError.exchange(0); injected != 0) {
    const std::size_t half = size / 2;
    while (done < half) {
      const ssize_t n = ::write(fd, data + done, half - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    errno = injected;
    return false;
  }
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t NewFileMode(const Resolved& target) {
  if (target.exists) return target.st.st_mode & 07777;
  // umask can only be read by setting it; do that once, before any writer thread runs, since a
  // file created by another thread meanwhile would get no mask at all.
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

// Writes `bytes` to a new file `temp` with the mode (and, where allowed, the owner) the target has.
std::optional<WriteOutcome> WriteTemp(const fs::path& temp, const Resolved& target, std::span<const std::uint8_t> bytes,
                                      const std::string& shown) {
  UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return Failure(WriteStatus::CannotCreate, shown, errno);
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return Failure(WriteStatus::ShortWrite, shown, error);
  };
  if (target.exists) {
    // Keeps a file saved by root owned by its user; fails harmlessly for everyone else.
    if (target.st.st_uid != ::geteuid() || target.st.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd.get(), target.st.st_uid, target.st.st_gid);
    }
  }
  if (::fchmod(fd.get(), NewFileMode(target)) != 0) return fail(errno);
  if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return fail(errno);
  if (fd.Close() != 0) return fail(errno);
  return std::nullopt;
}

bool SyncPath(const fs::path& path, int flags) {
  UniqueFd fd(::open(path.c_str(), flags | O_CLOEXEC));
  if (fd.get() < 0) return false;
  // Some file systems cannot sync (EINVAL); there is nothing more to do for them.
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

// Copies the old file into `into` (a new file), for backups where hard links are not possible.
bool CopyFile(const fs::path& from, const fs::path& into, mode_t mode) {
  UniqueFd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.get() < 0) return false;
  UniqueFd out(::open(into.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.get() < 0) return false;
  if (::fchmod(out.get(), mode) != 0) return false;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (!WriteAll(out.get(), buffer, static_cast<std::size_t>(n))) return false;
  }
  if (::fsync(out.get()) != 0 && errno != EINVAL) return false;
  return out.Close() == 0;
}

// Puts the old target under the backup name; the target itself is not touched.
std::optional<WriteOutcome> MakeBackup(const fs::path& target, const fs::path& backup, const std::string& shown) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;  // nothing to keep
  // A file that is its own backup name (Save of NAME.BAK) keeps no other copy.
  struct stat old {};
  if (::stat(backup.c_str(), &old) == 0 && old.st_dev == st.st_dev && old.st_ino == st.st_ino) return std::nullopt;
  const fs::path temp = temp_files::NewTempName(backup);
  if (::link(target.c_str(), temp.c_str()) != 0 && !CopyFile(target, temp, st.st_mode & 07777)) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failure(WriteStatus::CannotCreate, shown, error);
  }
  if (::rename(temp.c_str(), backup.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failure(WriteStatus::CannotCreate, shown, error);
  }
  // When the backup already was this very file (another writer just kept it), rename does nothing
  // and leaves the temporary link behind.
  ::unlink(temp.c_str());
  return std::nullopt;
}

}  // namespace

fs::path BackupNameOf(const fs::path& target) {
  const std::string name = target.filename().string();
  const std::string extension = target.extension().string();
  const bool texture = extension.size() == 3 && (extension[1] == 'r' || extension[1] == 'R') && extension[2] == '8';
  const std::string stem = texture ? name.substr(0, name.size() - 3) : name;
  const auto room = static_cast<std::size_t>(temp_files::NameMaxOf(FolderOf(target))) - 4;
  // The short form hashes the whole name, so two long names that share their start keep apart.
  const std::string kept = stem.size() <= room ? stem : temp_files::FittedName(name, room);
  return target.parent_path() / (kept + ".BAK");
}

std::string WriteOutcome::Message() const { return path + (reason.starts_with("is ") ? " " : ": ") + reason; }

WriteOutcome CheckWriteTarget(const fs::path& target, const WriteOptions& options) {
  Checked checked;
  if (auto refused = CheckAll(target, options, checked)) return *refused;
  return {};
}

WriteBatch::~WriteBatch() { Abandon(); }

WriteOutcome WriteBatch::Stage(const fs::path& target, std::span<const std::uint8_t> bytes, const WriteOptions& options) {
  Checked checked;
  if (auto refused = CheckAll(target, options, checked)) return *refused;
  Staged staged;
  staged.target = checked.target.path;
  staged.temp = temp_files::NewTempName(checked.target.path);
  staged.backup = options.backup.empty() ? fs::path() : checked.backup.path;
  staged.shownPath = target.string();
  if (auto failed = WriteTemp(staged.temp, checked.target, bytes, staged.shownPath)) return *failed;
  // The file work above runs in parallel for threads sharing a batch; only the records need a lock.
  const std::lock_guard<std::mutex> hold(lock_);
  staged_.push_back(std::move(staged));
  return {};
}

std::vector<WriteOutcome> WriteBatch::Commit() {
  const std::lock_guard<std::mutex> hold(lock_);
  std::vector<WriteOutcome> outcomes(staged_.size());
  std::vector<std::vector<std::string>> foldersOf(staged_.size());
  std::set<std::string> folders;
  // Every new file is on disk before the first rename: a single write syncs its file, a batch
  // syncs each file system once (and each file of one that cannot).
  std::set<dev_t> synced;
  if (staged_.size() > 1) {
    for (const Staged& s : staged_) {
      struct stat st {};
      if (::stat(s.temp.c_str(), &st) != 0 || synced.count(st.st_dev) != 0) continue;
      UniqueFd fd(::open(s.temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
      if (fd.get() >= 0 && ::syncfs(fd.get()) == 0) synced.insert(st.st_dev);
    }
  }
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    struct stat st {};
    const bool onSyncedDevice = ::stat(s.temp.c_str(), &st) == 0 && synced.count(st.st_dev) != 0;
    if (!onSyncedDevice && !SyncPath(s.temp, O_RDONLY | O_NOFOLLOW)) {
      outcomes[i] = Failure(WriteStatus::ShortWrite, s.shownPath, errno);
      ::unlink(s.temp.c_str());
    }
  }
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    if (!outcomes[i].ok()) continue;
    if (!s.backup.empty()) {
      if (auto failed = MakeBackup(s.target, s.backup, s.backup.string())) {
        outcomes[i] = *failed;
        ::unlink(s.temp.c_str());
        continue;
      }
      temp_files::RemoveLeftoverTemps(s.backup);
      foldersOf[i].push_back(FolderOf(s.backup).string());
    }
    if (::rename(s.temp.c_str(), s.target.c_str()) != 0) {
      outcomes[i] = Failure(WriteStatus::CannotCreate, s.shownPath, errno);
      ::unlink(s.temp.c_str());
      continue;
    }
    temp_files::RemoveLeftoverTemps(s.target);
    foldersOf[i].push_back(FolderOf(s.target).string());
    folders.insert(foldersOf[i].begin(), foldersOf[i].end());
  }
  staged_.clear();
  // The renames survive a power loss only once their folders are on disk too.
  for (const std::string& folder : folders) {
    if (SyncPath(folder, O_RDONLY | O_DIRECTORY)) continue;
    const int error = errno;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      for (const std::string& used : foldersOf[i]) {
        if (used == folder && outcomes[i].ok()) outcomes[i] = Failure(WriteStatus::ShortWrite, folder, error);
      }
    }
  }
  return outcomes;
}

void WriteBatch::Abandon() {
  const std::lock_guard<std::mutex> hold(lock_);
  for (const Staged& s : staged_) ::unlink(s.temp.c_str());
  staged_.clear();
}

WriteOutcome WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes, const WriteOptions& options) {
  WriteBatch batch;
  if (WriteOutcome staged = batch.Stage(target, bytes, options); !staged.ok()) return staged;
  return batch.Commit().front();
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void InjectWriteFailureForTesting(int error) { injectedWriteError.store(error); }

}  // namespace texfab
