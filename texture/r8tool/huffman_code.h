#pragma once
// Length-limited Huffman codes in deflate's canonical form.
#include <cstdint>
#include <span>

namespace texfab::r8tool {

// Code lengths for symbols of these frequencies, none longer than maxBits (which must allow a
// code for every symbol). Symbols of frequency zero get no code; at least two symbols always get
// one, so that every code is complete (some readers refuse a code of one symbol).
void BuildCodeLengths(std::span<const std::uint32_t> frequencies, int maxBits, std::span<std::uint8_t> lengths);

// The canonical codes for these lengths, bit-reversed as deflate writes them.
void BuildCanonicalCodes(std::span<const std::uint8_t> lengths, std::span<std::uint16_t> codes);

}  // namespace texfab::r8tool
