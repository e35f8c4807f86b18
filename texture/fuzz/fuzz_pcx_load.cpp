/*
 * Feeds arbitrary bytes to the PCX decoder; one bitmap is reused across inputs.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "texture/r8_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static texfab::R8Bitmap texture;
  texture.DecodePCX(std::span<const std::uint8_t>(data, size));
  return 0;
}
