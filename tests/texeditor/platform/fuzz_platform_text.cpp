// Outside text the platform layer parses: key scripts (environment), DOS wildcard patterns and DOS
// path strings (typed by the user). None may crash, hang or let a snapshot name leave its folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "texeditor/platform/dos_files.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = texfab::platform::ParseKeyScript(text);
  if (parsed.error.empty()) {
    for (const auto& step : parsed.steps) {
      if (step.kind == texfab::platform::ScriptStep::kSnap &&
          (step.name.find('/') != std::string::npos || step.name.find("..") == 0)) {
        std::abort();
      }
    }
  }
  const size_t cut = size / 2;
  texfab::platform::MatchesDosPattern(text.substr(0, cut), text.substr(cut));
  const std::string full = texfab::platform::FullDosPath(text);
  if (full.size() < 3 || full[1] != ':' || full[2] != '\\') std::abort();
  return 0;
}
