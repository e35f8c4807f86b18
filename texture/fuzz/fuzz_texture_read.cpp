// Any file through r8tool's readers: recognition by content, then R8, BMP (also run-length), PCX or
// PNG decoding as a texture, and as a picture for --map (also true-colour BMP and PNG).
#include <cstddef>
#include <cstdint>
#include <span>

#include "texture/r8tool/picture.h"
#include "texture/r8tool/texture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static texfab::R8Bitmap texture;
  static texfab::R8Bitmap scratch;
  static texfab::r8tool::Picture picture;
  const std::span<const std::uint8_t> file(data, size);
  texfab::r8tool::ReadTexture(file, texture, scratch);
  texfab::r8tool::ReadPicture(file, texfab::BuiltInPalette(), picture);
  return 0;
}
