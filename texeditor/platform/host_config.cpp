/*
 * Turns environment variables into one HostConfig and keeps it for the process. ReadHostConfig
 * takes the lookup as a parameter and prints nothing: rejected backend and scale values are stored
 * for whoever reports them. Slot holds the result, which Host fills on first use and
 * LoadHostConfig or SetHostConfig overwrites in place, so references from Host see the new values.
 */
#include "texeditor/platform/host_config.h"

#include "texeditor/platform/dos_paths.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace texfab::platform {
namespace {

bool SetAndNotEmpty(const std::optional<std::string>& value) { return value && !value->empty(); }

std::optional<HostConfig>& Slot() {
  static std::optional<HostConfig> config;
  return config;
}

}  // namespace

HostConfig ReadHostConfig(const EnvironmentLookup& lookup) {
  HostConfig config;
  if (const auto backend = lookup("TEXFAB_BACKEND")) {
    const std::string_view wanted = *backend;
    if (wanted == "window" || wanted == "sdl") {
      config.backend = BackendChoice::kWindow;
    } else if (wanted == "headless") {
      config.backend = BackendChoice::kHeadless;
    } else {
      config.unknownBackend = *backend;
    }
  }
  config.display = SetAndNotEmpty(lookup("DISPLAY")) || SetAndNotEmpty(lookup("WAYLAND_DISPLAY"));
  config.videoDriverChosen = SetAndNotEmpty(lookup("SDL_VIDEODRIVER"));
  if (const auto scale = lookup("TEXFAB_SCALE")) {
    char* end = nullptr;
    const long value = std::strtol(scale->c_str(), &end, 10);
    // The tests refuse text without digits, trailing characters and values out of range: "4" gives
    // 4, while "4x" and "17" go to badScale and windowScale stays 0.
    if (end != scale->c_str() && *end == '\0' && value >= 1 && value <= 16) {
      config.windowScale = static_cast<int>(value);
    } else {
      config.badScale = *scale;
    }
  }
  config.keys = lookup("TEXFAB_KEYS");
  config.keysFile = lookup("TEXFAB_KEYS_FILE");
  if (const auto snapDir = lookup("TEXFAB_SNAP_DIR"); SetAndNotEmpty(snapDir)) config.snapDir = *snapDir;
  config.drives = lookup("TEXFAB_DRIVES");
  if (const auto fail = lookup("TEXFAB_HEAP_FAIL")) {
    char* end = nullptr;
    const long n = std::strtol(fail->c_str(), &end, 10);
    if (end != fail->c_str() && *end == '\0' && n > 0) config.heapFailAt = n;
  }
  // An empty value has to be dropped first: strtoull would stop at its terminator and the test
  // below would accept it as 0.
  if (const auto pinned = lookup("TEXFAB_FREE_MEMORY"); SetAndNotEmpty(pinned)) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(pinned->c_str(), &end, 10);
    if (*end == '\0') config.freeMemory = static_cast<std::uint64_t>(value);
  }
  return config;
}

void LoadHostConfig() { Slot() = ReadHostConfig(GetEnv); }

const HostConfig& Host() {
  if (!Slot()) LoadHostConfig();
  return *Slot();
}

void SetHostConfig(HostConfig config) { Slot() = std::move(config); }

}  // namespace texfab::platform
