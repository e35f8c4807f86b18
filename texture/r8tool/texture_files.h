#pragma once
// What a file holds, told by its content where that is safe, and reading or writing a texture in
// each of the formats r8tool knows.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "texture/palette.h"
#include "texture/r8_bitmap.h"

namespace texfab::r8tool {

enum class FileKind { RawR8, CompressedR8, TooLongForR8, Bmp, Pcx, Png };

// BMP, PCX and PNG are recognised by their signature and the header fields the file holds, even
// when it is cut short; anything else is judged as R8 by its length (65 536 raw, shorter
// compressed, longer no R8).
FileKind DetectKind(std::span<const std::uint8_t> file);
std::string KindName(FileKind kind);

enum class OutputKind { R8, Bmp, Pcx, Png, Unknown };
OutputKind OutputKindFor(const std::filesystem::path& path);  // by the extension
std::string ExtensionFor(OutputKind kind);                     // ".R8", ".BMP", ...
bool HasR8Name(const std::filesystem::path& path);

// The geometry a BMP, PCX or PNG header describes, for messages ("320 x 200, 24-bit").
std::string DescribeImage(FileKind kind, std::span<const std::uint8_t> file);

struct ReadOutcome {
  bool ok = false;
  FileKind kind = FileKind::RawR8;
  std::string error;        // why the file gives no texture
  bool wrongShape = false;  // a whole image, but not of 256 x 256 with 8 bits per pixel
};

// Reads the file's texture into texture (scratch is the decoder's work buffer). A file is taken
// for what its signature says; a short one that fails as that image but decodes as a compressed
// R8 is that R8.
ReadOutcome ReadTexture(std::span<const std::uint8_t> file, R8Bitmap& texture, R8Bitmap& scratch);

// Encodes the texture; empty on an unknown kind.
std::vector<std::uint8_t> EncodeTexture(const R8Bitmap& texture, OutputKind kind, const PaletteTable& palette);

int DistinctColours(R8Bitmap& texture);

}  // namespace texfab::r8tool
