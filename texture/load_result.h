#pragma once
// Result codes shared by every texture reader and writer (R8, BMP, PCX).
#include <cstdint>

namespace texfab {

enum class LoadResult : std::int16_t {
  Done = 0,
  Compressed = 1,   // R8 reader only: the bytes are in the buffer and still need DecompressR8
  NoMemory = 2,     // constructors
  WrongFormat = 3,
  CannotOpen = 4,   // could not be opened or created
  CannotRead = 5,   // could not be read to the end
  CannotWrite = 6,  // could not be written to the end
};

constexpr int ToInt(LoadResult r) { return static_cast<int>(r); }

}  // namespace texfab
