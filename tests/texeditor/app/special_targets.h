// Targets that a save must refuse or write through, made in a test's own folder: a FIFO, a device
// node of our own, a dangling link and a link to a file outside the folder.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace texfab::testing {

enum class SpecialKind { Fifo, Device, DanglingLink, LinkOutside };

struct SpecialTarget {
  SpecialKind kind;
  const char* name;
  const char* reason;  // the writer's reason; empty where the file is written through the link
};

inline const std::vector<SpecialTarget>& SpecialTargets() {
  static const std::vector<SpecialTarget> targets = {
      {SpecialKind::Fifo, "FIFO", "is a FIFO"},
      {SpecialKind::Device, "device", "is a character device"},
      {SpecialKind::DanglingLink, "dangling link", "is a link to nothing"},
      {SpecialKind::LinkOutside, "link to a file outside", ""},
  };
  return targets;
}

// Makes `target`; `outside` is the link's file (made for LinkOutside, never made for a dangling
// link). False where the node cannot be made here.
inline bool MakeSpecialTarget(SpecialKind kind, const std::filesystem::path& target, const std::filesystem::path& outside) {
  switch (kind) {
    case SpecialKind::Fifo: return ::mkfifo(target.c_str(), 0600) == 0;
    // The null device's numbers, in the temp folder; never the system's node.
    case SpecialKind::Device: return ::mknod(target.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case SpecialKind::DanglingLink: std::filesystem::create_symlink(outside, target); return true;
    case SpecialKind::LinkOutside:
      std::ofstream(outside) << "victim";
      std::filesystem::create_symlink(outside, target);
      return true;
  }
  return false;
}

}  // namespace texfab::testing
