// Floyd-Steinberg mapping onto the palette, one picture at a time and several stepped through
// together, on photo-like pictures (smooth waves of colour with grain, each a little shifted).
// items_per_second counts pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "texture/colour_map.h"
#include "texture/palette.h"

namespace {

using texfab::PaletteMapper;
using texfab::Rgb;

constexpr int kSide = 256;

std::vector<Rgb> PhotoLike(int shift) {
  std::vector<Rgb> pixels;
  pixels.reserve(kSide * kSide);
  std::uint32_t seed = 7u + static_cast<std::uint32_t>(shift);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = static_cast<int>(seed >> 29) - 4 + shift;
      auto channel = [&](int wave) { return static_cast<std::uint8_t>(std::clamp(wave + grain, 0, 255)); };
      pixels.push_back({channel(128 + (x * y) % 97 - (y / 3)), channel(90 + (x + 2 * y) % 140),
                        channel(40 + ((x * x + y) >> 8) % 180)});
    }
  }
  return pixels;
}

void BM_MapDithered(benchmark::State& state) {
  const int lanes = static_cast<int>(state.range(0));
  std::vector<std::vector<Rgb>> pictures;
  std::vector<std::vector<std::uint8_t>> indices;
  std::vector<PaletteMapper::DitherPicture> together;
  for (int i = 0; i < lanes; ++i) {
    pictures.push_back(PhotoLike(i));
    indices.emplace_back(pictures.back().size());
  }
  for (int i = 0; i < lanes; ++i) together.push_back({pictures[i], indices[i]});
  PaletteMapper mapper(texfab::BuiltInPalette(), texfab::IndexSet().set());
  mapper.MapDitheredTogether(together, kSide);  // the cells a picture meets, made once
  for (auto _ : state) {
    mapper.MapDitheredTogether(together, kSide);
    benchmark::DoNotOptimize(indices.back().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * lanes);
}
BENCHMARK(BM_MapDithered)->DenseRange(1, PaletteMapper::kDitherLanes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
