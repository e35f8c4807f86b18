// How TEXFAB is set up on this host. Every TEXFAB_* environment variable is read here, once, when
// the program starts (LoadHostConfig), and nowhere else; the rest of the program asks Host().
//
// | variable             | field          | meaning                                                    |
// |----------------------|----------------|------------------------------------------------------------|
// | `TEXFAB_BACKEND`     | backend        | `window` (also `sdl`) or `headless`. Unset: the window when |
// |                      |                | a display is there (`DISPLAY` / `WAYLAND_DISPLAY`) and no   |
// |                      |                | key script is set, else headless. Another value is warned   |
// |                      |                | about and treated as unset. A window that cannot open falls |
// |                      |                | back to headless with a warning.                            |
// | `TEXFAB_SCALE`       | windowScale    | whole window scale 1-16 (another value is warned about and  |
// |                      |                | ignored); otherwise three quarters of the screen (4 on a    |
// |                      |                | 1080p display). Never larger than the screen's usable area. |
// | `TEXFAB_KEYS`        | keys           | headless key script, e.g. `F O {Enter} {Alt+X}`             |
// | `TEXFAB_KEYS_FILE`   | keysFile       | the same script read from a file (when `TEXFAB_KEYS` is     |
// |                      |                | unset)                                                      |
// | `TEXFAB_SNAP_DIR`    | snapDir        | folder for `{Snap:NAME}` screenshots (default `.`)          |
// | `TEXFAB_DRIVES`      | drives         | drive map, e.g. `C=/;D=/home/me/fs5` (default: `C:` = `/`)  |
// | `TEXFAB_HEAP_FAIL`   | heapFailAt     | test hook: the N-th heap checkpoint reports corruption      |
// | `TEXFAB_FREE_MEMORY` | freeMemory     | test hook: a decimal figure the menu panel shows instead of |
// |                      |                | the free memory, so screenshots repeat from run to run      |
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace texfab::platform {

enum class BackendChoice : std::uint8_t { kAuto, kHeadless, kWindow };

struct HostConfig {
  BackendChoice backend = BackendChoice::kAuto;
  std::string unknownBackend;  // a TEXFAB_BACKEND value that is neither choice
  bool display = false;        // DISPLAY or WAYLAND_DISPLAY is set and not empty
  bool videoDriverChosen = false;  // SDL_VIDEODRIVER names a video driver (tests: "dummy")
  int windowScale = 0;         // 0: from the screen size
  std::string badScale;        // a TEXFAB_SCALE value that is not a whole number 1-16
  std::optional<std::string> keys;
  std::optional<std::string> keysFile;
  std::string snapDir = ".";
  std::optional<std::string> drives;
  long heapFailAt = -1;  // -1: never
  std::optional<std::uint64_t> freeMemory;

  [[nodiscard]] bool HasKeyScript() const { return keys.has_value() || keysFile.has_value(); }
};

// Variable name to value, nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The configuration the variables give (the table above).
[[nodiscard]] HostConfig ReadHostConfig(const EnvironmentLookup& lookup);

// Reads the process environment into the configuration of this run; the program does it first.
void LoadHostConfig();
// The configuration of this run (read from the environment on first use if nothing loaded it).
[[nodiscard]] const HostConfig& Host();
// Replaces the configuration of this run (tests).
void SetHostConfig(HostConfig config);

}  // namespace texfab::platform
