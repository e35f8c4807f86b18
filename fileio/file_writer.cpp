#include "fileio/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace tavo32 {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr std::string_view kTempSuffix = ".tmp";

std::atomic<int> injectedWriteError{0};
std::atomic<unsigned> tempCounter{0};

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

struct Target {
  fs::path path;  // links followed
  bool exists = false;
  struct stat st {};
};

std::optional<WriteOutcome> Resolve(const fs::path& named, Target& out) {
  const std::string shown = named.string();
  if (shown.empty() || shown.find('\0') != std::string::npos) return Failure(shown, EINVAL, "is not a valid file name");
  out = Target{};
  out.path = named;
  struct stat st {};
  if (::lstat(named.c_str(), &st) != 0) {
    if (errno != ENOENT) return Failure(shown, errno);
    return std::nullopt;  // a new file
  }
  if (S_ISLNK(st.st_mode)) {
    char* real = ::realpath(named.c_str(), nullptr);
    if (real == nullptr) {
      const int error = errno;
      if (error == ENOENT) return Failure(shown, error, "is a link to nothing");
      if (error == ELOOP) return Failure(shown, error, "is a link loop");
      return Failure(shown, error);
    }
    out.path = real;
    std::free(real);
    if (::stat(out.path.c_str(), &st) != 0) return Failure(shown, errno);
  }
  if (!S_ISREG(st.st_mode)) return Failure(shown, 0, KindOf(st.st_mode));
  out.exists = true;
  out.st = st;
  // No write bit at all is the read-only mark; root would otherwise pass the checks below.
  if ((st.st_mode & kAnyWrite) == 0) return Failure(shown, EACCES, "is read-only");
  // Ask the system too (permissions, read-only mounts), non-blocking in case the name was
  // swapped for a FIFO meanwhile.
  const int fd = ::open(out.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(shown, errno);
  struct stat opened {};
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  ::close(fd);
  if (!regular) return Failure(shown, 0, KindOf(opened.st_mode));
  return std::nullopt;
}

std::optional<WriteOutcome> CheckFolder(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Failure(folder.string(), errno);
  if (!S_ISDIR(st.st_mode)) return Failure(folder.string(), ENOTDIR);
  if ((st.st_mode & kAnyWrite) == 0) return Failure(folder.string(), EACCES, "is a read-only folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return Failure(folder.string(), errno);
  return std::nullopt;
}

std::optional<WriteOutcome> Check(const fs::path& named, Target& target) {
  if (auto refused = Resolve(named, target)) return refused;
  return CheckFolder(target.path);
}

std::string TempPrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

fs::path NewTempName(const fs::path& file) {
  return FolderOf(file) / (TempPrefix(file) + std::to_string(::getpid()) + "-" +
                           std::to_string(tempCounter.fetch_add(1) + 1) + std::string(kTempSuffix));
}

// The process id in a temporary name of the file with `prefix`, or 0 when the name is not one.
pid_t TempOwner(std::string_view entry, std::string_view prefix) {
  if (entry.size() <= prefix.size() + kTempSuffix.size() || !entry.starts_with(prefix) || !entry.ends_with(kTempSuffix)) {
    return 0;
  }
  const std::string_view middle = entry.substr(prefix.size(), entry.size() - prefix.size() - kTempSuffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size() || dash > 9) return 0;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    if (i != dash && (middle[i] < '0' || middle[i] > '9')) return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
}

void RemoveStaleTemps(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  const std::string prefix = TempPrefix(file);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TempOwner(entry->d_name, prefix);
    if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) ::unlink((folder / name).c_str());
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  std::size_t end = bytes.size();
  const int injected = injectedWriteError.exchange(0);
  if (injected != 0) end /= 2;
  while (done < end) {
    const ssize_t n = ::write(fd, bytes.data() + done, end - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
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

mode_t NewFileMode(const Target& target) {
  if (target.exists) return target.st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool SyncFolder(const fs::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

}  // namespace

WriteOutcome CheckWriteTarget(const fs::path& target) {
  Target resolved;
  if (auto refused = Check(target, resolved)) return *refused;
  return {};
}

WriteOutcome WriteFileSafely(const fs::path& named, std::span<const std::uint8_t> bytes) {
  Target target;
  if (auto refused = Check(named, target)) return *refused;
  const std::string shown = named.string();
  RemoveStaleTemps(target.path);
  const fs::path temp = NewTempName(target.path);
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return Failure(shown, errno);
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return Failure(shown, error);
  };
  if (target.exists && (target.st.st_uid != ::geteuid() || target.st.st_gid != ::getegid())) {
    // Keeps a file saved by root owned by its user; fails harmlessly for everyone else.
    [[maybe_unused]] const int ignored = ::fchown(fd.get(), target.st.st_uid, target.st.st_gid);
  }
  if (::fchmod(fd.get(), NewFileMode(target)) != 0) return fail(errno);
  if (!WriteAll(fd.get(), bytes)) return fail(errno);
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return fail(errno);
  if (fd.Close() != 0) return fail(errno);
  if (::rename(temp.c_str(), target.path.c_str()) != 0) return fail(errno);
  // The rename survives a power loss only once the folder is on disk too.
  if (!SyncFolder(FolderOf(target.path))) return Failure(FolderOf(target.path).string(), errno);
  return {};
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void InjectWriteFailureForTesting(int error) { injectedWriteError.store(error); }

}  // namespace tavo32
