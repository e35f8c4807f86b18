#include "texture/file_bytes.h"

#include "texture/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <new>

namespace texfab {

namespace {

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

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit, OverLimit overLimit) {
  FileBytes result;
  // Non-blocking, so that a pipe or terminal given as a file ends the read instead of waiting for
  // a writer; regular files are not affected.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    result.error = errno;
    return result;
  }
  if (S_ISDIR(st.st_mode)) {
    result.folder = true;
    return result;
  }
  result.status = ReadStatus::ReadError;
  // A regular file tells its size, so nothing past the limit is read; anything else is read one
  // byte past the limit to learn whether it holds more.
  const bool regular = S_ISREG(st.st_mode);
  if (regular) result.size = static_cast<std::uint64_t>(st.st_size);
  const bool larger = regular && result.size > limit;
  if (larger && overLimit == OverLimit::SkipReading) {
    result.status = ReadStatus::Ok;
    result.longer = true;
    return result;
  }
  std::size_t want = limit + 1;
  if (regular) want = larger ? limit : static_cast<std::size_t>(result.size) + 1;
  try {
    result.bytes.resize(want);
  } catch (const std::bad_alloc&) {
    result.error = ENOMEM;
    return result;  // reported as a read error
  }
  long got = ReadFully(fd.get(), result.bytes.data(), want);
  if (got < 0) {
    result.error = errno;
    result.bytes.clear();
    return result;
  }
  std::size_t count = static_cast<std::size_t>(got);
  result.longer = larger || count > limit;
  if (count > limit) count = limit;
  result.bytes.resize(count);
  result.status = ReadStatus::Ok;
  return result;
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
