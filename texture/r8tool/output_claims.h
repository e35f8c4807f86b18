#pragma once
// Where the outputs of a conversion of many files land, and the rule that no output may replace
// one of the run's inputs. Each input and each output is looked up once; files are told apart by
// (device, inode), so links and other spellings of one file are caught.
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
  // An existing file by its identity, a file still to be made by its full path.
  using FileId = std::pair<dev_t, ino_t>;
  using Place = std::variant<FileId, std::string>;

  // Looks up every input of the run once.
  explicit OutputClaims(std::span<const std::filesystem::path> inputs);

  // Where out lands: two outputs of one place are one file.
  Place PlaceOf(const std::filesystem::path& out);

  // Why in may not be converted to out (which lands at place): it would replace an input. Nothing
  // when it may.
  std::optional<std::string> InputConflict(const std::filesystem::path& in, const std::filesystem::path& out,
                                           const Place& place) const;

 private:
  std::map<FileId, std::filesystem::path> inputs_;  // identity -> the input's name
  std::map<std::filesystem::path, FileId> inputIds_;
  std::map<std::filesystem::path, std::string> folders_;  // output folder -> its full path
};

}  // namespace texfab::r8tool
