// Any settings text is read and rewritten; the rewrite must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "texture/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  texfab::Settings settings;
  texfab::ParseSettings(settings, text);
  const std::string rewritten = texfab::RewriteSettings(settings, text);
  texfab::Settings again;
  texfab::ParseSettings(again, rewritten);
  if (again.reverse != settings.reverse || again.zoom != settings.zoom ||
      again.createBakFiles != settings.createBakFiles || again.transferFormat != settings.transferFormat) {
    std::abort();
  }
  return 0;
}
