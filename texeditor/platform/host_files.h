// Files and folders of this system by their host paths, for what TEXFAB does outside the DOS
// file services (dos_files.h): the settings folder, the transfer file of the external editor, the
// backup names of the writer and the paths the command line gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace texfab::platform {

// True when files may be created in `folder`. A folder without any write bit counts as read-only
// for root too, as the writer sees it.
bool FolderWritable(const std::string& folder);
// Creates `folder` and its parents; true when it is a folder afterwards.
bool MakeFolders(const std::string& folder);

enum class NewFile : std::uint8_t { kCreated, kExists, kFailed };
// Creates `path` as a new empty file readable and writable by the user only; never opens a file
// that was there before.
NewFile CreateNewFile(const std::string& path);
// Removes a file; nothing happens when there is none.
void RemoveFile(const std::string& path);

struct FolderEntry {
  std::string name;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
};
// The regular files of `folder` (links not followed); empty when it cannot be listed.
std::vector<FolderEntry> RegularFilesIn(const std::string& folder);
// The modification time of a file, if it is there.
std::optional<std::int64_t> ModifiedNs(const std::string& path);

// The working folder, empty when it cannot be told.
std::string CurrentHostFolder();
// `path` made absolute against the working folder with "." and ".." folded; nullopt when the
// working folder cannot be told.
std::optional<std::string> AbsoluteHostPath(const std::string& path);
// The folder part of a path ("/a/b" for "/a/b/c.r8"), empty for a bare name.
std::string HostFolderOf(const std::string& path);

// True when standard input is a terminal (a shell can run there).
bool StandardInputIsTerminal();
// The memory the system has free, in bytes (0 when it cannot be told).
std::uint64_t AvailableMemory();

}  // namespace texfab::platform
