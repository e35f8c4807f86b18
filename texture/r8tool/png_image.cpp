// The PNG writer: one 8-bit palette image of 256 x 256 in a single IDAT, deflated by libdeflate in
// one call (libpng's writer feeds zlib row by row, at two to four times the cost for files of about
// the same size).
#include <libdeflate.h>

#include <array>
#include <cstring>
#include <memory>

#include "texture/r8tool/png_image.h"

namespace texfab::r8tool {

namespace {

constexpr int kSide = 256;
constexpr std::size_t kRowBytes = 1 + kSide;  // the filter byte, then the indices
constexpr std::size_t kScanlineBytes = kRowBytes * kSide;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Palette indices are stored unfiltered (filter type 0 on every row): the filters predict sample
// values, and on indices they only made every kind of texture tried larger.
constexpr std::uint8_t kFilterNone = 0;

// libdeflate's levels, picked by measurement on flat, photo-like and noisy textures (zlib's
// default level, which Pillow uses, is the reference for size). A quick look at a sample of rows
// says which kind a texture is: one that shrinks a lot gets level 6 (within 3 % of zlib's size,
// half its time); one that shrinks a little has few long matches to find, and level 3 is as good
// as level 6 there at two thirds of the time; one that does not shrink is stored.
constexpr int kSampleLevel = 1;
constexpr int kCompressibleLevel = 6;
constexpr int kGrainyLevel = 3;
constexpr int kStoreLevel = 0;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// Compressors are large and cheap to reuse, but one serves one thread at a time.
libdeflate_compressor* CompressorFor(int level) {
  thread_local std::array<Compressor, 13> compressors;
  Compressor& slot = compressors[static_cast<std::size_t>(level)];
  if (!slot) slot.reset(libdeflate_alloc_compressor(level));
  return slot.get();
}

// The level for these scanlines, from every eighth row compressed on its own at the fastest
// level: noise is stored at once instead of being searched for matches that are not there.
int LevelFor(const std::uint8_t* scanlines) {
  constexpr int kEvery = 8;
  std::array<std::uint8_t, kRowBytes * (kSide / kEvery)> sample;
  for (int k = 0; k < kSide / kEvery; ++k) {
    std::memcpy(sample.data() + k * kRowBytes, scanlines + k * kEvery * kRowBytes, kRowBytes);
  }
  libdeflate_compressor* c = CompressorFor(kSampleLevel);
  if (c == nullptr) return kCompressibleLevel;
  std::array<std::uint8_t, sample.size()> out;
  // Zero: the result did not fit in the input's size, so it does not shrink.
  const std::size_t packed = libdeflate_deflate_compress(c, sample.data(), sample.size(), out.data(), out.size());
  if (packed == 0 || packed > sample.size() - sample.size() / 32) return kStoreLevel;
  return packed < sample.size() / 3 ? kCompressibleLevel : kGrainyLevel;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 24);
  out[at + 1] = static_cast<std::uint8_t>(value >> 16);
  out[at + 2] = static_cast<std::uint8_t>(value >> 8);
  out[at + 3] = static_cast<std::uint8_t>(value);
}

// Appends a chunk of `length` data bytes whose data the caller has already placed after the
// chunk's length and type (at `start`), then its CRC over type and data.
void CloseChunk(std::vector<std::uint8_t>& out, std::size_t start, std::size_t length) {
  PutBigEndian(out, start, static_cast<std::uint32_t>(length));
  const std::uint32_t crc = libdeflate_crc32(0, out.data() + start + 4, 4 + length);
  out.resize(start + 8 + length + 4);
  PutBigEndian(out, start + 8 + length, crc);
}

// Opens a chunk: room for its length, its type, and `capacity` data bytes. Returns its start.
std::size_t OpenChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::size_t capacity) {
  const std::size_t start = out.size();
  out.resize(start + 8 + capacity);
  std::memcpy(out.data() + start + 4, type, 4);
  return start;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const R8Bitmap& texture, const PaletteTable& palette) {
  std::unique_ptr<std::uint8_t[]> scanlines(new std::uint8_t[kScanlineBytes]);
  for (int y = 0; y < kSide; ++y) {
    scanlines[y * kRowBytes] = kFilterNone;
    std::memcpy(&scanlines[y * kRowBytes + 1], texture.RowAddress(y), kSide);
  }
  const int level = LevelFor(scanlines.get());
  libdeflate_compressor* c = CompressorFor(level);
  if (c == nullptr) return {};

  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  const std::size_t bound = libdeflate_zlib_compress_bound(c, kScanlineBytes);
  out.reserve(kSignature.size() + 25 + 12 + kPaletteBytes + 12 + bound + 12);

  std::size_t at = OpenChunk(out, "IHDR", 13);
  PutBigEndian(out, at + 8, kSide);
  PutBigEndian(out, at + 12, kSide);
  const std::uint8_t rest[5] = {8, 3, 0, 0, 0};  // 8 bits, palette colour, deflate, no filter choice, no interlace
  std::memcpy(out.data() + at + 16, rest, sizeof rest);
  CloseChunk(out, at, 13);

  at = OpenChunk(out, "PLTE", kPaletteBytes);
  std::memcpy(out.data() + at + 8, palette.data(), kPaletteBytes);
  CloseChunk(out, at, kPaletteBytes);

  at = OpenChunk(out, "IDAT", bound);
  const std::size_t packed = libdeflate_zlib_compress(c, scanlines.get(), kScanlineBytes, out.data() + at + 8, bound);
  if (packed == 0) return {};
  CloseChunk(out, at, packed);

  at = OpenChunk(out, "IEND", 0);
  CloseChunk(out, at, 0);
  return out;
}

}  // namespace texfab::r8tool
