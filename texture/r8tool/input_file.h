#pragma once
// Reading one input file of r8tool whole, with the system's reason when that fails.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace texfab::r8tool {

struct InputFile {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  std::string error;  // "cannot open: No such file or directory", "is a folder", ...
};

enum class LongerFile { Refuse, KeepStart };

// Reads at most limit bytes. A longer file is refused, or its first limit bytes are kept; it is
// never read beyond limit + 1 bytes.
InputFile ReadInputFile(const std::filesystem::path& path, std::size_t limit,
                        LongerFile longer = LongerFile::Refuse);

// "No such file or directory" for an errno value.
std::string SystemReason(int error);

}  // namespace texfab::r8tool
