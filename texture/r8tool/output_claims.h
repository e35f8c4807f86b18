#pragma once
// The conflict rules of a conversion of many files into one folder: no output may replace one of
// the run's inputs, and no two inputs may go to one output. Each input and each output is looked
// up once; files are told apart by (device, inode), so links and other spellings are caught.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

namespace texfab::r8tool {

class OutputClaims {
 public:
  // Looks up every input of the run once.
  explicit OutputClaims(std::span<const std::filesystem::path> inputs);

  // Claims out for in: nothing when in may be converted to out, else why not. A refused claim
  // claims nothing.
  std::optional<std::string> Claim(const std::filesystem::path& in, const std::filesystem::path& out);

 private:
  using FileId = std::pair<dev_t, ino_t>;
  // An existing file by its identity, a file still to be made by its full path.
  using Place = std::variant<FileId, std::string>;
  Place PlaceOf(const std::filesystem::path& out) const;

  std::map<FileId, std::filesystem::path> inputs_;  // identity -> the input's name
  std::map<std::filesystem::path, FileId> inputIds_;
  std::map<Place, std::filesystem::path> made_;     // output place -> the input it was made from
  mutable std::map<std::filesystem::path, std::string> folders_;  // output folder -> its full path
};

}  // namespace texfab::r8tool
