#pragma once
// Whole-file reading and crash-safe whole-file writing, plus bounds-checked little-endian access.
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

// Reads at most limit bytes of a regular file.
FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

enum class WriteStatus { Ok, CannotCreate, ShortWrite };

// Writes bytes to a temporary file in the target's folder and renames it over the target, so the
// previous file stays whole if anything fails. A symbolic link is followed, not replaced.
WriteStatus WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Creates or truncates path and writes bytes to it (for files that are renamed into place later).
WriteStatus WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Little-endian reads that fail instead of reading past the end.
std::optional<std::uint16_t> ReadLE16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::optional<std::uint32_t> ReadLE32(std::span<const std::uint8_t> bytes, std::size_t offset);
void PutLE16(std::uint8_t* at, std::uint16_t value);
void PutLE32(std::uint8_t* at, std::uint32_t value);

}  // namespace texfab
