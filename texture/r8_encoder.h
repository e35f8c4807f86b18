#pragma once
// Writer of the compressed R8 form. TEXFAB itself saves only raw files; this serves the sample
// generator, r8tool and tests, which need valid streams of the format the decoder reads.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace texfab {

// Packs 9-bit codes most significant bit first, eight codes in nine bytes.
std::vector<std::uint8_t> PackR8Codes(std::span<const std::uint16_t> codes);

// Run-length stage: runs (1-127) and literal blocks (128 + 0-127) for the pixels, without an end
// byte (the decoder's terminator ends the data).
std::vector<std::uint8_t> EncodeR8Runs(std::span<const std::uint8_t> pixels);

// Dictionary stage: codes (ending with the end code 511) whose decoded output is exactly data.
std::vector<std::uint16_t> EncodeR8Codes(std::span<const std::uint8_t> data);

// A whole compressed R8 file for up to 65 536 pixels, or nothing when the pixels have no compressed
// form: the file would not be shorter than a raw one (65 536 bytes or more is never read as
// compressed), or the run-length data would not fit the decoder's 65 537-byte work buffer.
std::optional<std::vector<std::uint8_t>> CompressR8(std::span<const std::uint8_t> pixels);

}  // namespace texfab
