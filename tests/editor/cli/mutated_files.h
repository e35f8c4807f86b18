#pragma once
// Damaged aircraft files as the command-line tests make them: a sample with a few bytes
// changed, cut short, extreme 16-bit words written in, or garbage appended.
#include <cstddef>
#include <random>
#include <string>

namespace tavo32 {

inline std::string Mutated(std::string bytes, std::mt19937& random) {
  const auto pick = [&random](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  switch (pick(4)) {
    case 0:  // a few bytes changed
      for (std::size_t k = 0, n = 1 + pick(8); k < n && !bytes.empty(); ++k) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
      break;
    case 1:  // cut short
      bytes.resize(pick(bytes.size()));
      break;
    case 2:  // extreme 16-bit words
      for (std::size_t k = 0, n = 1 + pick(16); k < n && bytes.size() > 1; ++k) {
        static constexpr unsigned kWords[] = {0x7FFF, 0x8000, 0xFFFF, 0x0000, 0xF000};
        const std::size_t at = pick(bytes.size() - 1);
        const unsigned word = kWords[pick(5)];
        bytes[at] = static_cast<char>(word & 0xFF);
        bytes[at + 1] = static_cast<char>(word >> 8);
      }
      break;
    default:  // garbage appended
      for (std::size_t k = 0, n = 1 + pick(512); k < n; ++k) bytes += static_cast<char>(pick(256));
      break;
  }
  return bytes;
}

}  // namespace tavo32
