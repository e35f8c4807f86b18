#include "texture/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace texfab {

namespace {

// Closes a descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads up to size bytes; returns the count, or -1 on an error.
long ReadFully(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd, into + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

bool WriteFully(int fd, const std::uint8_t* from, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, from + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t NewFileMode(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  // Non-blocking, so that a pipe or terminal given as a file ends the read instead of waiting for
  // a writer; regular files are not affected.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return result;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return result;
  result.status = ReadStatus::ReadError;
  // Read one byte past the limit to learn whether the file is longer.
  std::size_t want = limit + 1;
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) < want) {
    want = static_cast<std::size_t>(st.st_size) + 1;
  }
  result.bytes.resize(want);
  long got = ReadFully(fd.get(), result.bytes.data(), want);
  if (got < 0) {
    result.bytes.clear();
    return result;
  }
  std::size_t count = static_cast<std::size_t>(got);
  result.longer = count > limit;
  if (count > limit) count = limit;
  result.bytes.resize(count);
  result.status = ReadStatus::Ok;
  return result;
}

WriteStatus WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(target, ec)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const auto type = std::filesystem::status(target, ec).type();
  if (type == std::filesystem::file_type::directory) return WriteStatus::CannotCreate;
  // A device or pipe is written in place: there is no file to keep and nothing to rename over.
  if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
    Fd fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.get() < 0) return WriteStatus::CannotCreate;
    return WriteFully(fd.get(), bytes.data(), bytes.size()) ? WriteStatus::Ok : WriteStatus::ShortWrite;
  }
  // Replacing by rename would get past a file the user made read-only; refuse it as opening would.
  if (type == std::filesystem::file_type::regular && ::access(target.c_str(), W_OK) != 0) {
    return WriteStatus::CannotCreate;
  }
  std::filesystem::path folder = target.parent_path();
  std::string tmpl = (folder.empty() ? std::filesystem::path(".") : folder) /
                     ("." + target.filename().string() + ".XXXXXX");
  Fd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
  if (fd.get() < 0) return WriteStatus::CannotCreate;
  const std::string tempPath = tmpl;
  auto fail = [&](WriteStatus why) {
    ::close(fd.release());
    ::unlink(tempPath.c_str());
    return why;
  };
  ::fchmod(fd.get(), NewFileMode(target));
  if (!WriteFully(fd.get(), bytes.data(), bytes.size())) return fail(WriteStatus::ShortWrite);
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return fail(WriteStatus::ShortWrite);
  if (::close(fd.release()) != 0) {
    ::unlink(tempPath.c_str());
    return WriteStatus::ShortWrite;
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return WriteStatus::CannotCreate;
  }
  return WriteStatus::Ok;
}

WriteStatus WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return WriteStatus::CannotCreate;
  if (!WriteFully(fd.get(), bytes.data(), bytes.size())) return WriteStatus::ShortWrite;
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return WriteStatus::ShortWrite;
  if (::close(fd.release()) != 0) return WriteStatus::ShortWrite;
  return WriteStatus::Ok;
}

std::optional<std::uint16_t> ReadLE16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::optional<std::uint32_t> ReadLE32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
  return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

void PutLE16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLE32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace texfab
