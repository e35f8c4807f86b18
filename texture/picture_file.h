#pragma once
// Reading the pictures paint programs save: BMP (1, 4, 8, 16, 24 and 32 bits a pixel,
// uncompressed, 8-bit run-length or with bit fields, either row order), PCX of one plane of 8 bits,
// and PNG of any colour type. A picture is 256 x 256 pixels in colours, and a palette picture also
// keeps its indices and palette, so that a caller can take indices that are already the texture's.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "texture/colour_map.h"
#include "texture/palette.h"

namespace texfab {

constexpr int kPictureSide = 256;
// The largest picture file any reader takes: a 256 x 256 picture needs far less, whatever its
// header, colour table and ancillary chunks hold.
constexpr std::size_t kLargestPictureFile = std::size_t{1} << 20;

struct Picture {
  std::vector<Rgb> pixels;  // kPictureSide * kPictureSide, top row first
  bool indexed = false;     // a palette picture: also its indices and its palette
  std::vector<std::uint8_t> indices;
  PaletteTable palette{};
  int paletteEntries = 0;  // how many entries the file gives (missing ones are black)

  // Empty again, keeping the buffers for the next picture read into it.
  void Clear() {
    indexed = false;
    indices.clear();
    palette.fill(0);
    paletteEntries = 0;
  }
};

enum class PictureFormat { Unknown, Bmp, Pcx, Png };
// By the signature the file starts with.
PictureFormat PictureFormatOf(std::span<const std::uint8_t> file);

// Reads a BMP, PCX or PNG file into picture. Returns an empty string, or why the file gives no
// picture (another size, a depth or layout no reader knows, damaged or cut data); picture is then
// unspecified.
std::string ReadPicture(std::span<const std::uint8_t> file, Picture& picture);

// Only the palette of a BMP, PCX or PNG palette picture (paletteEntries, palette and indexed set, no
// pixels): what a caller that reads the indices itself needs to judge them. False for others.
bool ReadPicturePalette(std::span<const std::uint8_t> file, Picture& picture);

// Whether every index used in indices shows the same colour in filePalette (of entries entries;
// none counts as the texture's own) as in palette.
bool ShowSameColours(std::span<const std::uint8_t> indices, const PaletteTable& filePalette, int entries,
                     const PaletteTable& palette);

// "BMP of 128 x 128: a texture needs 256 x 256".
std::string WrongSize(const char* format, long width, long height);

// ShowSameColours for a picture's own indices and palette (false for a true-colour picture).
bool UsesPaletteColours(const Picture& picture, const PaletteTable& palette);

// Decodes the 8-bit run-length pixel data of a 256 x 256 BMP into rows (65 536 bytes, the file's
// bottom row first). Pixels the data skip (a delta, a line ended early) are index 0. Returns why it
// failed, or an empty string.
std::string DecodeBmpRle8(std::span<const std::uint8_t> file, std::uint8_t* rows);

}  // namespace texfab
