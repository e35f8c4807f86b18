#pragma once
// Names and listings of the file selector.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace texfab {

// The file size that marks a listed file as an R8 texture candidate (256 x 256 bytes).
inline constexpr std::uint32_t kR8FileSize = 65536;

struct FileEntry {
  std::string name;  // directories end in "\\" (the parent is "..\\")
  bool r8Candidate = false;
  bool directory = false;
};

// Where the selector stands: a full DOS directory with a trailing "\\" and the extension
// (".R8") given to names typed without one.
struct SelectorPlace {
  std::string directory;
  std::string extension;
};

// A full directory with a trailing "\\" for the selector: empty means the current directory.
[[nodiscard]] std::string SelectorDirectory(std::string_view directory);

// Upper-cased full DOS name "D:\\DIR\\NAME.EXT" (NAME and EXT may hold wildcards):
// a last component without a dot names a directory; a directory part beginning with a dot
// starts at the current directory of its drive; a name without a drive takes the selector's
// drive, another drive its own current directory; a name without a directory part, or with a
// relative one, is taken inside the selector's directory; an empty file name becomes "*" and
// an empty extension the selector's extension.
[[nodiscard]] std::string NormaliseSelectorName(std::string_view name, const SelectorPlace& place);

// Drive and directory part of a path, up to and including the last "\\".
[[nodiscard]] std::string_view DirectoryPartOf(std::string_view path);
[[nodiscard]] std::string_view FilePartOf(std::string_view path);
[[nodiscard]] bool HasWildcards(std::string_view name);
// True when the drive and directory part of a normalised name exist.
[[nodiscard]] bool SelectorDirectoryExists(std::string_view normalised);

// The files matching the pattern (read-only and archive files too; R8 candidates marked by
// size), then every subdirectory of the pattern's directory except "."; in directory order.
// 0, or 4 when the list could not be built.
int ListSelectorEntries(std::string_view pattern, std::vector<FileEntry>& entries);

// The directory that Enter on a listed directory leads to ("..\\" goes to the parent).
[[nodiscard]] std::string EnterDirectory(std::string_view directory, const FileEntry& entry);

}  // namespace texfab
