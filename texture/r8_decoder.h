#pragma once
// The two stages of the compressed R8 decoder, for callers that look at each on its own.
// DecompressR8 (r8_bitmap.h) runs both in the two texture buffers.
#include <cstddef>
#include <cstdint>

namespace texfab {

// Stage 1: 9-bit dictionary codes from source (sourceLength bytes, never read beyond) into work
// (65 537 bytes). Returns the output length including the 0 terminator written at the end code, or
// 0 on failure (no end code before the data run out, an invalid code, or output that does not fit).
std::size_t DecodeR8Codes(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* work);

// Stage 2: run-length data (workLength bytes, the terminator included: it may be a run's value)
// into pixels (65 536 bytes). A 0 control byte or the end of the data ends it. Fails when a run or
// literal block would pass pixel 65 536 or read beyond the data.
bool DecodeR8Runs(const std::uint8_t* work, std::size_t workLength, std::uint8_t* pixels);

}  // namespace texfab
