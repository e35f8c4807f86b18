/*
 * Supplies the benchmarks with a timed 64 KiB copy as baseline and with three textures. TextureFor
 * makes all three through MakeTexture on its first call and then returns references to the same
 * objects. Fixed seeds make the generated pixels repeat from run to run.
 */
#include "texture/bench/bench_inputs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace texfab::bench {

namespace {

// A small deterministic generator, the same on every machine.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() {
    // Arithmetic wraps modulo 2^32. The low bits have short periods (bit 0 just alternates), so
    // the lowest eight are dropped.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

void BM_Copy64KiB(benchmark::State& state) {
  CopyBuffers buffers(static_cast<std::size_t>(state.range(0)));
  if (!buffers.ok()) {
    state.SkipWithError("no memory");
    return;
  }
  for (auto _ : state) {
    std::memcpy(buffers.to(), buffers.from(), kCopyBytes);
    // Keeps the compiler from removing a copy whose result is never read.
    benchmark::DoNotOptimize(buffers.to());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kCopyBytes));
}

R8Bitmap MakeTexture(Kind kind) {
  if (kind == Kind::kFlat) {
    return R8Bitmap(std::filesystem::path(PROJECT_SOURCE_DIR) / "samples" / "texture" / "RUNWAY.R8");
  }
  R8Bitmap texture;
  Lcg random(kind == Kind::kPhoto ? 7 : 11);
  if (kind == Kind::kNoisy) {
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) texture.SetPixel(x, y, static_cast<std::uint8_t>(random.Next()));
    return texture;
  }
  // Bilinear patches of 32 x 32 between random corner values, plus a grain of -3 to +3.
  std::array<int, 9 * 9> corners;
  for (int& c : corners) c = static_cast<int>(random.Next() % 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // Eight patches a side need nine corners: x = 255 gives cx = 7 and reads column 8.
      const int cx = x / 32, cy = y / 32, fx = x % 32, fy = y % 32;
      const int top = corners[cy * 9 + cx] * (32 - fx) + corners[cy * 9 + cx + 1] * fx;
      const int bottom = corners[(cy + 1) * 9 + cx] * (32 - fx) + corners[(cy + 1) * 9 + cx + 1] * fx;
      // Weights sum to 32 each way, hence 1024: corners 100 and 200 at fx = 8 give 4000 above and
      // below, so 125.
      const int smooth = (top * (32 - fy) + bottom * fy) / (32 * 32);
      const int grain = static_cast<int>(random.Next() % 7) - 3;
      // Without the clamp, 255 + 3 would wrap to 2.
      texture.SetPixel(x, y, static_cast<std::uint8_t>(std::clamp(smooth + grain, 0, 255)));
    }
  }
  return texture;
}

const R8Bitmap& TextureFor(benchmark::State& state) {
  // The order must match Kind and kKindNames, as one index, 0 to 2, selects from both arrays.
  static const std::array<R8Bitmap, 3> textures = {MakeTexture(Kind::kFlat), MakeTexture(Kind::kPhoto),
                                                   MakeTexture(Kind::kNoisy)};
  const auto kind = static_cast<std::size_t>(state.range(0));
  state.SetLabel(kKindNames[kind]);
  return textures[kind];
}

}  // namespace texfab::bench
