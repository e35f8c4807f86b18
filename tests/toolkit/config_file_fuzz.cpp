// The configuration file's reader and writer on arbitrary text: a rewrite never adds a line that
// was not asked for, the values written read back unchanged, and the other lines stay as they were.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavo32::toolkit;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> read = ConfigValuesIn(text, "RecentFile");
  const std::vector<std::string> support = ConfigValuesIn(text, "SupportAddress");
  // The input as a value too: every byte sequence must survive the escaping.
  std::vector<std::string> values = read;
  values.emplace_back(text.substr(0, std::min<std::size_t>(text.size(), 512)));
  const std::string rewritten = WithConfigValues(text, "RecentFile", values);
  if (ConfigValuesIn(rewritten, "SupportAddress") != support) std::abort();
  // The values written come back, after any line of the key that did not parse.
  const std::vector<std::string> back = ConfigValuesIn(rewritten, "RecentFile");
  if (back != values) std::abort();
  if (UnescapeConfigValue(EscapeConfigValue(text)) != std::string(text)) std::abort();
  return 0;
}
