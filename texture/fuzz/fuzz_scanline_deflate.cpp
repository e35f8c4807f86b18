// Any bytes through the scanline deflate encoder: the stream must inflate (zlib) to exactly the
// input, and a buffer one byte too small must be refused, not overrun. The first byte picks the
// row length, and with its top bit the rest is repeated (each copy changed by its number) to a
// texture's size and more, so that the paths of large inputs run too.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "texture/r8tool/scanline_deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static texfab::r8tool::ScanlineDeflater deflater;
  const std::size_t row = data[0] & 0x7F;
  const std::size_t rowBytes = row == 0 ? 257 : row;
  std::span<const std::uint8_t> input(data + 1, size - 1);
  static std::vector<std::uint8_t> large;
  if ((data[0] & 0x80) != 0 && !input.empty()) {
    constexpr std::size_t kLarge = 70000;
    large.resize(kLarge);
    for (std::size_t i = 0; i < kLarge; ++i) {
      large[i] = static_cast<std::uint8_t>(input[i % input.size()] ^ (i / input.size()));
    }
    input = large;
  }
  std::vector<std::uint8_t> out(texfab::r8tool::ScanlineDeflater::Bound(input.size()));
  const std::size_t packed = deflater.Compress(input, rowBytes, out);
  if (packed == 0) std::abort();
  std::vector<std::uint8_t> back(input.size() + 1);
  uLongf backSize = back.size();
  if (uncompress(back.data(), &backSize, out.data(), packed) != Z_OK || backSize != input.size() ||
      (backSize != 0 && std::memcmp(back.data(), input.data(), backSize) != 0)) {
    std::abort();
  }
  std::vector<std::uint8_t> tight(packed - 1);
  if (deflater.Compress(input, rowBytes, tight) != 0) std::abort();
  return 0;
}
