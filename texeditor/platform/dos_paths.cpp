/*
 * Maps DOS path strings to host paths and back through one process-wide table of 26 drives, each
 * with an optional host root and its own current directory. A DOS path is split into a drive index
 * and components, with dots folded and the drive's current directory filled in. The components are
 * then walked below the drive's root and matched against the names on disk. The way back picks the
 * longest mapped root that contains the host path. State() fills the table on first use, and a
 * change of current drive or directory also moves the process's working directory.
 */
#include "texeditor/platform/dos_paths.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "texeditor/platform/dos_path_parts.h"
#include "texeditor/platform/host_config.h"

namespace fs = std::filesystem;

namespace texfab::platform {
namespace {

// Slot 0 is A: and slot 25 is Z:. An empty root means the drive is not mapped. Each drive keeps
// its own directory, so "D:FILE" is looked up below D:'s directory even while C: is current.
struct DriveState {
  std::array<std::optional<std::string>, 26> roots;
  std::array<std::vector<std::string>, 26> currentDirs;  // components below the root
  int current = 2;                                       // C:
  bool ready = false;
};

DriveState& State();

// Gives 0 to 25, or -1 for anything but an ASCII letter, so 'd' and 'D' both give 3. Callers test
// for -1 before they index the table. The cast is needed because toupper is undefined for negative
// char values.
int DriveIndex(char drive) {
  const int up = std::toupper(static_cast<unsigned char>(drive));
  return (up >= 'A' && up <= 'Z') ? up - 'A' : -1;
}

// Works on the text alone, without touching the disk. Trailing slashes go, so "/home/me/" becomes
// "/home/me", while "/" stays whole. The drive searches compare roots by length and rely on this
// form.
std::string NormalRoot(const std::string& hostDir) {
  std::string root = fs::path(hostDir).lexically_normal().string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root.empty() ? "/" : root;
}

// Begins with C: at "/", so an entry for C in the map replaces it, and of two entries for one
// letter the later wins. All current directories are cleared because they were relative to the old
// roots.
void ReadDriveMap(DriveState& s) {
  s.roots.fill(std::nullopt);
  s.roots[2].emplace(1, '/');  // C: is the host root
  if (const std::optional<std::string>& map = Host().drives) {
    std::string_view text = *map;
    while (!text.empty()) {
      const size_t end = text.find(';');
      const std::string_view item = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      // Malformed items are skipped and the rest still count. The minimum of three characters also
      // drops "D=", whose empty folder NormalRoot would otherwise turn into "/".
      if (item.size() < 3 || item[1] != '=' || DriveIndex(item[0]) < 0) continue;
      s.roots[static_cast<size_t>(DriveIndex(item[0]))] = NormalRoot(std::string(item.substr(2)));
    }
  }
  for (auto& dir : s.currentDirs) dir.clear();
  s.current = 2;
}

// Puts the current drive and directory where the host working directory is.
void AdoptHostCwd(DriveState& s) {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  // The drive and directory then stay as ReadDriveMap left them, at the root of C:, which is why
  // the map is read first.
  if (ec) return;
  int bestDrive = -1;
  size_t bestLength = 0;
  std::vector<std::string> bestParts;
  for (int d = 0; d < 26; ++d) {
    const auto& root = s.roots[static_cast<size_t>(d)];
    if (!root) continue;
    const fs::path rel = cwd.lexically_relative(*root);
    // A result starting with ".." lies outside this root, and an empty one means the two paths
    // cannot be related.
    if (rel.empty() || *rel.begin() == "..") continue;
    // The longest root wins, and on equal length the lower letter. With C=/ and
    // D=/home/me/textures, a working directory of /home/me/textures/a fits both, but length 17
    // beats 1, giving D:\a.
    if (bestDrive >= 0 && root->size() <= bestLength) continue;
    bestDrive = d;
    bestLength = root->size();
    bestParts.clear();
    for (const auto& part : rel) {
      // A working directory equal to the root comes out as ".", which is dropped so that the list
      // is empty, the form for a drive root.
      if (part != "." && !part.empty()) bestParts.push_back(part.string());
    }
  }
  if (bestDrive < 0) return;
  s.current = bestDrive;
  s.currentDirs[static_cast<size_t>(bestDrive)] = std::move(bestParts);
}

// Fills the table on the first call, the map before the working directory since the latter is
// placed by the roots. Both helpers work on the reference they are given and do not call back
// here.
DriveState& State() {
  static DriveState state;
  if (!state.ready) {
    state.ready = true;
    ReadDriveMap(state);
    AdoptHostCwd(state);
  }
  return state;
}

std::string JoinHost(const std::string& base, const std::string& part) {
  if (base.empty() || base.back() == '/') return base + part;
  return base + "/" + part;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // ASCII letters only, whatever the locale: other bytes are parts of UTF-8 names.
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The host name of `part` inside the host directory `dir`: exact when it exists, else the first
// case-insensitive match in name order, else nullopt.
std::optional<std::string> MatchComponent(const std::string& dir, const std::string& part) {
  std::error_code ec;
  if (fs::exists(JoinHost(dir, part), ec)) return part;
  std::optional<std::string> best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Taking the smallest name makes the choice independent of the order in which the directory is
    // listed. For DUP.R8 with Dup.r8 and dup.r8 present, Dup.r8 is chosen, as 'D' sorts before
    // 'd'.
    if (EqualsIgnoreCase(name, part) && (!best || name < *best)) best = name;
  }
  return best;
}

// Resolves the components of a full path below a drive root; `resolved` receives the host
// names (as written for those that do not exist). Returns the host path.
std::string ResolveParts(const std::string& root, const std::vector<std::string>& parts,
                         std::vector<std::string>* resolved) {
  std::string host = root;
  bool matching = true;
  for (const auto& part : parts) {
    std::string name = part;
    if (matching) {
      if (auto found = MatchComponent(host, part)) name = *found;
      else matching = false;
    }
    host = JoinHost(host, name);
    if (resolved != nullptr) resolved->push_back(name);
  }
  return host;
}

// Drive 3 with A and B gives "D:\A\B", and with no parts "D:\". Only the root form ends in a
// backslash, which ProgramPath relies on.
std::string DosString(int drive, const std::vector<std::string>& parts) {
  std::string out(1, static_cast<char>('A' + drive));
  out += ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  return out;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Without the cast, bytes of UTF-8 names could be negative where char is signed and would
    // count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

// Purely textual: neither the disk nor the mapping of the drive is checked. With C:\WORK\MAIN
// current, "..\X.R8" starts from WORK, MAIN, drops MAIN and ends as WORK, X.R8.
DosPathParts SplitDosPath(std::string_view dosPath) {
  DriveState& s = State();
  DosPathParts out;
  out.drive = s.current;
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':' && DriveIndex(rest[0]) >= 0) {
    out.drive = DriveIndex(rest[0]);
    rest.remove_prefix(2);
  }
  const bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  if (!absolute) out.parts = s.currentDirs[static_cast<size_t>(out.drive)];
  size_t i = 0;
  while (i <= rest.size()) {
    size_t end = rest.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = rest.size();
    std::string part(rest.substr(i, end - i));
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root ".." has no effect, so a path cannot climb above its drive.
      if (!out.parts.empty()) out.parts.pop_back();
      continue;
    }
    // "NAME." is NAME, as DOS reads it.
    while (part.size() > 1 && part.back() == '.') part.pop_back();
    // A name of three or more dots has just been cut down to ".", and is dropped like one.
    if (part == ".") continue;
    out.parts.push_back(std::move(part));
  }
  return out;
}

// The drive must be 0 to 25, as SplitDosPath delivers it. Names are appended to `resolved`, so
// callers hand in an empty vector.
std::optional<std::string> HostPathOf(const DosPathParts& parts,
                                      std::vector<std::string>* resolved) {
  const auto& root = State().roots[static_cast<size_t>(parts.drive)];
  if (!root) return std::nullopt;
  for (const std::string& part : parts.parts) {
    if (HasControlCharacter(part)) return std::nullopt;
  }
  return ResolveParts(*root, parts.parts, resolved);
}

bool IsDriveRoot(const DosPathParts& parts) { return parts.parts.empty(); }

void ResetDriveMap() {
  DriveState& s = State();
  ReadDriveMap(s);
  AdoptHostCwd(s);
}

void SetDriveRoot(char drive, const std::string& hostDir) {
  const int d = DriveIndex(drive);
  if (d < 0) return;
  DriveState& s = State();
  s.roots[static_cast<size_t>(d)] = NormalRoot(hostDir);
  // The old components belonged below the previous root, so the drive starts again at its new one.
  s.currentDirs[static_cast<size_t>(d)].clear();
}

std::optional<std::string> DriveRoot(char drive) {
  const int d = DriveIndex(drive);
  if (d < 0) return std::nullopt;
  return State().roots[static_cast<size_t>(d)];
}

char CurrentDrive() { return static_cast<char>('A' + State().current); }

bool SetCurrentDrive(char drive) {
  const int d = DriveIndex(drive);
  DriveState& s = State();
  if (d < 0 || !s.roots[static_cast<size_t>(d)]) return false;
  s.current = d;
  // The remembered directory of the drive is resolved again, and the switch stands even if the
  // host cannot enter it.
  const std::string host = ResolveParts(*s.roots[static_cast<size_t>(d)],
                                        s.currentDirs[static_cast<size_t>(d)], nullptr);
  std::error_code ec;
  fs::current_path(host, ec);
  return true;
}

std::string CurrentDirectory(char drive) {
  DriveState& s = State();
  const int d = drive == 0 ? s.current : DriveIndex(drive);
  if (d < 0) return {};
  return DosString(d, s.currentDirs[static_cast<size_t>(d)]);
}

// The table changes only after the target proves to be a directory. It stores the names as the
// host spells them, so later relative paths match exactly.
int ChangeDirectory(std::string_view dosPath) {
  DosPathParts parts = SplitDosPath(dosPath);
  std::vector<std::string> resolved;
  const auto host = HostPathOf(parts, &resolved);
  std::error_code ec;
  if (!host || !fs::is_directory(*host, ec)) return 3;
  DriveState& s = State();
  s.currentDirs[static_cast<size_t>(parts.drive)] = std::move(resolved);
  // For another drive only its remembered directory changes, as under DOS.
  if (parts.drive == s.current) fs::current_path(*host, ec);
  return 0;
}

std::string FullDosPath(std::string_view dosPath) {
  const DosPathParts parts = SplitDosPath(dosPath);
  return DosString(parts.drive, parts.parts);
}

std::optional<std::string> ToHostPath(std::string_view dosPath) {
  return HostPathOf(SplitDosPath(dosPath), nullptr);
}

std::optional<std::string> HostSpelledDosPath(std::string_view dosPath) {
  const DosPathParts parts = SplitDosPath(dosPath);
  std::vector<std::string> resolved;
  if (!HostPathOf(parts, &resolved)) return std::nullopt;
  return DosString(parts.drive, resolved);
}

// Compares text only, so symbolic links are not followed. With C=/ and D=/home/me/textures,
// "/home/me/textures/a.r8" becomes "D:\a.r8", since the longer root wins.
std::optional<std::string> FromHostPath(std::string_view hostPath) {
  std::error_code ec;
  fs::path path(hostPath);
  if (path.is_relative()) path = fs::current_path(ec) / path;
  path = path.lexically_normal();
  DriveState& s = State();
  int bestDrive = -1;
  size_t bestLength = 0;
  fs::path bestRel;
  for (int d = 0; d < 26; ++d) {
    const auto& root = s.roots[static_cast<size_t>(d)];
    if (!root) continue;
    const fs::path rel = path.lexically_relative(*root);
    if (rel.empty() || *rel.begin() == "..") continue;
    if (bestDrive >= 0 && root->size() <= bestLength) continue;
    bestDrive = d;
    bestLength = root->size();
    bestRel = rel;
  }
  if (bestDrive < 0) return std::nullopt;
  std::vector<std::string> parts;
  for (const auto& part : bestRel) {
    if (part != "." && !part.empty()) parts.push_back(part.string());
  }
  return DosString(bestDrive, parts);
}

std::string ProgramHostPath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::string ProgramPath() {
  if (const std::string exe = ProgramHostPath(); !exe.empty()) {
    if (auto dos = FromHostPath(exe)) return *dos;
  }
  // A drive root already ends in a backslash, so the separator is added only for deeper
  // directories: "C:\TEXFAB" but "C:\WORK\TEXFAB".
  return CurrentDirectory() + (State().currentDirs[static_cast<size_t>(State().current)].empty()
                                   ? "TEXFAB"
                                   : "\\TEXFAB");
}

std::optional<std::string> GetEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace texfab::platform
