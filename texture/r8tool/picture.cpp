/*
 * Gives --map one form of picture for every input: BMP, PCX and PNG go to ReadPicture, and
 * anything else is decoded as R8 and coloured through the caller's palette.
 */
#include "texture/r8tool/picture.h"

#include "texture/r8_bitmap.h"
#include "texture/r8tool/texture_files.h"

namespace texfab::r8tool {

std::string ReadMapInput(std::span<const std::uint8_t> file, const PaletteTable& r8Palette, Picture& picture) {
  const FileKind kind = DetectKind(file);
  if (kind == FileKind::Bmp || kind == FileKind::Pcx || kind == FileKind::Png) return ReadPicture(file, picture);
  // R8 files carry no colours: they are shown through the palette.
  R8Bitmap texture, scratch;
  const ReadOutcome read = ReadTexture(file, texture, scratch);
  if (!read.ok) return read.error;
  // Cleared only once decoding succeeded, so a failed R8 file leaves the caller's picture
  // untouched.
  picture.Clear();
  picture.indexed = true;
  picture.palette = r8Palette;
  picture.paletteEntries = kPaletteEntries;
  picture.indices.assign(texture.Pixels().begin(), texture.Pixels().end());
  picture.pixels.resize(picture.indices.size());
  for (std::size_t i = 0; i < picture.indices.size(); ++i) {
    // The palette holds three bytes an entry: index 10 takes its colour from bytes 30, 31 and 32.
    const std::size_t at = 3u * picture.indices[i];
    picture.pixels[i] = {picture.palette[at], picture.palette[at + 1], picture.palette[at + 2]};
  }
  return {};
}

}  // namespace texfab::r8tool
