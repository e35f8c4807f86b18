/*
 * Turns an output path into a place that can be compared, and refuses a place that belongs to an
 * input. The constructor records the identities of the inputs that stat finds, PlaceOf returns an
 * identity or a path, and InputConflict looks that place up among the recorded identities. The
 * place given to InputConflict must be the one PlaceOf returned for the same output.
 */
#include "texture/r8tool/output_claims.h"

#include <sys/stat.h>

#include <system_error>

namespace texfab::r8tool {

namespace fs = std::filesystem;

OutputClaims::OutputClaims(std::span<const fs::path> inputs) {
  for (const fs::path& in : inputs) {
    struct stat st {};
    if (::stat(in.c_str(), &st) != 0) continue;
    inputs_.emplace(FileId{st.st_dev, st.st_ino}, in);
    inputIds_.emplace(in, FileId{st.st_dev, st.st_ino});
  }
}

OutputClaims::Place OutputClaims::PlaceOf(const fs::path& out) {
  struct stat st {};
  if (::lstat(out.c_str(), &st) == 0) {
    // For a link, stat overwrites what lstat stored in st, so the identity returned is the
    // target's and not the link's.
    if (!S_ISLNK(st.st_mode) || ::stat(out.c_str(), &st) == 0) return FileId{st.st_dev, st.st_ino};
    std::error_code ec;  // a link to a file not made yet: the place it names
    return fs::weakly_canonical(out, ec).string();
  }
  // Not there yet: its name in its folder, the folder spelled out once per run.
  const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
  auto known = folders_.find(folder);
  if (known == folders_.end()) {
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(folder, ec);
    known = folders_.emplace(folder, (ec ? folder : full).string()).first;
  }
  return (fs::path(known->second) / out.filename()).string();
}

std::optional<std::string> OutputClaims::InputConflict(const fs::path& in, const fs::path& out,
                                                       const Place& place) const {
  const FileId* id = std::get_if<FileId>(&place);
  if (id == nullptr || inputs_.count(*id) == 0) return std::nullopt;
  // Both branches below refuse; this lookup only decides whether the message blames the file's own
  // input or another one.
  const auto own = inputIds_.find(in);
  if (own != inputIds_.end() && own->second == *id) {
    return std::string("the output would replace the input; choose another name");
  }
  return out.string() + " is an input of this conversion; choose another folder";
}

}  // namespace texfab::r8tool
