/*
 * Converts and splits path texts in DOS notation, working on the text alone except where a host
 * path is mapped to its DOS form.
 */
#include "texeditor/app/dos_path_text.h"

#include <optional>

#include "texeditor/platform/dos_paths.h"


namespace texfab {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // ASCII only, whatever the locale: the other bytes belong to UTF-8 host names.
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// A leading slash marks a host path; if it has no DOS form it is returned unchanged. Other text
// only has its slashes turned into backslashes.
std::string DosFormOfTypedPath(std::string_view typed) {
  if (!typed.empty() && typed.front() == '/') {
    if (std::optional<std::string> dos = platform::FromHostPath(typed)) return *dos;
    return std::string(typed);
  }
  std::string dos(typed);
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  return dos;
}

PathParts SplitDosPath(std::string_view path) {
  size_t cut = path.find_last_of('\\');
  // Without a backslash the drive colon is the cut: "C:A.R8" splits into "C:" and "A.R8".
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string WithTrailingBackslash(std::string_view directory) {
  std::string result(directory);
  // An empty directory stays empty, because a lone backslash would mean the root.
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

}  // namespace texfab
