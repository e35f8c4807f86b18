#include "texture/r8tool/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace texfab::r8tool {

std::string SystemReason(int error) { return std::strerror(error); }

InputFile ReadInputFile(const std::filesystem::path& path, std::size_t limit, LongerFile longer) {
  InputFile in;
  // Non-blocking, so that a FIFO or terminal named as input ends the read instead of waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    in.error = "cannot open: " + SystemReason(errno);
    return in;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    in.error = "cannot open: " + SystemReason(errno);
  } else if (S_ISDIR(st.st_mode)) {
    in.error = "is a folder, not a file";
  } else if (longer == LongerFile::Refuse && S_ISREG(st.st_mode) &&
             static_cast<std::uint64_t>(st.st_size) > limit) {
    in.error = "too large to be a texture (" + std::to_string(st.st_size) + " bytes)";
  } else {
    // A regular file is read in one call of its own size plus the byte that tells a file grown
    // meanwhile; anything else in steps up to the limit.
    std::size_t want = limit + 1;
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) < limit) {
      want = static_cast<std::size_t>(st.st_size) + 1;
    }
    in.bytes.resize(want);
    std::size_t done = 0;
    int readError = 0;
    while (done < want) {
      const ssize_t n = ::read(fd, in.bytes.data() + done, want - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) readError = errno;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    in.bytes.resize(done);
    if (readError != 0) {
      in.error = "cannot read: " + SystemReason(readError);
    } else if (done > limit && longer == LongerFile::KeepStart) {
      in.bytes.resize(limit);
      in.ok = true;
    } else if (done > limit) {
      in.error = "too large to be a texture (more than " + std::to_string(limit) + " bytes)";
    } else {
      in.ok = true;
    }
  }
  ::close(fd);
  if (!in.ok) in.bytes.clear();
  return in;
}

}  // namespace texfab::r8tool
