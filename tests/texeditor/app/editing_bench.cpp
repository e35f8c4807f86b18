// The texture commands that walk every pixel, the histogram recount, and a held scroll key in the
// draw screen, against copying 64 KiB (R8Bitmap::CopyFrom). Compare the times as ratios.
#include <benchmark/benchmark.h>

#include <memory>

#include "texeditor/app/colour_histogram.h"
#include "texeditor/app/draw_screen.h"
#include "texeditor/app/image_menu.h"
#include "texeditor/app/program.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"

namespace {

using texfab::R8Bitmap;

R8Bitmap Pattern() {
  R8Bitmap texture;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) texture.SetPixel(x, y, static_cast<std::uint8_t>(x + 2 * y + (x * y) % 7));
  return texture;
}

void BM_Copy64KiB(benchmark::State& state) {
  R8Bitmap from = Pattern(), to;
  for (auto _ : state) {
    to.CopyFrom(from);
    benchmark::DoNotOptimize(to.Buffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Copy64KiB);

void BM_RotatePlus90(benchmark::State& state) {
  R8Bitmap from = Pattern(), to;
  for (auto _ : state) {
    texfab::TurnTexture(from, to, texfab::QuarterTurn::kPlus90);
    benchmark::DoNotOptimize(to.Buffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RotatePlus90);

void BM_RotateMinus90(benchmark::State& state) {
  R8Bitmap from = Pattern(), to;
  for (auto _ : state) {
    texfab::TurnTexture(from, to, texfab::QuarterTurn::kMinus90);
    benchmark::DoNotOptimize(to.Buffer());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RotateMinus90);

void BM_FlipVertical(benchmark::State& state) {
  R8Bitmap texture = Pattern();
  for (auto _ : state) {
    texture.FlipVertical();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlipVertical);

void BM_FlipHorizontal(benchmark::State& state) {
  R8Bitmap texture = Pattern();
  for (auto _ : state) {
    texture.FlipHorizontal();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlipHorizontal);

void BM_HistogramRecount(benchmark::State& state) {
  R8Bitmap texture = Pattern();
  texfab::ColourHistogram histogram;
  for (auto _ : state) {
    histogram.Update(texture);
    benchmark::DoNotOptimize(histogram.BarTop(0));
  }
}
BENCHMARK(BM_HistogramRecount);

// A headless program with its menus, as the draw screen sees it.
struct HeadlessProgram {
  HeadlessProgram() : machine({}, "."), program(machine) {
    texfab::SetMenuFreeMemorySource([] { return std::uint64_t{412352}; });
    program.textures().current = std::make_unique<R8Bitmap>(Pattern());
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
  HeadlessProgram h;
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
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.iterations()) * kKeys,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeldScrollKeyInDrawScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawViewFull(benchmark::State& state) {
  HeadlessProgram h;
  for (auto _ : state) {
    texfab::DrawViewFull(h.program);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawViewFull);

}  // namespace

BENCHMARK_MAIN();
