// The pseudo-random numbers Add Noise draws: 15-bit uniform values from a source that tests can
// replace.
#pragma once

#include <cstdint>

namespace texfab::filters {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A value in 0-32767.
  virtual std::uint16_t Next15() = 0;
};

// The linear congruential generator of the C standard's sample rand(): state = state *
// 1103515245 + 12345 (mod 2^32), giving bits 16-30 of the new state. Same seed, same sequence on
// every system.
class LcgRandom final : public RandomSource {
 public:
  explicit LcgRandom(std::uint32_t seed = 1) : state_(seed) {}
  void Seed(std::uint32_t seed) { state_ = seed; }
  std::uint16_t Next15() override;

 private:
  std::uint32_t state_;
};

// random(k): k * R / 32768 for the next R of the source, so 0 <= result < k.
int RandomBelow(RandomSource& source, int k);

}  // namespace texfab::filters
