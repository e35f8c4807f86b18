#include "texeditor/app/dos_path_text.h"

#include <cctype>

namespace texfab {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

PathParts SplitDosPath(std::string_view path) {
  size_t cut = path.find_last_of('\\');
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string WithTrailingBackslash(std::string_view directory) {
  std::string result(directory);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

}  // namespace texfab
