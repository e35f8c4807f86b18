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
};

// Reads at most limit bytes (longer tells that the file holds more). A regular file is read no
// further than limit; anything else at most one byte more, without waiting on a pipe.
FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

// Little-endian reads that fail instead of reading past the end.
std::optional<std::uint16_t> ReadLE16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::optional<std::uint32_t> ReadLE32(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutLE16(std::uint8_t* at, std::uint16_t value);
void PutLE32(std::uint8_t* at, std::uint32_t value);

}  // namespace texfab
