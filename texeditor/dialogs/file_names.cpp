/*
 * Turns what is typed or picked in the file selector into full upper-case DOS paths and lists the
 * entries of a directory. NormaliseSelectorName produces a directory ending in a backslash
 * followed by a name or pattern; SelectorDirectoryExists tests its directory part, and
 * ListSelectorEntries takes such a pattern. EnterDirectory then combines a directory with a listed
 * entry. DirectoryPartOf and FilePartOf split a path at one point, so the two parts joined give
 * the path again.
 */
#include "texeditor/dialogs/file_names.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <optional>

#include "texeditor/platform/dos_files.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/screen/display_names.h"

namespace texfab {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change, so the bytes of multi-byte characters stay intact.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

// A path without a drive belongs to the current drive.
char DriveLetter(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    const char d = path[0];
    return d >= 'a' && d <= 'z' ? static_cast<char>(d - 'a' + 'A') : d;
  }
  return platform::CurrentDrive();
}

std::string CurrentDirectoryOf(char drive) { return WithSlash(platform::CurrentDirectory(drive)); }

// "WORK." names the same directory as "WORK" under DOS; drop such trailing dots.
std::string StripComponentDots(std::string_view directory) {
  std::string out;
  std::string component;
  auto flush = [&] {
    // "." and ".." consist of dots that carry meaning, so they are kept whole.
    if (component != "." && component != "..") {
      while (!component.empty() && component.back() == '.') component.pop_back();
    }
    out += component;
    component.clear();
  };
  for (char c : directory) {
    if (c == '\\') {
      flush();
      out += c;
    } else {
      component += c;
    }
  }
  // The text after the last backslash has no separator to trigger its flush.
  flush();
  return out;
}

// Digit runs compare by their value, everything else character by character: Unicode code points
// after case folding, so "A" comes before "Ü" and "a" before "日".
bool NaturalLess(std::string_view a, std::string_view b) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      std::string_view ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
      while (ra.size() > 1 && ra.front() == '0') ra.remove_prefix(1);
      while (rb.size() > 1 && rb.front() == '0') rb.remove_prefix(1);
      // With leading zeros gone, the longer run is the larger number: in "TEX9" and "TEX10" one
      // digit sorts before two. Nothing is converted to an integer, so long runs cannot overflow.
      if (ra.size() != rb.size()) return ra.size() < rb.size();
      if (ra != rb) return ra < rb;
      i = ei, j = ej;
      continue;
    }
    // NextCodePoint also moves i and j forward, which is what advances the loop here.
    const char32_t ca = FoldCase(NextCodePoint(a, i)), cb = FoldCase(NextCodePoint(b, j));
    if (ca != cb) return ca < cb;
  }
  // When one name is the beginning of the other, the shorter comes first.
  if ((i == a.size()) != (j == b.size())) return i == a.size();
  return a < b;  // names that differ only in case or leading zeros keep a fixed order
}

// The parent comes first among the directories.
bool EntryLess(const FileEntry& a, const FileEntry& b) {
  // Testing a alone is enough, because files and directories are sorted in separate ranges and
  // never compared with each other.
  if (a.directory && (a.name == "..\\") != (b.name == "..\\")) return a.name == "..\\";
  return NaturalLess(a.name, b.name);
}

}  // namespace

std::string SelectorDirectory(std::string_view directory) {
  if (directory.empty()) return Upper(CurrentDirectoryOf(0));
  return Upper(WithSlash(platform::FullDosPath(directory)));
}

// "C:\\TEX\\A.R8" gives "C:\\TEX\\", "C:A.R8" gives "C:" and "A.R8" gives nothing. The result is a
// view into the caller's text and must not outlive it.
std::string_view DirectoryPartOf(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  if (slash != std::string_view::npos) return path.substr(0, slash + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return {};
}

std::string_view FilePartOf(std::string_view path) {
  return path.substr(DirectoryPartOf(path).size());
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// With the selector at "C:\\TEX\\" and the extension ".R8", typing "walls" gives "WALLS\\", then
// the directory "C:\\TEX\\WALLS\\", and finally "C:\\TEX\\WALLS\\*.R8".
std::string NormaliseSelectorName(std::string_view name, const SelectorPlace& place) {
  std::string typed = Upper(name);
  // A host path: a leading "/" starts at the root of the drive that maps the host's root.
  if (!typed.empty() && typed.front() == '/') {
    if (const std::optional<std::string> root = platform::FromHostPath("/")) typed = Upper(*root) + typed.substr(1);
  }
  std::replace(typed.begin(), typed.end(), '/', '\\');
  const std::string_view last = FilePartOf(typed);
  // Names such as ".." contain a dot but no extension, so they must be told apart from file names.
  const bool onlyDots = !last.empty() && last.find_first_not_of('.') == std::string_view::npos;
  // A bare "D:" also gets its backslash here and so means the root of that drive, while "D:A.R8"
  // is taken from the drive's current directory.
  if (!typed.empty() && typed.back() != '\\' &&
      (last.find('.') == std::string_view::npos || onlyDots)) {
    typed += '\\';  // a name without an extension names a directory
  }

  const char selectorDrive = DriveLetter(place.directory);
  char drive = selectorDrive;
  std::string_view rest = typed;
  if (typed.size() >= 2 && typed[1] == ':') {
    drive = DriveLetter(typed);
    rest = rest.substr(2);
  }
  const std::string_view dir = DirectoryPartOf(rest);
  const std::string_view file = FilePartOf(rest);
  const std::string driveText{drive, ':'};
  // Where names without a directory, or with a relative one, are taken from.
  const std::string home = drive == selectorDrive ? place.directory : CurrentDirectoryOf(drive);

  std::string directory;
  if (dir.empty()) {
    directory = home;
  } else if (dir.front() == '\\') {
    directory = platform::FullDosPath(driveText + std::string(dir));
  } else {
    // Relative names, "..\\" and ".\\" included, start where the selector stands.
    directory = platform::FullDosPath(home + std::string(dir));
  }
  directory = Upper(StripComponentDots(WithSlash(directory)));

  // The last dot separates the extension, so "A.B.R8" keeps the stem "A.B". An empty extension
  // takes the selector's own: "A." becomes "A.R8".
  const std::size_t dot = file.rfind('.');
  std::string stem(file.substr(0, dot));
  std::string extension = dot == std::string_view::npos ? "" : std::string(file.substr(dot + 1));
  if (stem.empty()) stem = "*";
  extension = extension.empty() ? Upper(place.extension) : "." + extension;
  return directory + stem + extension;
}

bool SelectorDirectoryExists(std::string_view normalised) {
  const std::string_view directory = DirectoryPartOf(normalised);
  return !directory.empty() && platform::IsDirectory(directory);
}

// Fills entries with files first, then directories. Returns 0 even when nothing matches, and 4
// when memory runs out.
int ListSelectorEntries(std::string_view pattern, std::vector<FileEntry>& entries) {
  namespace attr = platform::attr;
  entries.clear();
  try {
    platform::FindData found;
    platform::FileFinder files;
    for (int r = files.First(pattern, attr::kReadOnly | attr::kArchive, found); r == 0;
         r = files.Next(found)) {
      if ((found.attributes & (attr::kDirectory | attr::kVolume)) != 0) continue;
      entries.push_back({found.name, found.size == kR8FileSize, false});
    }
    // Host directories come in no useful order: files, then folders, each sorted naturally.
    std::sort(entries.begin(), entries.end(), EntryLess);
    // Marks where the directories begin, so that the second sort leaves the files in place.
    const std::size_t fileCount = entries.size();
    platform::FileFinder directories;
    // Directories are listed whatever the pattern is, so a filter such as "*.R8" does not hide the
    // way to other folders.
    const std::string everything = std::string(DirectoryPartOf(pattern)) + "*.*";
    for (int r = directories.First(everything, attr::kDirectory, found); r == 0;
         r = directories.Next(found)) {
      if ((found.attributes & attr::kDirectory) == 0 || found.name == ".") continue;
      entries.push_back({found.name + "\\", false, true});
    }
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(fileCount), entries.end(), EntryLess);
  } catch (const std::bad_alloc&) {
    // A half-filled list is dropped, so the caller sees either a complete list or an empty one.
    entries.clear();
    return 4;
  }
  return 0;
}

// The parent entry cuts the last component, so "C:\\TEX\\WALLS\\" becomes "C:\\TEX\\". Other
// entries are appended as they are, and directories already end in a backslash.
std::string EnterDirectory(std::string_view directory, const FileEntry& entry) {
  std::string base = WithSlash(std::string(directory));
  if (entry.name != "..\\") return base + entry.name;
  base.pop_back();
  const std::size_t slash = base.rfind('\\');
  // "C:\\" without its backslash is "C:", which has nothing left to cut, so the root is returned
  // unchanged.
  if (slash == std::string::npos) return base + '\\';  // already at the root
  return base.substr(0, slash + 1);
}

}  // namespace texfab
