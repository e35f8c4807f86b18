// Small operations on DOS path strings as the file commands use them.
#pragma once

#include <string>
#include <string_view>

namespace texfab {

std::string UpperCase(std::string_view text);

// A path as typed into a path field, in DOS form: a host path ("/home/me/textures", starting with
// "/") becomes the DOS path of the drive that maps it, other "/" separators become "\\"; blanks
// stay part of the names. A host path no drive maps is kept as typed.
std::string DosFormOfTypedPath(std::string_view typed);

struct PathParts {
  std::string directory;  // drive and directory, with the trailing "\\" (may be empty)
  std::string name;       // file name with extension
};

// Splits after the last "\\" (or after a drive colon when there is no "\\").
PathParts SplitDosPath(std::string_view path);

// Ensures a trailing "\\" (an empty directory stays empty).
std::string WithTrailingBackslash(std::string_view directory);

}  // namespace texfab
