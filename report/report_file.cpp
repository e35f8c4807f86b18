#include "report/report_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "aircraft/open_save.h"

namespace tavo32::report {
namespace {

namespace fs = std::filesystem;

std::string Failure(const fs::path& path, int code) { return path.string() + ": " + std::strerror(code); }

// The rename would replace a read-only file without asking for write access.
bool WriteProtected(const fs::path& path, const fs::file_status& status) {
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & kWrite) == fs::perms::none || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

bool WriteReportFile(const fs::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path resolved = fs::canonical(path, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status status = fs::status(target, ec);
  if (!ec && fs::exists(status)) {
    if (fs::is_directory(status)) {
      error = Failure(path, EISDIR);
      return false;
    }
    if (!fs::is_regular_file(status)) {
      error = path.string() + ": not a regular file";
      return false;
    }
    if (WriteProtected(target, status)) {
      error = Failure(path, EACCES);
      return false;
    }
  }
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!WriteFileAtomically(target, data, error)) {
    // Name the file the user chose, not the one a link led to.
    if (target != path && error.starts_with(target.string())) error = path.string() + error.substr(target.string().size());
    return false;
  }
  return true;
}

}  // namespace tavo32::report
