// What the benchmarks share: the 64 KiB copy that every figure is divided by, on page-aligned
// buffers that do not alias in the cache, and the three kinds of texture every filter and image
// benchmark runs on.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "texture/r8_bitmap.h"

namespace texfab::bench {

inline constexpr std::size_t kCopyBytes = 65536;
inline constexpr std::size_t kPage = 4096;

// A source and a destination of 64 KiB in one mapping, each starting on its own page with a page
// between them. The destination may start `offset` bytes past its page: two buffers whose
// addresses differ by a small amount modulo 4 KiB (as two heap blocks of 64 KiB do, 16 bytes)
// make the loads wait for the stores they seem to overlap, and the copy takes many times longer.
class CopyBuffers {
 public:
  explicit CopyBuffers(std::size_t offset) {
    size_ = 2 * kCopyBytes + 3 * kPage;
    void* map = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = map == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(map);
    if (base_ == nullptr) return;
    from_ = base_;
    to_ = base_ + kCopyBytes + kPage + offset % kPage;
    std::memset(from_, 1, kCopyBytes);
    std::memset(to_, 0, kCopyBytes);  // touch every page before timing
  }
  ~CopyBuffers() {
    if (base_ != nullptr) munmap(base_, size_);
  }
  CopyBuffers(const CopyBuffers&) = delete;
  CopyBuffers& operator=(const CopyBuffers&) = delete;
  bool ok() const { return base_ != nullptr; }
  std::uint8_t* from() { return from_; }
  std::uint8_t* to() { return to_; }

 private:
  std::uint8_t* base_ = nullptr;
  std::uint8_t* from_ = nullptr;
  std::uint8_t* to_ = nullptr;
  std::size_t size_ = 0;
};

// BM_Copy64KiB/OFFSET: the baseline is offset 0; the others show that it is stable, and 16 shows
// what aliasing costs.
void BM_Copy64KiB(benchmark::State& state);
#define TEXFAB_BENCHMARK_COPY_BASELINE()                                                            \
  [[maybe_unused]] static ::benchmark::internal::Benchmark* const kCopyBaseline =                  \
      ::benchmark::RegisterBenchmark("BM_Copy64KiB", ::texfab::bench::BM_Copy64KiB)                \
          ->Arg(0)->Arg(64)->Arg(1024)->Arg(2048)->Arg(16)

enum class Kind { kFlat, kPhoto, kNoisy };
inline constexpr std::array<const char*, 3> kKindNames = {"flat", "photo", "noisy"};

// flat: the runway sample, large areas of one colour; photo: smooth patches that change slowly
// across the texture with a grain of neighbouring indices, as a picture mapped onto a palette of
// colour ramps; noisy: every index at random. The same on every machine.
R8Bitmap MakeTexture(Kind kind);

// The texture of the benchmark's first argument (0 flat, 1 photo, 2 noisy), labelled with its kind.
const R8Bitmap& TextureFor(benchmark::State& state);

}  // namespace texfab::bench
