/*
 * Wraps the POSIX calls that create, list, time and remove host files. The folder listing and the
 * single-file query share one nanosecond conversion, so their times compare directly.
 */
#include "texeditor/platform/transfer_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace texfab::platform {

namespace {

std::int64_t Nanoseconds(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

CreateResult CreateNewPrivateFile(const std::string& path) {
  // O_EXCL joins the existence check and the creation in one atomic step; even a dangling symbolic
  // link counts as existing.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return CreateResult::Created;
  }
  return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
}

std::vector<FolderEntry> RegularFilesIn(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    struct stat st {};
    // Links are not followed, so a link to a regular file is left out, as is an entry removed
    // since readdir returned it.
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    entries.push_back({name, Nanoseconds(st)});
  }
  ::closedir(dir);
  return entries;
}

std::optional<std::int64_t> ModifiedNs(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Nanoseconds(st);
}

void RemoveHostFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace texfab::platform
