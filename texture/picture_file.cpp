/*
 * Turns the bytes of a BMP, PCX or PNG file into a 256 x 256 Picture, or just its palette.
 * ReadPicture recognises the format by the leading bytes and hands the file to one reader, which
 * checks the header before it touches pixels and returns an empty string on success or a reason
 * for the user. Palette pictures get their indices and palette first, and FillColours then derives
 * the RGB pixels from both; deeper BMPs write RGB directly. ReadPicturePalette takes the palette
 * without decoding pixels, and ShowSameColours compares such a palette with another over the
 * indices in use.
 */
#include "texture/picture_file.h"

#include <algorithm>
#include <cstring>

#include "texture/file_bytes.h"
#include "texture/png_reader.h"
#include "texture/r8_bitmap.h"

namespace texfab {

namespace {

constexpr std::size_t kPixels = std::size_t{kPictureSide} * kPictureSide;
constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kPcxHeader = 128;

constexpr std::uint32_t kBmpUncompressed = 0;
constexpr std::uint32_t kBmpRle8 = 1;
constexpr std::uint32_t kBmpBitFields = 3;

std::string Truncated(const char* format, std::size_t have, std::size_t want) {
  return std::string("truncated ") + format + ": " + std::to_string(have) + " of " + std::to_string(want) + " bytes";
}

// One colour channel of a BMP bit-field mask, scaled to 8 bits.
struct Channel {
  // Right shift that brings the field's lowest bit down to bit 0.
  int shift = 0;
  std::uint32_t max = 0;  // the largest value of the field
  std::uint8_t Of(std::uint32_t pixel, std::uint32_t mask) const {
    // A channel whose mask is 0 has max 0; it reads as 0 here instead of dividing by zero below.
    if (max == 0) return 0;
    // Adding max / 2 rounds to the nearest value: 16 in a 5-bit field (max 31) gives (4080 + 15) /
    // 31 = 132.
    return static_cast<std::uint8_t>((((pixel & mask) >> shift) * 255 + max / 2) / max);
  }
};

Channel ChannelOf(std::uint32_t mask) {
  // The loop below ends only when it meets a set bit, so an empty mask has to leave first. For
  // 0x7C00 it stops at shift 10, which makes max 31.
  if (mask == 0) return {};
  Channel c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  c.max = mask >> c.shift;
  return c;
}

// Needs kPixels indices and a filled palette. The largest index, 255, reads palette bytes 765 to
// 767, the last three of the table, so no index needs a range check.
void FillColours(Picture& picture) {
  picture.pixels.resize(kPixels);
  for (std::size_t i = 0; i < kPixels; ++i) {
    const std::size_t at = 3u * picture.indices[i];
    picture.pixels[i] = {picture.palette[at], picture.palette[at + 1], picture.palette[at + 2]};
  }
}

// The colour table of a palette BMP (blue, green, red, unused per entry), as far as the file and
// the pixel-data offset let it go; entries it lacks are black.
void ReadBmpColourTable(std::span<const std::uint8_t> f, std::size_t first, int bits, Picture& picture) {
  picture.palette.fill(0);
  const std::uint32_t used = *ReadLE32(f, 46);
  const std::size_t most = std::size_t{1} << bits;
  // A count of 0 means the full table for the depth, and a count too large for the depth is
  // treated the same way: 4 bits a pixel with a count of 0 gives 16 entries.
  const std::size_t entries = std::min<std::size_t>(used == 0 || used > most ? most : used, kPaletteEntries);
  const std::size_t end = std::min<std::size_t>(f.size(), *ReadLE32(f, 10));
  std::size_t i = 0;
  // Only the three colour bytes have to lie before the end, so a last entry that lacks its unused
  // fourth byte still counts.
  for (; i < entries && first + 4 * i + 3 <= end; ++i) {
    picture.palette[3 * i] = f[first + 4 * i + 2];
    picture.palette[3 * i + 1] = f[first + 4 * i + 1];
    picture.palette[3 * i + 2] = f[first + 4 * i];
  }
  picture.paletteEntries = static_cast<int>(i);
}

// Returns an empty string or the reason for refusal. A failure in the run-length data comes after
// the palette has been stored, so the picture is usable only when the result is empty.
std::string ReadBmp(std::span<const std::uint8_t> f, Picture& picture) {
  const auto infoSize = ReadLE32(f, 14);
  // Past this test the file has at least 54 bytes, which is what lets the header reads below
  // dereference their results unchecked.
  if (!infoSize || f.size() < kBmpFileHeader + 40) return Truncated("BMP", f.size(), kBmpFileHeader + 40);
  if (*infoSize < 40 || *infoSize > 124) return "BMP with an info header of " + std::to_string(*infoSize) + " bytes, which no reader knows";
  const auto width = static_cast<std::int32_t>(*ReadLE32(f, 18));
  const auto height = static_cast<std::int32_t>(*ReadLE32(f, 22));
  const int bits = *ReadLE16(f, 28);
  const std::uint32_t compression = *ReadLE32(f, 30);
  // A negative height marks a file whose rows are stored top-down; both signs of 256 are accepted.
  if (width != kPictureSide || (height != kPictureSide && height != -kPictureSide)) {
    return WrongSize("BMP", width, height);
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return "BMP of " + std::to_string(bits) + " bits a pixel, a depth no reader knows";
  }
  const bool rle = compression == kBmpRle8 && bits == 8;
  const bool fields = compression == kBmpBitFields && (bits == 16 || bits == 32);
  if (compression != kBmpUncompressed && !rle && !fields) {
    return "BMP of " + std::to_string(bits) + " bits a pixel with compression type " + std::to_string(compression) +
           ", which no reader knows";
  }
  const std::size_t offset = *ReadLE32(f, 10);
  // Rows are padded to whole 32-bit words: 1 bit a pixel gives 32 bytes, 24 bits give 768.
  const std::size_t stride = ((std::size_t{kPictureSide} * bits + 31) / 32) * 4;
  // This one test covers every row read in the uncompressed and bit-field loops below, which have
  // no bounds checks of their own. The length of run-length data can't be known beforehand, so
  // DecodeBmpRle8 checks as it goes.
  if (!rle) {
    const std::size_t want = offset + stride * kPictureSide;
    if (f.size() < want) return Truncated("BMP", f.size(), want);
  }
  picture.indexed = bits <= 8;
  const bool bottomUp = height > 0;
  auto fileRow = [&](int y) { return bottomUp ? kPictureSide - 1 - y : y; };  // picture row y
  if (picture.indexed) {
    ReadBmpColourTable(f, kBmpFileHeader + *infoSize, bits, picture);
    picture.indices.resize(kPixels);
    if (rle) {
      std::vector<std::uint8_t> rows(kPixels);
      if (std::string why = DecodeBmpRle8(f, rows.data()); !why.empty()) return why;
      // The decoder delivers rows in file order, bottom row first, so they are turned over here.
      for (int y = 0; y < kPictureSide; ++y) {
        std::memcpy(picture.indices.data() + std::size_t{kPictureSide} * y,
                    rows.data() + std::size_t{kPictureSide} * (kPictureSide - 1 - y), kPictureSide);
      }
    } else {
      const unsigned perByte = 8u / static_cast<unsigned>(bits);
      const unsigned valueMask = (1u << bits) - 1;
      for (int y = 0; y < kPictureSide; ++y) {
        const std::uint8_t* from = f.data() + offset + stride * static_cast<std::size_t>(fileRow(y));
        std::uint8_t* to = picture.indices.data() + std::size_t{kPictureSide} * y;
        for (unsigned x = 0; x < kPictureSide; ++x) {
          // The leftmost pixel sits in the highest bits. At 4 bits a pixel, x = 0 shifts by 4 and
          // x = 1 by 0; at 8 bits the shift is always 0.
          const unsigned shift = 8 - bits * (x % perByte + 1);
          to[x] = static_cast<std::uint8_t>((from[x / perByte] >> shift) & valueMask);
        }
      }
    }
    FillColours(picture);
    return {};
  }
  // Default layouts when the file brings no masks: 8 bits a channel, or 5 bits a channel for
  // 16-bit pixels. 24-bit pixels bypass the masks altogether.
  std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
  if (bits == 16) {
    masks[0] = 0x7C00u;
    masks[1] = 0x03E0u;
    masks[2] = 0x001Fu;
  }
  if (fields) {
    for (int i = 0; i < 3; ++i) {
      // The masks are at byte 54 whether they follow a 40-byte info header or are part of a longer
      // one, so the header size plays no role here.
      const auto mask = ReadLE32(f, kBmpFileHeader + 40 + 4 * static_cast<std::size_t>(i));
      if (!mask) return Truncated("BMP", f.size(), kBmpFileHeader + 52);
      masks[i] = *mask;
    }
  }
  const Channel channels[3] = {ChannelOf(masks[0]), ChannelOf(masks[1]), ChannelOf(masks[2])};
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits) / 8;
  picture.pixels.resize(kPixels);
  for (int y = 0; y < kPictureSide; ++y) {
    const std::uint8_t* from = f.data() + offset + stride * static_cast<std::size_t>(fileRow(y));
    Rgb* to = picture.pixels.data() + std::size_t{kPictureSide} * y;
    for (int x = 0; x < kPictureSide; ++x, from += bytesPerPixel) {
      if (bits == 24) {
        to[x] = {from[2], from[1], from[0]};
        continue;
      }
      std::uint32_t v = std::uint32_t{from[0]} | (std::uint32_t{from[1]} << 8);
      if (bits == 32) v |= (std::uint32_t{from[2]} << 16) | (std::uint32_t{from[3]} << 24);
      to[x] = {channels[0].Of(v, masks[0]), channels[1].Of(v, masks[1]), channels[2].Of(v, masks[2])};
    }
  }
  return {};
}

std::string ReadPcx(std::span<const std::uint8_t> f, Picture& picture) {
  if (f.size() < kPcxHeader) return Truncated("PCX", f.size(), kPcxHeader);
  // The header holds the first and last column and row, both inclusive, hence the + 1: 0 to 255 is
  // 256 wide. Signed arithmetic lets a last value below the first come out as a wrong size rather
  // than wrap.
  const long width = long{*ReadLE16(f, 8)} - *ReadLE16(f, 4) + 1;
  const long height = long{*ReadLE16(f, 10)} - *ReadLE16(f, 6) + 1;
  if (width != kPictureSide || height != kPictureSide) return WrongSize("PCX", width, height);
  const int planes = f[65], bits = f[3];
  if (planes != 1 || bits != 8) {
    return "PCX of " + std::to_string(planes) + (planes == 1 ? " plane" : " planes") + " of " + std::to_string(bits) +
           " bits: only 1 plane of 8 bits (a palette picture) is read";
  }
  if (f[2] != 1) return "PCX without run-length encoding (encoding " + std::to_string(f[2]) + ")";
  R8Bitmap decoded;
  switch (decoded.DecodePCX(f)) {
    case LoadResult::Done:
      break;
    // Size and depth were checked above by the same header fields that DecodePCX tests, so the
    // only cause left for this result is a run without its value byte.
    case LoadResult::WrongFormat:
      return "truncated PCX: the data end inside a run";
    default:
      return "truncated PCX: the pixel data end at byte " + std::to_string(f.size());
  }
  picture.indexed = true;
  picture.indices.assign(decoded.Pixels().begin(), decoded.Pixels().end());
  // The palette at the end: a 0Ch marker and 768 bytes.
  constexpr std::size_t kTail = 1 + kPaletteBytes;
  picture.palette.fill(0);
  picture.paletteEntries = 0;
  // A file without the marker is still read: its palette stays black and paletteEntries 0, which
  // ShowSameColours takes as nothing to compare.
  if (f.size() >= kPcxHeader + kTail && f[f.size() - kTail] == 0x0C) {
    std::copy(f.end() - kPaletteBytes, f.end(), picture.palette.begin());
    picture.paletteEntries = kPaletteEntries;
  }
  FillColours(picture);
  return {};
}

}  // namespace

// Looks only at the first bytes, so a match is no promise that the file can be decoded; the
// readers do the real checks. The PCX test is the weakest and comes last.
PictureFormat PictureFormatOf(std::span<const std::uint8_t> file) {
  if (LooksLikePng(file)) return PictureFormat::Png;
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') return PictureFormat::Bmp;
  if (file.size() >= 4 && file[0] == 10 && file[1] <= 5) return PictureFormat::Pcx;
  return PictureFormat::Unknown;
}

std::string WrongSize(const char* format, long width, long height) {
  return std::string(format) + " of " + std::to_string(width) + " x " + std::to_string(height) +
         ": a texture needs 256 x 256";
}

// Empties the picture first, so nothing of an earlier one survives, then returns an empty string
// on success or the reason for refusal.
std::string ReadPicture(std::span<const std::uint8_t> file, Picture& picture) {
  picture.Clear();
  if (file.size() > kLargestPictureFile) return "larger than any 256 x 256 picture (over 1 MiB)";
  switch (PictureFormatOf(file)) {
    case PictureFormat::Png:
      return DecodePngPicture(file, picture);
    case PictureFormat::Bmp:
      return ReadBmp(file, picture);
    case PictureFormat::Pcx:
      return ReadPcx(file, picture);
    case PictureFormat::Unknown:
      break;
  }
  return "not a BMP, PCX or PNG picture";
}

// Indices that no pixel uses may differ freely. The entry count matters only when it is 0; an
// index at or beyond it is compared with whatever filePalette holds there.
bool ShowSameColours(std::span<const std::uint8_t> indices, const PaletteTable& filePalette, int entries,
                     const PaletteTable& palette) {
  if (entries == 0 || filePalette == palette) return true;  // the usual case needs no look at the pixels
  std::array<bool, kPaletteEntries> used{};
  for (std::uint8_t i : indices) used[i] = true;
  for (int i = 0; i < kPaletteEntries; ++i) {
    if (used[i] && !std::equal(filePalette.begin() + 3 * i, filePalette.begin() + 3 * i + 3, palette.begin() + 3 * i)) {
      return false;
    }
  }
  return true;
}

bool UsesPaletteColours(const Picture& picture, const PaletteTable& palette) {
  return picture.indexed && ShowSameColours(picture.indices, picture.palette, picture.paletteEntries, palette);
}

namespace {

std::uint32_t BigEndian32(std::span<const std::uint8_t> f, std::size_t at) {
  return std::uint32_t{f[at]} << 24 | std::uint32_t{f[at + 1]} << 16 | std::uint32_t{f[at + 2]} << 8 | f[at + 3];
}

// The PLTE chunk of a palette PNG, found by walking the chunks up to the first IDAT, so that a
// caller holding the indices need not inflate the picture a second time.
bool ReadPngPalette(std::span<const std::uint8_t> f, Picture& picture) {
  constexpr std::size_t kSignature = 8, kChunkHead = 8, kCrc = 4;
  constexpr std::size_t kColourTypeAt = kSignature + kChunkHead + 9;  // in IHDR, which comes first
  constexpr std::uint8_t kPaletteColourType = 3;
  // Byte 25 is the colour type: 8 bytes of signature, 8 of chunk head, 4 each of width and height,
  // 1 of depth. The size test also keeps the subtraction in the loop condition from wrapping.
  if (f.size() <= kColourTypeAt || f[kColourTypeAt] != kPaletteColourType) return false;
  std::size_t at = kSignature;
  while (f.size() - at >= kChunkHead) {
    const std::uint32_t length = BigEndian32(f, at);
    const bool plte = std::memcmp(&f[at + 4], "PLTE", 4) == 0;
    // The length comes from the file, so it is held against the bytes left before anything is
    // copied or skipped. Together with the checksum test below, this keeps at within the file.
    if (std::memcmp(&f[at + 4], "IDAT", 4) == 0 || length > f.size() - at - kChunkHead) break;
    if (plte) {
      // Whole entries only, and at most 256, so the copy overruns neither the chunk nor the
      // palette.
      const int count = static_cast<int>(std::min<std::uint32_t>(length / 3, kPaletteEntries));
      std::copy_n(f.begin() + static_cast<std::ptrdiff_t>(at + kChunkHead), 3 * count, picture.palette.begin());
      picture.paletteEntries = count;
      break;
    }
    if (f.size() - at - kChunkHead - length < kCrc) break;
    at += kChunkHead + length + kCrc;
  }
  return true;
}

}  // namespace

// True means a palette picture, not that colours were found: a PCX without the end marker, or a
// PNG without a PLTE chunk before its pixel data, also returns true.
bool ReadPicturePalette(std::span<const std::uint8_t> file, Picture& picture) {
  picture.Clear();
  switch (PictureFormatOf(file)) {
    case PictureFormat::Bmp: {
      const auto infoSize = ReadLE32(file, 14);
      const auto bits = ReadLE16(file, 28);
      // ReadBmpColourTable dereferences its header reads, so the field at byte 46 must be present.
      // The info size needs no limit, because a table starting beyond the file yields 0 entries.
      if (!infoSize || !bits || !ReadLE32(file, 46) || *bits > 8 || *bits == 0) return false;
      ReadBmpColourTable(file, kBmpFileHeader + *infoSize, *bits, picture);
      break;
    }
    case PictureFormat::Pcx: {
      constexpr std::size_t kTail = 1 + kPaletteBytes;
      if (file.size() >= kPcxHeader + kTail && file[file.size() - kTail] == 0x0C) {
        std::copy(file.end() - kPaletteBytes, file.end(), picture.palette.begin());
        picture.paletteEntries = kPaletteEntries;
      }
      break;
    }
    case PictureFormat::Png:
      if (!ReadPngPalette(file, picture)) return false;
      break;
    default:
      return false;
  }
  picture.indexed = true;
  return true;
}

// Needs room for 65536 indices in out and at least 14 bytes in f. Returns an empty string or a
// reason; after a failure, out holds the rows decoded so far.
std::string DecodeBmpRle8(std::span<const std::uint8_t> f, std::uint8_t* out) {
  const std::size_t declared = *ReadLE32(f, 2);
  const std::string endsEarly = declared > f.size()
                                    ? Truncated("BMP", f.size(), declared) + " (a BMP whose pixel data end early)"
                                    : "BMP whose pixel data end early";
  const std::string damaged = "BMP whose run-length data are damaged";
  const std::size_t offset = *ReadLE32(f, 10);
  if (offset > f.size()) return endsEarly;
  std::uint8_t* rows = out;  // in file order: bottom row first
  // Pixels that the file skips, by an early end of line or a move, keep index 0.
  std::memset(rows, 0, kPixels);
  std::size_t pos = offset;
  std::size_t x = 0;
  std::size_t row = 0;
  // Runs don't wrap into the next row: at x = 250 a run of 6 fits and one of 7 is damage.
  auto fits = [&](std::size_t n) { return row < 256 && x + n <= 256; };
  for (bool end = false; !end;) {
    // pos never exceeds the file size, here or after any step below, so this subtraction can't
    // wrap.
    if (f.size() - pos < 2) {
      if (row >= 256) break;  // the last end-of-bitmap mark left out
      return endsEarly;
    }
    const std::uint8_t count = f[pos];
    const std::uint8_t value = f[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of one index
      if (!fits(count)) return damaged;
      std::memset(rows + row * 256 + x, value, count);
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++row;
        break;
      case 1:  // end of bitmap
        end = true;
        break;
      case 2:  // move right and up
        if (f.size() - pos < 2) return endsEarly;
        x += f[pos];
        row += f[pos + 1];
        pos += 2;
        // x or row may equal 256, just past the edge, since an end mark can still follow; fits
        // refuses pixels there.
        if (x > 256 || row > 256) return damaged;
        break;
      default: {  // that many indices as they stand, padded to an even count
        if (!fits(value)) return damaged;
        // The padding byte must be present too: 3 indices take 4 bytes of the file, but only 3 are
        // copied and x moves by 3.
        const std::size_t padded = value + (value & 1u);
        if (f.size() - pos < padded) return endsEarly;
        std::memcpy(rows + row * 256 + x, f.data() + pos, value);
        x += value;
        pos += padded;
        break;
      }
    }
  }
  return {};
}

}  // namespace texfab
