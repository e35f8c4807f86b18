#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "texture/colour_mask.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  texfab::ColourMask mask;
  mask.SetProtection(7, true);
  const auto before = mask.Flags();
  if (mask.LoadMaskBytes(std::span<const std::uint8_t>(data, size)) != texfab::MaskLoadResult::Done &&
      mask.Flags() != before) {
    std::abort();  // a refused file must leave the mask as it was
  }
  return 0;
}
