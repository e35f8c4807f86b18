// Internal to the platform layer: a DOS path taken apart (drive index, components below the root,
// "." and ".." folded) and its host form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace texfab::platform {

struct DosPathParts {
  int drive = 2;  // 0 = A:
  std::vector<std::string> parts;
};

DosPathParts SplitDosPath(std::string_view dosPath);
// resolved (optional) receives the host names of the components.
std::optional<std::string> HostPathOf(const DosPathParts& parts,
                                      std::vector<std::string>* resolved = nullptr);
bool IsDriveRoot(const DosPathParts& parts);

}  // namespace texfab::platform
