// Any file content through the R8 reader and, when it is the compressed form, the decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "texture/r8_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static texfab::R8Bitmap current;
  static texfab::R8Bitmap scratch;
  if (current.ReadR8Bytes(std::span<const std::uint8_t>(data, size)) == texfab::LoadResult::Compressed) {
    texfab::DecompressR8(current, scratch);
  }
  return 0;
}
