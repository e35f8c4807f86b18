#pragma once
// Writing a finished report to its file: through a temporary file in the same
// folder, renamed over the target only once every byte is on disk, so a
// failure leaves an earlier report as it was and no partial file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace tavo32::report {

// False with `error` ("PATH: reason") when the report could not be written.
// A file marked read-only and a target that is not a regular file (a folder,
// a device, a FIFO) are refused; a symbolic link is written through.
bool WriteReportFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace tavo32::report
