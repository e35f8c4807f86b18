// Host files the external-editor transfer needs: a new private file that no other program holds,
// the files in a folder with their modification times, and removing one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace texfab::platform {

enum class CreateResult { Created, Exists, Failed };
// Creates path as a new empty file of mode 0600, only if nothing by that name exists.
CreateResult CreateNewPrivateFile(const std::string& path);

struct FolderEntry {
  std::string name;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
};
// The regular files of folder (a host path); empty when it cannot be listed.
std::vector<FolderEntry> RegularFilesIn(const std::string& folder);
// The modification time of a host file, if it is there.
std::optional<std::int64_t> ModifiedNs(const std::string& path);
void RemoveHostFile(const std::string& path);

}  // namespace texfab::platform
