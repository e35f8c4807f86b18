/*
 * Turns the bytes of an image file into 256 x 256 colours, top row first. ReadPicture sends PNG
 * files to their own decoder and 24- and 32-bit BMPs to a reader here that unpacks the colours
 * directly. The other files go through ReadTexture for their indices, then get a palette from the
 * file or from the caller, and the colours are looked up in it. The helpers read header fields
 * without testing for their presence, so they rely on the size checks made before they are called.
 */
#include "texture/r8tool/picture.h"

#include <algorithm>

#include "texture/file_bytes.h"
#include "texture/r8_bitmap.h"
#include "texture/r8tool/png_image.h"
#include "texture/r8tool/texture_files.h"

namespace texfab::r8tool {

namespace {

constexpr int kSide = Picture::kSide;
constexpr std::size_t kPixels = std::size_t{kSide} * kSide;

// One colour channel of a BMP bit-field mask: where its 8 bits sit.
struct Channel {
  int shift = 0;
  bool ok = false;
};

// Accepts a mask only if it is one whole byte: 0x00FF0000 gives shift 16, while 0 or a 10-bit mask
// such as 0x3FF leaves ok false.
Channel ChannelOf(std::uint32_t mask) {
  for (int shift = 0; shift <= 24; shift += 8) {
    if (mask == (0xFFu << shift)) return {shift, true};
  }
  return {};
}

// Uncompressed 24- and 32-bit BMPs (also 32-bit with byte-aligned bit fields), either row order.
std::string ReadTrueColourBmp(std::span<const std::uint8_t> f, Picture& picture) {
  const int bits = *ReadLE16(f, 28);
  const std::uint32_t compression = *ReadLE32(f, 30);
  // The layout without masks: pixels are stored blue, green, red, so in a little-endian 32-bit
  // value blue is the lowest byte and red sits at bit 16.
  Channel red{16, true}, green{8, true}, blue{0, true};
  if (compression == 3 && bits == 32) {
    const auto r = ReadLE32(f, 54), g = ReadLE32(f, 58), b = ReadLE32(f, 62);
    if (!r || !g || !b) return "truncated BMP: its colour masks are missing";
    red = ChannelOf(*r);
    green = ChannelOf(*g);
    blue = ChannelOf(*b);
    if (!red.ok || !green.ok || !blue.ok) return "BMP with colour masks other than 8 bits a colour";
  } else if (compression != 0) {
    return "compressed BMP (compression type " + std::to_string(compression) + "); save it uncompressed";
  }
  const auto width = static_cast<std::int32_t>(*ReadLE32(f, 18));
  const auto height = static_cast<std::int32_t>(*ReadLE32(f, 22));
  // A height of -256 marks a file stored top row first, so both signs pass here and the sign is
  // used again when rows are placed.
  if (width != kSide || (height != kSide && height != -kSide)) {
    return "BMP of " + DescribeImage(FileKind::Bmp, f) + ": only 256 x 256 pictures map to a texture";
  }
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits) / 8;
  // BMP rows are padded to a multiple of 4 bytes: 256 pixels take 768 bytes at 24 bits and 1024 at
  // 32 bits.
  const std::size_t stride = (kSide * bytesPerPixel + 3) & ~std::size_t{3};
  const std::size_t offset = *ReadLE32(f, 10);
  const std::size_t want = offset + stride * kSide;
  if (offset > f.size() || f.size() < want) {
    return "truncated BMP: " + std::to_string(f.size()) + " of " + std::to_string(want) + " bytes";
  }
  picture.pixels.resize(kPixels);
  for (int row = 0; row < kSide; ++row) {
    const int y = height > 0 ? kSide - 1 - row : row;  // positive heights are stored bottom-up
    const std::uint8_t* from = f.data() + offset + static_cast<std::size_t>(row) * stride;
    Rgb* to = picture.pixels.data() + static_cast<std::size_t>(y) * kSide;
    for (int x = 0; x < kSide; ++x, from += bytesPerPixel) {
      if (bits == 24) {
        to[x] = {from[2], from[1], from[0]};
      } else {
        const std::uint32_t v = std::uint32_t{from[0]} | (std::uint32_t{from[1]} << 8) |
                                (std::uint32_t{from[2]} << 16) | (std::uint32_t{from[3]} << 24);
        to[x] = {static_cast<std::uint8_t>(v >> red.shift), static_cast<std::uint8_t>(v >> green.shift),
                 static_cast<std::uint8_t>(v >> blue.shift)};
      }
    }
  }
  picture.indexed = false;
  return {};
}

// The colour table of an 8-bit BMP (blue, green, red, unused per entry); entries it lacks are black.
void ReadBmpColourTable(std::span<const std::uint8_t> f, PaletteTable& palette) {
  palette.fill(0);
  const std::size_t first = 14 + *ReadLE32(f, 14);
  const std::uint32_t used = *ReadLE32(f, 46);
  const std::size_t entries = std::min<std::size_t>(used == 0 ? kPaletteEntries : used, kPaletteEntries);
  // The table ends where the pixel data begin, so pixels are not taken for colours. With a 40-byte
  // info header and pixel data at 1078, first is 54 and entry 255 ends its three colours at 1077,
  // just inside.
  const std::size_t end = std::min<std::size_t>(f.size(), *ReadLE32(f, 10));
  for (std::size_t i = 0; i < entries && first + 4 * i + 3 <= end && first + 4 * i + 3 <= f.size(); ++i) {
    palette[3 * i] = f[first + 4 * i + 2];
    palette[3 * i + 1] = f[first + 4 * i + 1];
    palette[3 * i + 2] = f[first + 4 * i];
  }
}

// The palette at the end of an 8-bit PCX: a 0Ch marker and 768 bytes.
bool ReadPcxPalette(std::span<const std::uint8_t> f, PaletteTable& palette) {
  constexpr std::size_t kTail = 1 + kPaletteBytes;
  // The marker sits 769 bytes before the end; requiring the 128-byte header as well keeps the tail
  // from overlapping it.
  if (f.size() < 128 + kTail || f[f.size() - kTail] != 0x0C) return false;
  std::copy(f.end() - kPaletteBytes, f.end(), palette.begin());
  return true;
}

}  // namespace

std::string ReadPicture(std::span<const std::uint8_t> file, const PaletteTable& r8Palette, Picture& picture) {
  const FileKind kind = DetectKind(file);
  if (kind == FileKind::Png) return DecodePngPicture(file, picture);
  // A BMP too short for its header falls through to ReadTexture, which reports the truncation or
  // reads the file as compressed R8.
  if (kind == FileKind::Bmp && file.size() >= 54) {
    const int bits = *ReadLE16(file, 28);
    if (bits == 24 || bits == 32) return ReadTrueColourBmp(file, picture);
  }
  // Palette images: their indices as r8tool reads them, and the colours the file gives them.
  R8Bitmap texture, scratch;
  const ReadOutcome read = ReadTexture(file, texture, scratch);
  if (!read.ok) return read.error;
  // Switches on the kind ReadTexture settled on, not on the one detected above: a file that starts
  // like a BMP may have turned out to be compressed R8, and then has no colour table to read.
  switch (read.kind) {
    case FileKind::Bmp:
      ReadBmpColourTable(file, picture.palette);
      break;
    case FileKind::Pcx:
      if (!ReadPcxPalette(file, picture.palette)) return "PCX without a palette at its end: its colours are unknown";
      break;
    default:  // R8 files carry no colours: they are shown through the palette
      picture.palette = r8Palette;
      break;
  }
  picture.indexed = true;
  picture.indices.assign(texture.Pixels().begin(), texture.Pixels().end());
  picture.pixels.resize(kPixels);
  for (std::size_t i = 0; i < kPixels; ++i) {
    // Three bytes an entry: index 255 starts at 765, and its blue is byte 767, the last of the
    // table.
    const std::size_t at = 3u * picture.indices[i];
    picture.pixels[i] = {picture.palette[at], picture.palette[at + 1], picture.palette[at + 2]};
  }
  return {};
}

}  // namespace texfab::r8tool
