// Every Process filter on a 256 x 256 texture, against copying 64 KiB (the figure to divide by).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "texeditor/filters/filters.h"
#include "texture/colour_mask.h"

namespace {

using namespace texfab;

const R8Bitmap& Sample() {
  static R8Bitmap sample(std::filesystem::path(PROJECT_SOURCE_DIR) / "samples" / "texture" / "RUNWAY.R8");
  return sample;
}

void BM_Copy64KiB(benchmark::State& state) {
  std::vector<std::uint8_t> from(65536, 1), to(65536);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Copy64KiB);

// Each run starts from the sample, with a mask linked (as in the program) that protects colour 0,
// and reports the rows as the menu does; the copy back from the sample is part of the figure.
template <typename Run>
void RunFilter(benchmark::State& state, Run run) {
  ColourMask mask;
  mask.SetProtection(0, true);
  R8Bitmap current, scratch;
  current.LinkMask(&mask);
  scratch.LinkMask(&mask);
  int lastRow = 0;
  const filters::RowStarted progress = [&lastRow](int row) { lastRow = row; };
  for (auto _ : state) {
    current.CopyFrom(Sample());
    run(current, scratch, progress);
    benchmark::DoNotOptimize(current.Buffer());
    benchmark::DoNotOptimize(lastRow);
  }
}

void BM_DarkenBitmap(benchmark::State& state) {
  RunFilter(state, [](R8Bitmap& c, R8Bitmap&, const filters::RowStarted& p) { filters::DarkenBitmap(c, p); });
}
BENCHMARK(BM_DarkenBitmap);

void BM_LightenBitmap(benchmark::State& state) {
  RunFilter(state, [](R8Bitmap& c, R8Bitmap&, const filters::RowStarted& p) { filters::LightenBitmap(c, p); });
}
BENCHMARK(BM_LightenBitmap);

void BM_AddNoise9(benchmark::State& state) {
  filters::LcgRandom random(1);
  RunFilter(state, [&random](R8Bitmap& c, R8Bitmap&, const filters::RowStarted& p) {
    filters::AddNoise(c, 9, random, p);
  });
}
BENCHMARK(BM_AddNoise9);

void BM_Despeckle(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  RunFilter(state, [level](R8Bitmap& c, R8Bitmap& s, const filters::RowStarted& p) {
    filters::Despeckle(c, s, level, p);
  });
}
BENCHMARK(BM_Despeckle)->Arg(3)->Arg(9);

void BM_Enhance3D(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  RunFilter(state, [type](R8Bitmap& c, R8Bitmap& s, const filters::RowStarted& p) {
    filters::Enhance3D(c, s, type, p);
  });
}
BENCHMARK(BM_Enhance3D)->DenseRange(0, 3);

void BM_Effect(benchmark::State& state) {
  const int type = static_cast<int>(state.range(0));
  RunFilter(state, [type](R8Bitmap& c, R8Bitmap& s, const filters::RowStarted& p) {
    filters::Effect(c, s, type, p);
  });
}
BENCHMARK(BM_Effect)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
