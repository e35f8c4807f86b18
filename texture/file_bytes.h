#pragma once
// Bounded whole-file reading and bounds-checked little-endian access (writing: file_writer.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace texfab {

enum class ReadStatus { Ok, CannotOpen, ReadError };

struct FileBytes {
  ReadStatus status = ReadStatus::CannotOpen;
  std::vector<std::uint8_t> bytes;  // at most the limit asked for
  bool longer = false;              // the file holds more than the limit
  int error = 0;                    // the system's error number of a failed open or read
  bool folder = false;              // CannotOpen because the path names a folder
  std::uint64_t size = 0;           // a regular file's size as the system tells it, else 0
};

// What is read of a file that holds more than the limit: its first limit bytes, or nothing (a
// regular file whose size tells it at once; anything else is read up to the limit anyway).
enum class OverLimit { KeepStart, SkipReading };

// Reads at most limit bytes (longer tells that the file holds more), without waiting on a pipe.
// A regular file is read up to its size and one byte more (for a file that grew meanwhile), never
// beyond limit; anything else at most one byte past the limit.
FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit,
                        OverLimit overLimit = OverLimit::KeepStart);

// Little-endian reads that fail instead of reading past the end.
std::optional<std::uint16_t> ReadLE16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::optional<std::uint32_t> ReadLE32(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutLE16(std::uint8_t* at, std::uint16_t value);
void PutLE32(std::uint8_t* at, std::uint32_t value);

}  // namespace texfab
