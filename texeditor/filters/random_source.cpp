/*
 * Advances the 32-bit state and scales 15-bit draws.
 */
#include "texeditor/filters/random_source.h"

namespace texfab::filters {

std::uint16_t LcgRandom::Next15() {
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<std::uint16_t>((state_ >> 16) & 0x7FFF);
}

int RandomBelow(RandomSource& source, int k) {
  // The 64-bit product cannot overflow; k = 15 yields at most 14.
  return static_cast<int>(static_cast<std::int64_t>(k) * source.Next15() / 32768);
}

}  // namespace texfab::filters
