/*
 * Fetches a file's bytes through ReadFileBytes and turns its status into either those bytes or a
 * reason fit to print. Callers test ok first, which is set only after the refusals are past.
 */
#include "texture/r8tool/input_file.h"

#include <cstring>

#include "texture/file_bytes.h"

namespace texfab::r8tool {

std::string SystemReason(int error) { return std::strerror(error); }

InputFile ReadInputFile(const std::filesystem::path& path, std::size_t limit, LongerFile longer) {
  // A file too large to be refused by its size is not read at all.
  FileBytes file =
      ReadFileBytes(path, limit, longer == LongerFile::Refuse ? OverLimit::SkipReading : OverLimit::KeepStart);
  InputFile in;
  switch (file.status) {
    case ReadStatus::CannotOpen:
      in.error = file.folder ? "is a folder, not a file" : "cannot open: " + SystemReason(file.error);
      return in;
    case ReadStatus::ReadError:
      in.error = "cannot read: " + SystemReason(file.error);
      return in;
    case ReadStatus::Ok:
      break;
  }
  if (file.longer && longer == LongerFile::Refuse) {
    // The size is quoted only when it exceeds the limit; otherwise it would contradict the
    // refusal, so the limit is named instead.
    in.error = file.size > limit ? "too large to be a texture (" + std::to_string(file.size) + " bytes)"
                                 : "too large to be a texture (more than " + std::to_string(limit) + " bytes)";
    return in;
  }
  in.ok = true;
  in.bytes = std::move(file.bytes);
  return in;
}

}  // namespace texfab::r8tool
