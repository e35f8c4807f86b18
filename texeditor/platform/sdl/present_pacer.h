// How often a poll for a key may show the frame buffer. Programs poll between short steps of a
// long drawing (the file selector's preview polls once per thumbnail row); presenting on every
// poll waits for the display each time and turns a drawing of a few milliseconds into seconds.
#pragma once

#include <cstdint>

namespace texfab::platform::sdl {

class PresentPacer {
 public:
  explicit PresentPacer(std::uint32_t intervalMs) : intervalMs_(intervalMs) {}

  // True when the last present lies at least one interval back (always before the first).
  // Millisecond ticks may wrap; the unsigned difference stays right across the wrap.
  bool Due(std::uint32_t nowMs) const { return !presented_ || nowMs - lastMs_ >= intervalMs_; }

  void Presented(std::uint32_t nowMs) {
    presented_ = true;
    lastMs_ = nowMs;
  }

 private:
  std::uint32_t intervalMs_;
  std::uint32_t lastMs_ = 0;
  bool presented_ = false;
};

}  // namespace texfab::platform::sdl
