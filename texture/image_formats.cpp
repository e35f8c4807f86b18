// BMP and PCX: the two exchange formats of a texture. Both are decoded from and encoded to memory.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "texture/file_bytes.h"
#include "texture/r8_bitmap.h"

namespace texfab {

namespace {

constexpr std::size_t kBmpHeaderSize = 54;
constexpr std::size_t kBmpColourTableSize = 1024;
constexpr std::size_t kBmpPixelOffset = kBmpHeaderSize + kBmpColourTableSize;
constexpr std::size_t kBmpFileSize = kBmpPixelOffset + R8Bitmap::kPixelCount;

constexpr std::size_t kPcxHeaderSize = 128;
constexpr std::uint8_t kPcxPaletteMarker = 0x0C;
constexpr int kPcxMaxRun = 63;

struct HeaderField {
  std::size_t offset;
  int size;  // 1, 2 or 4 bytes
  std::uint32_t value;
};

// Header fields of a written BMP (file header and info header); every other byte is 0.
constexpr HeaderField kBmpHeaderFields[] = {
    {0, 1, 'B'},           {1, 1, 'M'},  {2, 4, kBmpFileSize}, {10, 4, kBmpPixelOffset},
    {14, 4, 40},           {18, 4, 256}, {22, 4, 256},         {26, 2, 1},
    {28, 2, 8},            {34, 4, R8Bitmap::kPixelCount},
};

// Header fields of a written PCX; every other byte is 0.
constexpr HeaderField kPcxHeaderFields[] = {
    {0, 1, 10},   {1, 1, 5},    {2, 1, 1},  {3, 1, 8},   {8, 2, 255},
    {10, 2, 255}, {12, 2, 256}, {14, 2, 256}, {65, 1, 1}, {66, 2, 256}, {68, 2, 1},
};

void WriteHeader(std::uint8_t* out, std::span<const HeaderField> fields) {
  for (const HeaderField& f : fields) {
    if (f.size == 1) out[f.offset] = static_cast<std::uint8_t>(f.value);
    if (f.size == 2) PutLE16(out + f.offset, static_cast<std::uint16_t>(f.value));
    if (f.size == 4) PutLE32(out + f.offset, f.value);
  }
}

// How many of the first limit bytes equal the first: eight at a time, so that the length comes
// from the first differing byte rather than from a branch per byte.
int RunLength(const std::uint8_t* bytes, int limit) {
  static_assert(std::endian::native == std::endian::little);  // the first byte is the lowest
  const std::uint64_t same = bytes[0] * 0x0101010101010101u;
  int run = 1;
  for (; run + 8 <= limit; run += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + run, sizeof word);
    if (const std::uint64_t differ = word ^ same; differ != 0) {
      return run + std::countr_zero(differ) / 8;
    }
  }
  while (run < limit && bytes[run] == bytes[0]) ++run;
  return run;
}

}  // namespace

std::vector<std::uint8_t> R8Bitmap::EncodeBMP(const PaletteTable& palette) const {
  std::vector<std::uint8_t> out(kBmpFileSize, 0);
  WriteHeader(out.data(), kBmpHeaderFields);
  for (int i = 0; i < kPaletteEntries; ++i) {
    std::uint8_t* entry = out.data() + kBmpHeaderSize + 4 * i;
    entry[0] = palette[3 * i + 2];
    entry[1] = palette[3 * i + 1];
    entry[2] = palette[3 * i];
  }
  // Rows are stored bottom-up.
  for (int y = 0; y < kSide; ++y) {
    std::memcpy(out.data() + kBmpPixelOffset + static_cast<std::size_t>(kSide - 1 - y) * kSide,
                RowAddress(y), kSide);
  }
  return out;
}

LoadResult R8Bitmap::DecodeBMP(std::span<const std::uint8_t> file) {
  if (file.size() < kBmpHeaderSize) return LoadResult::CannotRead;
  // Width and height are compared as whole 32-bit values, so a top-down (negative height) file is
  // refused. Signature, planes and compression are not looked at.
  if (*ReadLE32(file, 18) != 256 || *ReadLE32(file, 22) != 256 || *ReadLE16(file, 28) != 8) {
    return LoadResult::WrongFormat;
  }
  const std::size_t offset = *ReadLE32(file, 10);
  // File row i is texture row 255 - i. Whole rows that were read stay in their place when the file
  // ends early; a row that is only partly present is not written.
  for (int row = 0; row < kSide; ++row) {
    const std::size_t start = offset + static_cast<std::size_t>(row) * kSide;
    if (offset > file.size() || start > file.size() || file.size() - start < kSide) {
      return LoadResult::CannotRead;
    }
    CopyRowIn(kSide - 1 - row, file.data() + start);
  }
  return LoadResult::Done;
}

std::vector<std::uint8_t> R8Bitmap::EncodePCX(const PaletteTable& palette) const {
  // Sized once for the worst case (every pixel a single index of C0h or above, two bytes each),
  // then cut to what the runs took.
  std::vector<std::uint8_t> out(kPcxHeaderSize + 2 * kPixelCount + 1 + kPaletteBytes, 0);
  WriteHeader(out.data(), kPcxHeaderFields);
  std::uint8_t* at = out.data() + kPcxHeaderSize;
  // Runs stay within a scan line, as other readers expect.
  for (int y = 0; y < kSide; ++y) {
    const std::uint8_t* row = RowAddress(y);
    int x = 0;
    while (x < kSide) {
      const std::uint8_t value = row[x];
      // Most pixels of a detailed texture start no run: that is one well-guessed test.
      const int run = x + 1 < kSide && row[x + 1] == value ? RunLength(row + x, std::min(kSide - x, kPcxMaxRun)) : 1;
      // The count byte is written always and kept only when needed: in a noisy texture a quarter
      // of the pixels need it, at random, which a branch would guess wrong.
      *at = static_cast<std::uint8_t>(0xC0 | run);
      at += (run > 1 || value >= 0xC0) ? 1 : 0;
      *at++ = value;
      x += run;
    }
  }
  *at++ = kPcxPaletteMarker;
  std::memcpy(at, palette.data(), kPaletteBytes);
  at += kPaletteBytes;
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

LoadResult R8Bitmap::DecodePCX(std::span<const std::uint8_t> file) {
  if (file.size() < kPcxHeaderSize) return LoadResult::CannotRead;
  const int width = int{*ReadLE16(file, 8)} - int{*ReadLE16(file, 4)};
  const int height = int{*ReadLE16(file, 10)} - int{*ReadLE16(file, 6)};
  if (width != 255 || height != 255 || file[3] != 8) return LoadResult::WrongFormat;

  std::uint8_t* pixels = pixels_.get();
  std::size_t written = 0;
  std::size_t pos = kPcxHeaderSize;
  while (written < kPixelCount) {
    if (pos >= file.size()) return LoadResult::CannotRead;
    const std::uint8_t b = file[pos++];
    if (b < 0xC0) {
      pixels[written++] = b;
      continue;
    }
    const std::size_t count = b - 0xC0u;
    if (pos >= file.size()) return LoadResult::WrongFormat;  // the data end inside a run
    const std::uint8_t value = file[pos++];
    if (written + count > kPixelCount) break;  // a run past the last pixel is dropped
    std::memset(pixels + written, value, count);
    written += count;
  }
  return LoadResult::Done;
}

}  // namespace texfab
