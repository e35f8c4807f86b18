/*
 * Builds names for temporary files beside a target file, and deletes the ones whose process is
 * gone. Both jobs rest on the form ".NAME.PID-N.tmp": TempPrefix makes the front part, and the
 * folder scan takes an entry apart again to get that front and the process id. What the scan finds
 * is kept by folder until the process ends, so later calls for the same folder work from the map
 * and do not list it again.
 */
#include "texture/temp_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>

namespace texfab::temp_files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempSuffix = ".tmp";
// "PID-N.tmp" at its longest: two 32-bit numbers.
constexpr std::size_t kLongestTempTail = 10 + 1 + 10 + kTempSuffix.size();

std::atomic<unsigned> tempCounter{0};

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// ".NAME." of every temporary name of a target.
std::string TempPrefix(const std::string& name, long nameMax) {
  // The 2 stands for the dots around the name. A limit of 255 leaves 255 - 2 - 25 = 228 bytes for
  // the name.
  const long room = nameMax - 2 - static_cast<long>(kLongestTempTail);
  return "." + FittedName(name, static_cast<std::size_t>(std::max(room, 0L))) + ".";
}

// The process id in a temporary name of the file with `prefix`, or 0 when the name is not one.
pid_t TempOwner(std::string_view entry, std::string_view prefix) {
  // The length test leaves at least one character between prefix and suffix, so the subtraction
  // below cannot wrap around.
  if (entry.size() <= prefix.size() + kTempSuffix.size() || !entry.starts_with(prefix) || !entry.ends_with(kTempSuffix)) {
    return 0;
  }
  const std::string_view middle = entry.substr(prefix.size(), entry.size() - prefix.size() - kTempSuffix.size());
  const std::size_t dash = middle.find('-');
  // Up to nine digits may precede the dash, so the id fits a 32-bit pid_t. A second dash fails the
  // digit test below.
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size() || dash > 9) return 0;
  for (std::size_t i = 0; i < middle.size(); ++i) {
    if (i != dash && (middle[i] < '0' || middle[i] > '9')) return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
}

// The prefix of a temporary name: the entry up to the dot before "PID-N.tmp".
std::string_view PrefixOfTempName(std::string_view entry) {
  if (entry.size() <= kTempSuffix.size() || !entry.ends_with(kTempSuffix)) return {};
  // The search starts before the suffix, whose own dot must not match: ".A.R8.12-3.tmp" gives
  // ".A.R8.".
  const std::size_t dot = entry.rfind('.', entry.size() - kTempSuffix.size() - 1);
  return dot == std::string_view::npos || dot == 0 ? std::string_view() : entry.substr(0, dot + 1);
}

// Leftover temporary files, by folder and then by target prefix.
class LeftoverTemps {
 public:
  void RemoveFor(const fs::path& file) {
    const fs::path folder = FolderOf(file);
    const std::string prefix = TempPrefix(file.filename().string(), NameMaxOf(folder));
    const std::lock_guard<std::mutex> hold(lock_);
    auto [found, fresh] = byFolder_.try_emplace(folder.string());
    if (fresh) found->second = Read(folder);
    auto& temps = found->second;
    const auto [first, last] = temps.equal_range(prefix);
    // The result of unlink is ignored and the entries are dropped either way, so a file that stays
    // is not tried again by this process.
    for (auto it = first; it != last; ++it) ::unlink((folder / it->second).c_str());
    temps.erase(first, last);
  }

 private:
  static std::multimap<std::string, std::string> Read(const fs::path& folder) {
    std::multimap<std::string, std::string> temps;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return temps;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      const std::string_view prefix = PrefixOfTempName(name);
      if (prefix.empty()) continue;
      const pid_t owner = TempOwner(name, prefix);
      // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; EPERM means it
      // runs under another user, and its file is kept.
      if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
        temps.emplace(std::string(prefix), std::string(name));
      }
    }
    ::closedir(dir);
    return temps;
  }

  std::mutex lock_;
  std::map<std::string, std::multimap<std::string, std::string>> byFolder_;
};

}  // namespace

long NameMaxOf(const fs::path& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 on an error and also where there is no limit.
  return max > 0 ? max : 255;
}

std::string FittedName(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  // The tail is "~" and 16 hex digits, 17 bytes: with room for 228, a 240-byte name keeps up to
  // 211. The hash covers the whole name, so long names with the same start still differ.
  std::size_t keep = room > 17 ? std::min(name.size(), room - 17) : 0;
  // Cut before a UTF-8 continuation byte, so the start stays readable.
  while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + "~" + hex;
}

std::string TempFileName(const std::string& fileName, pid_t pid, unsigned counter, long nameMax) {
  return TempPrefix(fileName, nameMax) + std::to_string(pid) + "-" + std::to_string(counter) + std::string(kTempSuffix);
}

fs::path NewTempName(const fs::path& file) {
  const fs::path folder = FolderOf(file);
  // The process id separates processes, the atomic counter the threads within one.
  return folder / TempFileName(file.filename().string(), ::getpid(), tempCounter.fetch_add(1) + 1, NameMaxOf(folder));
}

void RemoveLeftoverTemps(const fs::path& file) {
  static LeftoverTemps temps;
  temps.RemoveFor(file);
}

}  // namespace texfab::temp_files
