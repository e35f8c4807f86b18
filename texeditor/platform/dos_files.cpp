/*
 * Carries out DOS-style file calls on the host through POSIX calls and std::filesystem, and
 * answers with DOS error codes. Paths go through the host mapping before use, and a path that
 * cannot be mapped counts as not found. An open file is one descriptor that a handle object owns,
 * with -1 for closed; opening and creating share one helper, and the handle must be open before
 * data moves. A search takes a sorted snapshot of a folder first and then hands it out entry by
 * entry, so later changes on disk do not show up in it.
 */
#include "texeditor/platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "texeditor/platform/dos_path_parts.h"
#include "texeditor/platform/dos_paths.h"

namespace fs = std::filesystem;

namespace texfab::platform {
namespace {

// DOS's answer for a failed call on `host`: a missing file in an existing folder is "file not
// found", a missing folder "path not found".
int ErrorFromErrno(int error, const std::string& host) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: {
      std::error_code ec;
      const fs::path parent = fs::path(host).parent_path();
      return fs::is_directory(parent, ec) ? dos_error::kFileNotFound : dos_error::kPathNotFound;
    }
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyFiles;
    case EEXIST:
      return dos_error::kFileExists;
    case EXDEV:
      return dos_error::kNotSameDevice;
    // EACCES, EROFS, EISDIR and any other errno not listed become 5, so no raw host number reaches
    // a caller.
    default:
      return dos_error::kAccessDenied;
  }
}

std::optional<std::string> Host(std::string_view dosPath) { return ToHostPath(dosPath); }

// Leaves fd untouched when the path cannot be mapped and at -1 after any other failure. Open and
// Create close first, so IsOpen() is false after every failed call.
int OpenHost(std::string_view dosPath, int flags, int& fd) {
  const auto host = Host(dosPath);
  if (!host) return dos_error::kPathNotFound;
  fd = ::open(host->c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return ErrorFromErrno(errno, *host);
  struct stat st {};
  // ::open accepts a directory for reading, so it is turned away here; the writing modes already
  // fail in ::open with EISDIR, which gives the same code 5.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return dos_error::kAccessDenied;
  }
  return dos_error::kOk;
}

}  // namespace

DosFile::~DosFile() { Close(); }

// The source gives up its descriptor, or its destructor would close the file now held here.
DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int DosFile::Open(std::string_view dosPath, OpenMode mode) {
  // Reusing an open handle would otherwise lose its descriptor without closing it.
  Close();
  const int flags = mode == OpenMode::kRead ? O_RDONLY : mode == OpenMode::kWrite ? O_WRONLY : O_RDWR;
  return OpenHost(dosPath, flags, fd_);
}

int DosFile::Create(std::string_view dosPath) {
  Close();
  return OpenHost(dosPath, O_RDWR | O_CREAT | O_TRUNC, fd_);
}

long DosFile::Read(void* buffer, size_t bytes) {
  if (fd_ < 0) return -1;
  size_t done = 0;
  // ::read may deliver less than asked for, so the loop goes on until the buffer is full or a read
  // of 0 marks the end of the file.
  while (done < bytes) {
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

long DosFile::Write(const void* buffer, size_t bytes) {
  if (fd_ < 0) return -1;
  size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, bytes - done);
    if (n < 0 && errno == EINTR) continue;
    // A failure after some progress reports the bytes already written: 300 of 512 returns 300, so
    // callers must compare the result with the size they passed.
    if (n <= 0) return done > 0 ? static_cast<long>(done) : -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

long DosFile::Seek(long offset, SeekFrom from) {
  if (fd_ < 0) return -1;
  const int whence = from == SeekFrom::kStart ? SEEK_SET : from == SeekFrom::kCurrent ? SEEK_CUR : SEEK_END;
  const off_t pos = ::lseek(fd_, offset, whence);
  return pos < 0 ? -1 : static_cast<long>(pos);
}

long DosFile::Length() const {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

int DosFile::Close() {
  if (fd_ < 0) return dos_error::kOk;
  const int rc = ::close(fd_);
  // Cleared even when ::close reports an error, so the destructor cannot close the same number
  // again after another file has been given it.
  fd_ = -1;
  return rc == 0 ? dos_error::kOk : dos_error::kWriteFault;
}

int ReadWholeFile(std::string_view dosPath, std::vector<uint8_t>& out) {
  DosFile file;
  if (const int rc = file.Open(dosPath, OpenMode::kRead); rc != 0) return rc;
  const long length = file.Length();
  if (length < 0) return dos_error::kReadFault;
  out.resize(static_cast<size_t>(length));
  const long got = file.Read(out.data(), out.size());
  if (got < 0) return dos_error::kReadFault;
  // Trims the buffer to what was really read, in case the file became shorter after its length was
  // taken.
  out.resize(static_cast<size_t>(got));
  return dos_error::kOk;
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  // The general matching below needs a literal dot, so a name such as README would fail "*.*"
  // without this case.
  if (pattern == "*.*") return true;
  // Iterative glob with one backtrack point: '*' any run, '?' any one character.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  // ASCII letters only, whatever the locale: other bytes are parts of UTF-8 names.
  auto same = [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Mismatch: the last '*' takes one more character and matching resumes after it. For
      // "a.b.tex" and "*.tex", the first dot matches but 'b' is not 't', so the star grows until
      // it covers "a.b" and the rest fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over after the name has run out means no match: "ab" fails "ab?".
  return p == pattern.size();
}

int FileFinder::First(std::string_view dosPattern, uint8_t attributes, FindData& out) {
  entries_.clear();
  next_ = 0;
  DosPathParts parts = SplitDosPath(dosPattern);
  std::string pattern = "*.*";
  const bool endsInSeparator =
      !dosPattern.empty() && (dosPattern.back() == '\\' || dosPattern.back() == '/');
  // Without a trailing separator the last part is the pattern and the rest is the folder; with
  // one, all parts name the folder and everything in it is matched.
  if (!parts.parts.empty() && !endsInSeparator) {
    pattern = parts.parts.back();
    parts.parts.pop_back();
  }
  const auto dir = HostPathOf(parts);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return dos_error::kPathNotFound;

  const uint8_t special = attr::kHidden | attr::kSystem | attr::kDirectory;
  auto wanted = [&](const FindData& entry) {
    // Each special bit an entry carries must be asked for. A dot folder has 0x12; with attributes
    // 0x10 the bit 0x02 remains, so it is left out.
    return (entry.attributes & special & ~attributes) == 0 && MatchesDosPattern(entry.name, pattern);
  };
  // Kept apart from the sort, because names starting with '!' or '-' would come before ".".
  std::vector<FindData> dots;
  if (!IsDriveRoot(parts)) {
    for (const char* dot : {".", ".."}) {
      FindData entry{dot, attr::kDirectory, 0};
      if (wanted(entry)) dots.push_back(entry);
    }
  }
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    FindData entry;
    entry.name = it->path().filename().string();
    std::error_code statError;
    // Follows symbolic links, so a link to a folder is listed as a folder.
    const fs::file_status status = it->status(statError);
    if (statError || status.type() == fs::file_type::not_found) continue;  // dangling link
    if (fs::is_directory(status)) {
      entry.attributes = attr::kDirectory;
    } else if (fs::is_regular_file(status)) {
      entry.attributes = attr::kArchive;
      const auto size = it->file_size(statError);
      entry.size = statError ? 0 : size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
      // No write bit at all is read-only for everyone, root included, as the writers see it.
      constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
      // access() adds what the mode bits alone do not show, such as a file only another user may
      // write or a read-only file system.
      if ((status.permissions() & kWrite) == fs::perms::none || ::access(it->path().c_str(), W_OK) != 0) {
        entry.attributes |= attr::kReadOnly;
      }
    } else {
      entry.attributes = attr::kSystem;
    }
    if (entry.name[0] == '.') entry.attributes |= attr::kHidden;
    if (wanted(entry)) entries_.push_back(std::move(entry));
  }
  // The host lists entries in no fixed order. Names compare byte by byte, so "B" comes before "a".
  std::sort(entries_.begin(), entries_.end(),
            [](const FindData& a, const FindData& b) { return a.name < b.name; });
  entries_.insert(entries_.begin(), dots.begin(), dots.end());
  // An empty result therefore reports kNoMoreFiles, not kFileNotFound.
  return Next(out);
}

int FileFinder::Next(FindData& out) {
  if (next_ >= entries_.size()) return dos_error::kNoMoreFiles;
  out = entries_[next_++];
  return dos_error::kOk;
}

bool PathExists(std::string_view dosPath) {
  const auto host = Host(dosPath);
  std::error_code ec;
  return host && fs::exists(*host, ec);
}

bool IsDirectory(std::string_view dosPath) {
  const auto host = Host(dosPath);
  std::error_code ec;
  return host && fs::is_directory(*host, ec);
}

int RenameFile(std::string_view from, std::string_view to) {
  const auto hostFrom = Host(from);
  const auto hostTo = Host(to);
  if (!hostFrom || !hostTo) return dos_error::kPathNotFound;
  // The drives in the DOS paths decide, since ::rename fails only across host file systems.
  if (SplitDosPath(from).drive != SplitDosPath(to).drive) return dos_error::kNotSameDevice;
  std::error_code ec;
  if (!fs::exists(*hostFrom, ec)) return ErrorFromErrno(ENOENT, *hostFrom);
  // DOS refuses to rename onto an existing name; a case-only rename of one file is allowed.
  if (fs::exists(*hostTo, ec) && !fs::equivalent(*hostFrom, *hostTo, ec)) {
    // Checked beforehand because ::rename would silently replace an existing file.
    return dos_error::kAccessDenied;
  }
  if (::rename(hostFrom->c_str(), hostTo->c_str()) != 0) return ErrorFromErrno(errno, *hostTo);
  return dos_error::kOk;
}

int DeleteFile(std::string_view dosPath) {
  const auto host = Host(dosPath);
  if (!host) return dos_error::kPathNotFound;
  std::error_code ec;
  if (fs::is_directory(*host, ec)) return dos_error::kAccessDenied;
  if (::unlink(host->c_str()) != 0) return ErrorFromErrno(errno, *host);
  return dos_error::kOk;
}

int MakeDirectory(std::string_view dosPath) {
  const auto host = Host(dosPath);
  if (!host) return dos_error::kPathNotFound;
  // An existing name gives kFileExists, a missing parent folder kPathNotFound.
  if (::mkdir(host->c_str(), 0777) != 0) return ErrorFromErrno(errno, *host);
  return dos_error::kOk;
}

std::string TemporaryName(std::string_view dosDirectory) {
  // Kept between calls, so a second call moves on to a new number even if the first name was not
  // created yet.
  static unsigned counter = 0;
  for (;;) {
    ++counter;
    std::string candidate(dosDirectory);
    candidate += "TMP" + std::to_string(counter) + ".$$$";
    if (!PathExists(candidate)) return candidate;
  }
}

}  // namespace texfab::platform
