/*
 * Hands a finished report to WriteFileSafely. The path overload runs CheckWriteTarget and forwards
 * to the target overload, which sets the error text only on failure, so a success leaves the
 * caller's string as it was.
 */
#include "report/report_file.h"

#include <cstdint>
#include <span>

#include "fileio/file_writer.h"

namespace tavo32::report {

bool WriteReportFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  return WriteReportFile(CheckWriteTarget(path), bytes, error);
}

bool WriteReportFile(const WriteTarget& target, std::string_view bytes, std::string& error) {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const WriteOutcome written = WriteFileSafely(target, data);
  if (!written.ok) error = written.Message();
  return written.ok;
}

}  // namespace tavo32::report
