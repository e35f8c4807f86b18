// Decoding a compressed R8 and writing BMP, PCX and PNG on flat, photo-like and noisy textures,
// and saving files, against copying 64 KiB.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "texture/bench/bench_inputs.h"
#include "texture/file_writer.h"
#include "texture/r8_bitmap.h"
#include "texture/r8_encoder.h"
#include "texture/r8tool/png_image.h"
#include "texture/r8tool/scanline_deflate.h"

namespace {

using texfab::R8Bitmap;

// The file benchmarks write the flat sample; the codecs run on all three kinds.
const R8Bitmap& Sample() {
  static const R8Bitmap sample = texfab::bench::MakeTexture(texfab::bench::Kind::kFlat);
  return sample;
}

TEXFAB_BENCHMARK_COPY_BASELINE();

// The same bytes copied row by row: on some machines one large memcpy takes a slower path.
void BM_Copy64KiBByRows(benchmark::State& state) {
  texfab::bench::CopyBuffers buffers(0);
  for (auto _ : state) {
    for (std::size_t row = 0; row < 65536; row += 256) std::memcpy(buffers.to() + row, buffers.from() + row, 256);
    benchmark::DoNotOptimize(buffers.to());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_Copy64KiBByRows);

void BM_DecompressR8(benchmark::State& state) {
  const auto compressed = texfab::CompressR8(texfab::bench::TextureFor(state).Pixels());
  if (!compressed) {
    state.SkipWithError("R8 compression does not shrink this texture");
    return;
  }
  R8Bitmap current, scratch;
  for (auto _ : state) {
    current.ReadR8Bytes(*compressed);  // the decoder works in place, so the input is put back each time
    benchmark::DoNotOptimize(texfab::DecompressR8(current, scratch));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
  state.counters["compressed_bytes"] = static_cast<double>(compressed->size());
}
BENCHMARK(BM_DecompressR8)->DenseRange(0, 2);

void BM_EncodeBMP(benchmark::State& state) {
  const R8Bitmap& texture = texfab::bench::TextureFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(texture.EncodeBMP(texfab::BuiltInPalette()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_EncodeBMP)->DenseRange(0, 2);

void BM_EncodePCX(benchmark::State& state) {
  const R8Bitmap& texture = texfab::bench::TextureFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(texture.EncodePCX(texfab::BuiltInPalette()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_EncodePCX)->DenseRange(0, 2);

// r8tool's PNG writer; the counter is the file's size.
void BM_EncodePng(benchmark::State& state) {
  const R8Bitmap& texture = texfab::bench::TextureFor(state);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = texfab::r8tool::EncodePng(texture, texfab::BuiltInPalette());
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->DenseRange(0, 2);

// The texture's rows as the PNG writer deflates them: a filter byte of zero before each.
std::vector<std::uint8_t> Scanlines(const R8Bitmap& texture) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), texture.RowAddress(y), texture.RowAddress(y) + R8Bitmap::kSide);
  }
  return rows;
}

// The deflate step alone, the writer's encoder against libdeflate's levels (second argument;
// zlib's default level, which Pillow uses, is the size to stay close to): the counter is the
// zlib stream's size.
void BM_DeflateScanlines(benchmark::State& state) {
  const std::vector<std::uint8_t> rows = Scanlines(texfab::bench::TextureFor(state));
  std::vector<std::uint8_t> out(texfab::r8tool::ScanlineDeflater::Bound(rows.size()));
  texfab::r8tool::ScanlineDeflater deflater;
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = deflater.Compress(rows, R8Bitmap::kSide + 1, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
  state.counters["zlib_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DeflateScanlines)->DenseRange(0, 2);

void BM_LibdeflateScanlines(benchmark::State& state) {
  const std::vector<std::uint8_t> rows = Scanlines(texfab::bench::TextureFor(state));
  const int level = static_cast<int>(state.range(1));
  state.SetLabel(std::string(texfab::bench::kKindNames[static_cast<std::size_t>(state.range(0))]) + " level " +
                 std::to_string(level));
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  if (c == nullptr) {
    state.SkipWithError("no compressor");
    return;
  }
  std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(c, rows.size()));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = libdeflate_zlib_compress(c, rows.data(), rows.size(), out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_compressor(c);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
  state.counters["zlib_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LibdeflateScanlines)->ArgsProduct({{0, 1, 2}, {1, 2, 6}});

// The whole save: encode, write a temporary file, flush it to disk and rename it into place.
void BM_SaveBMPFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "texture-bench.bmp";
  for (auto _ : state) benchmark::DoNotOptimize(Sample().SaveBMP(path, texfab::BuiltInPalette()));
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65536);
}
BENCHMARK(BM_SaveBMPFile)->Unit(benchmark::kMicrosecond);

// Sixteen R8 files written one by one, and as one batch (staged, synced, renamed, the folder
// synced once): the ratio is what a folder conversion gains from the batch.
constexpr int kBatchFiles = 16;

std::filesystem::path BatchFolder() {
  const auto folder = std::filesystem::temp_directory_path() / "texture-bench-batch";
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_SaveFilesOneByOne(benchmark::State& state) {
  const auto folder = BatchFolder();
  const texfab::R8Bitmap& texture = Sample();
  for (auto _ : state) {
    for (int i = 0; i < kBatchFiles; ++i) {
      benchmark::DoNotOptimize(texfab::WriteFileSafely(folder / (std::to_string(i) + ".r8"), texture.Pixels()));
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFilesOneByOne)->Unit(benchmark::kMicrosecond);

void BM_SaveFilesAsOneBatch(benchmark::State& state) {
  const auto folder = BatchFolder();
  const texfab::R8Bitmap& texture = Sample();
  for (auto _ : state) {
    texfab::WriteBatch batch;
    for (int i = 0; i < kBatchFiles; ++i) batch.Stage(folder / (std::to_string(i) + ".r8"), texture.Pixels());
    benchmark::DoNotOptimize(batch.Commit());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFilesAsOneBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
