// Every Process filter on flat, photo-like and noisy 256 x 256 textures, against copying 64 KiB
// (the figure to divide by).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "texeditor/filters/filters.h"
#include "texture/bench/bench_inputs.h"
#include "texture/colour_mask.h"

namespace {

using namespace texfab;

TEXFAB_BENCHMARK_COPY_BASELINE();

// Each run starts from the texture of its first argument (flat, photo-like or noisy), with a mask
// linked (as in the program) that protects colour 0, and reports the rows as the menu does; the
// copy back from the texture is part of the figure.
template <typename Run>
void RunFilter(benchmark::State& state, Run run) {
  ColourMask mask;
  mask.SetProtection(0, true);
  R8Bitmap current, scratch;
  current.LinkMask(&mask);
  scratch.LinkMask(&mask);
  const R8Bitmap& texture = bench::TextureFor(state);
  int lastRow = 0;
  const filters::RowStarted progress = [&lastRow](int row) { lastRow = row; };
  for (auto _ : state) {
    current.CopyFrom(texture);
    run(current, scratch, progress);
    benchmark::DoNotOptimize(current.Buffer());
    benchmark::DoNotOptimize(lastRow);
  }
}

void BM_DarkenBitmap(benchmark::State& state) {
  RunFilter(state, [](R8Bitmap& c, R8Bitmap&, const filters::RowStarted& p) { filters::DarkenBitmap(c, p); });
}
BENCHMARK(BM_DarkenBitmap)->DenseRange(0, 2);

void BM_LightenBitmap(benchmark::State& state) {
  RunFilter(state, [](R8Bitmap& c, R8Bitmap&, const filters::RowStarted& p) { filters::LightenBitmap(c, p); });
}
BENCHMARK(BM_LightenBitmap)->DenseRange(0, 2);

void BM_AddNoise9(benchmark::State& state) {
  filters::LcgRandom random(1);
  RunFilter(state, [&random](R8Bitmap& c, R8Bitmap&, const filters::RowStarted& p) {
    filters::AddNoise(c, 9, random, p);
  });
}
BENCHMARK(BM_AddNoise9)->DenseRange(0, 2);

void BM_Despeckle(benchmark::State& state) {
  const int level = static_cast<int>(state.range(1));
  RunFilter(state, [level](R8Bitmap& c, R8Bitmap& s, const filters::RowStarted& p) {
    filters::Despeckle(c, s, level, p);
  });
}
BENCHMARK(BM_Despeckle)->ArgsProduct({{0, 1, 2}, {3, 9}});

void BM_Enhance3D(benchmark::State& state) {
  const int type = static_cast<int>(state.range(1));
  RunFilter(state, [type](R8Bitmap& c, R8Bitmap& s, const filters::RowStarted& p) {
    filters::Enhance3D(c, s, type, p);
  });
}
BENCHMARK(BM_Enhance3D)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}});

void BM_Effect(benchmark::State& state) {
  const int type = static_cast<int>(state.range(1));
  RunFilter(state, [type](R8Bitmap& c, R8Bitmap& s, const filters::RowStarted& p) {
    filters::Effect(c, s, type, p);
  });
}
BENCHMARK(BM_Effect)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
