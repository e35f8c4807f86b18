// DOS file services on DOS path strings (see dos_paths.h for the mapping).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace texfab::platform {

// DOS error codes as results (0 = success).
namespace dos_error {
inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kFileExists = 80;
}  // namespace dos_error

// File attributes of find-first/next.
namespace attr {
inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kVolume = 0x08;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;
}  // namespace attr

enum class OpenMode : uint8_t { kRead, kWrite, kReadWrite };
enum class SeekFrom : uint8_t { kStart, kCurrent, kEnd };

// An open DOS file handle; closes itself.
class DosFile {
 public:
  DosFile() = default;
  ~DosFile();
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  int Open(std::string_view dosPath, OpenMode mode);  // existing file
  int Create(std::string_view dosPath);               // create or truncate, read/write
  bool IsOpen() const { return fd_ >= 0; }
  // Bytes actually moved (short at end of file), or -1 on error.
  long Read(void* buffer, size_t bytes);
  long Write(const void* buffer, size_t bytes);
  // New position from the start, or -1.
  long Seek(long offset, SeekFrom from);
  long Length() const;  // -1 when not open
  int Close();

 private:
  int fd_ = -1;
};

// Reads a whole file into memory; 0 or a DOS error.
int ReadWholeFile(std::string_view dosPath, std::vector<uint8_t>& out);

struct FindData {
  std::string name;  // as on the host (no case change); "." and ".." outside a drive root
  uint8_t attributes = 0;
  uint32_t size = 0;  // files larger than 4 GiB report 0xFFFFFFFF
};

// find-first / find-next. The pattern is a DOS path whose last component may hold * and ?
// (matched case-insensitively; "*.*" matches every name). Normal, read-only and archive files are
// always found; directories, hidden (dot) files and system entries only when their bit is in
// `attributes`. Entries come in a stable order: "." and "..", then by name.
class FileFinder {
 public:
  int First(std::string_view dosPattern, uint8_t attributes, FindData& out);
  int Next(FindData& out);

 private:
  std::vector<FindData> entries_;
  size_t next_ = 0;
};

// Matches a name against a DOS wildcard pattern (case-insensitive).
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

bool PathExists(std::string_view dosPath);  // file or directory
bool IsDirectory(std::string_view dosPath);
int RenameFile(std::string_view from, std::string_view to);  // refuses an existing target (5)
int DeleteFile(std::string_view dosPath);
int MakeDirectory(std::string_view dosPath);

// A name "TMP<number>.$$$" inside dosDirectory (which ends in '\' or is empty for the current
// directory) that does not exist yet; returns dosDirectory + name.
std::string TemporaryName(std::string_view dosDirectory);

}  // namespace texfab::platform
