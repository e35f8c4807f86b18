// Any file through the readers: recognition by content, then R8, BMP (also run-length), PCX or
// PNG decoding as a texture, as a picture (every BMP depth, PCX, PNG of any colour type) and for
// its palette alone.
#include <cstddef>
#include <cstdint>
#include <span>

#include "texture/picture_file.h"
#include "texture/r8tool/picture.h"
#include "texture/r8tool/texture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static texfab::R8Bitmap texture;
  static texfab::R8Bitmap scratch;
  static texfab::Picture picture;
  const std::span<const std::uint8_t> file(data, size);
  texfab::r8tool::ReadTexture(file, texture, scratch);
  texfab::r8tool::ReadMapInput(file, texfab::BuiltInPalette(), picture);
  texfab::ReadPicturePalette(file, picture);
  return 0;
}
