/*
 * Wraps POSIX and std::filesystem calls on host paths so that failures come back as plain values
 * such as false, nullopt, zero or an empty result, not as exceptions from the file system. The
 * functions share no state.
 */
#include "texeditor/platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace texfab::platform {

// The mode bits are tested as well because access() grants root writing even on a folder of mode
// 0555.
bool FolderWritable(const std::string& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::access(folder.c_str(), W_OK) == 0;
}

bool MakeFolders(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The second test decides, so a folder that already existed counts as success.
  return !error && std::filesystem::is_directory(folder, error);
}

NewFile CreateNewFile(const std::string& path) {
  // O_EXCL makes the test for an existing file and the creation one step, so no other process can
  // slip in between.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return NewFile::kCreated;
  }
  return errno == EEXIST ? NewFile::kExists : NewFile::kFailed;
}

void RemoveFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
}

namespace {

std::int64_t Nanoseconds(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

std::vector<FolderEntry> RegularFilesIn(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* e = ::readdir(dir)) {
    struct stat st {};
    // The type test also drops "." and "..", and an entry that vanished since it was listed fails
    // the stat and is skipped.
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    entries.push_back({e->d_name, Nanoseconds(st)});
  }
  ::closedir(dir);
  return entries;
}

// Follows links, unlike the listing above.
std::optional<std::int64_t> ModifiedNs(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Nanoseconds(st);
}

std::string CurrentHostFolder() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

std::optional<std::string> AbsoluteHostPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;
  return absolute.lexically_normal().string();
}

std::string HostFolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

std::uint64_t AvailableMemory() {
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for an unknown value, which would turn into a huge number once unsigned.
  if (pages < 0 || pageSize < 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace texfab::platform
