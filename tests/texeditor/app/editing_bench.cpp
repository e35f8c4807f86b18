// The texture commands that walk every pixel, the histogram recount, and a held scroll key in the
// draw screen, on flat, photo-like and noisy textures, against copying 64 KiB. Compare the times as
// ratios.
#include <benchmark/benchmark.h>

#include <memory>

#include "texeditor/app/colour_histogram.h"
#include "texeditor/app/draw_screen.h"
#include "texeditor/app/image_menu.h"
#include "texeditor/app/program.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"
#include "texture/bench/bench_inputs.h"

namespace {

using texfab::R8Bitmap;

TEXFAB_BENCHMARK_COPY_BASELINE();

void BM_RotatePlus90(benchmark::State& state) {
  R8Bitmap from(texfab::bench::TextureFor(state)), to;
  for (auto _ : state) {
    texfab::TurnTexture(from, to, texfab::QuarterTurn::kPlus90);
    benchmark::DoNotOptimize(to.Buffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RotatePlus90)->DenseRange(0, 2);

void BM_RotateMinus90(benchmark::State& state) {
  R8Bitmap from(texfab::bench::TextureFor(state)), to;
  for (auto _ : state) {
    texfab::TurnTexture(from, to, texfab::QuarterTurn::kMinus90);
    benchmark::DoNotOptimize(to.Buffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RotateMinus90)->DenseRange(0, 2);

void BM_FlipVertical(benchmark::State& state) {
  R8Bitmap texture(texfab::bench::TextureFor(state));
  for (auto _ : state) {
    texture.FlipVertical();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlipVertical)->DenseRange(0, 2);

void BM_FlipHorizontal(benchmark::State& state) {
  R8Bitmap texture(texfab::bench::TextureFor(state));
  for (auto _ : state) {
    texture.FlipHorizontal();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlipHorizontal)->DenseRange(0, 2);

void BM_HistogramRecount(benchmark::State& state) {
  R8Bitmap texture(texfab::bench::TextureFor(state));
  texfab::ColourHistogram histogram;
  for (auto _ : state) {
    histogram.Update(texture);
    benchmark::DoNotOptimize(histogram.BarTop(0));
  }
}
BENCHMARK(BM_HistogramRecount)->DenseRange(0, 2);

// Large areas of one colour, as textures have them.
void BM_HistogramRecountOneColour(benchmark::State& state) {
  R8Bitmap texture;
  texture.Fill(77);
  texfab::ColourHistogram histogram;
  for (auto _ : state) {
    histogram.Update(texture);
    benchmark::DoNotOptimize(histogram.BarTop(0));
  }
}
BENCHMARK(BM_HistogramRecountOneColour);

// A headless program with its menus, as the draw screen sees it.
struct HeadlessProgram {
  explicit HeadlessProgram(const R8Bitmap& texture) : machine({}, "."), program(machine) {
    texfab::SetMenuFreeMemorySource([] { return std::uint64_t{412352}; });
    program.textures().current = std::make_unique<R8Bitmap>(texture);
    program.textures().scratch = std::make_unique<R8Bitmap>(*program.textures().current);
    program.textures().undo = std::make_unique<R8Bitmap>(*program.textures().current);
    program.BuildMenus();
  }
  texfab::platform::HeadlessMachine machine;
  texfab::Program program;
};

// Down held in the zoomed draw screen with the cursor on the bottom row: every key scrolls the
// view by one texture row and, with the next key already waiting, draws its abbreviated form.
// Time per key.
void BM_HeldScrollKeyInDrawScreen(benchmark::State& state) {
  constexpr int kKeys = 156;  // the zoomed view's whole vertical range
  HeadlessProgram h(texfab::bench::TextureFor(state));
  h.program.view().zoom = true;
  texfab::ResetView(h.program.view());
  const auto keys = texfab::platform::ParseKeyScript("{Down*156} {Esc}").steps;
  for (auto _ : state) {
    h.program.view().yOffset = 0;
    h.program.drawing().cursorX = 64;
    h.program.drawing().cursorY = 99;
    h.machine.AppendScript(keys);
    texfab::DrawScreen(h.program);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kKeys);
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kKeys,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeldScrollKeyInDrawScreen)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DrawViewFull(benchmark::State& state) {
  HeadlessProgram h(texfab::bench::TextureFor(state));
  for (auto _ : state) {
    texfab::DrawViewFull(h.program);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawViewFull)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
