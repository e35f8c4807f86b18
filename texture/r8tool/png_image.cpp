// The PNG writer: one 8-bit palette image of 256 x 256 in a single IDAT, deflated in one call by
// the scanline encoder (libpng's writer feeds zlib row by row, at two to four times the cost for
// files of about the same size; libdeflate, at the level that comes as close to zlib's default
// size, took twice as long on flat textures as the scanline encoder).
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "texture/r8tool/png_image.h"
#include "texture/r8tool/scanline_deflate.h"

namespace texfab::r8tool {

namespace {

constexpr int kSide = 256;
constexpr std::size_t kRowBytes = 1 + kSide;  // the filter byte, then the indices
constexpr std::size_t kScanlineBytes = kRowBytes * kSide;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Palette indices are stored unfiltered (filter type 0 on every row): the filters predict sample
// values, and on indices they only made every kind of texture tried larger.
constexpr std::uint8_t kFilterNone = 0;

// What one thread reuses from file to file, so that a file costs no allocation but its own.
struct Scratch {
  std::array<std::uint8_t, kScanlineBytes> scanlines{};
  std::vector<std::uint8_t> stream = std::vector<std::uint8_t>(ScanlineDeflater::Bound(kScanlineBytes));
  ScanlineDeflater deflater;
};

std::uint8_t* PutBigEndian(std::uint8_t* at, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) *at++ = static_cast<std::uint8_t>(value >> shift);
  return at;
}

// Length, type, data and the CRC of type and data, at `at`; returns the end.
std::uint8_t* PutChunk(std::uint8_t* at, const char (&type)[5], std::span<const std::uint8_t> data) {
  at = PutBigEndian(at, static_cast<std::uint32_t>(data.size()));
  std::memcpy(at, type, 4);
  if (!data.empty()) std::memcpy(at + 4, data.data(), data.size());
  const std::uint32_t crc = libdeflate_crc32(0, at, 4 + data.size());
  return PutBigEndian(at + 4 + data.size(), crc);
}

constexpr std::size_t kChunkFrame = 12;  // length, type, CRC

}  // namespace

std::vector<std::uint8_t> EncodePng(const R8Bitmap& texture, const PaletteTable& palette) {
  thread_local Scratch scratch;
  for (int y = 0; y < kSide; ++y) {
    scratch.scanlines[y * kRowBytes] = kFilterNone;
    std::memcpy(&scratch.scanlines[y * kRowBytes + 1], texture.RowAddress(y), kSide);
  }
  const std::size_t packed = scratch.deflater.Compress(scratch.scanlines, kRowBytes, scratch.stream);
  if (packed == 0) return {};

  constexpr std::array<std::uint8_t, 13> kHeader = {
      0, 0, 1, 0, 0, 0, 1, 0,  // 256 x 256
      8, 3, 0, 0, 0,           // 8 bits, palette colour, deflate, no filter choice, no interlace
  };
  std::vector<std::uint8_t> out(kSignature.size() + kChunkFrame + kHeader.size() + kChunkFrame + kPaletteBytes +
                                kChunkFrame + packed + kChunkFrame);
  std::uint8_t* at = std::copy(kSignature.begin(), kSignature.end(), out.data());
  at = PutChunk(at, "IHDR", kHeader);
  at = PutChunk(at, "PLTE", std::span(palette.data(), kPaletteBytes));
  at = PutChunk(at, "IDAT", std::span(scratch.stream.data(), packed));
  PutChunk(at, "IEND", {});
  return out;
}

}  // namespace texfab::r8tool
