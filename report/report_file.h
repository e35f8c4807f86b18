#pragma once
// Writing a finished report to its file through the program's writer
// (fileio/file_writer.h): a failure leaves an earlier report as it was and no
// partial file behind.
#include <filesystem>
#include <string>
#include <string_view>

#include "fileio/file_writer.h"

namespace tavo32::report {

// False with `error` ("PATH is a folder", "PATH: reason") when the report could
// not be written. A file marked read-only and a target that is not a regular file
// (a folder, a device, a FIFO) are refused; a symbolic link is written through.
bool WriteReportFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// The same for a target Print has already checked.
bool WriteReportFile(const WriteTarget& target, std::string_view bytes, std::string& error);

}  // namespace tavo32::report
