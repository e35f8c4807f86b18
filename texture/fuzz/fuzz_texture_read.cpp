// Any file through r8tool's reader: recognition by content, then R8, BMP (also run-length), PCX or
// PNG decoding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "texture/r8tool/texture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static texfab::R8Bitmap texture;
  static texfab::R8Bitmap scratch;
  texfab::r8tool::ReadTexture(std::span<const std::uint8_t>(data, size), texture, scratch);
  return 0;
}
