#include "texeditor/platform/machine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "texeditor/platform/bios_keyboard.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/host_config.h"

#ifndef TEXFAB_WINDOW_MODULE_DIR
#define TEXFAB_WINDOW_MODULE_DIR "../libexec/texfab"
#endif

namespace texfab::platform {

void Machine::SetDacBlock(int first, int count, const uint8_t* rgb6) {
  if (first < 0 || count <= 0 || first >= kDacEntries || rgb6 == nullptr) return;
  // A first of 250 with a count of 10 is cut to 6 entries, filling bytes 750 to 767. rgb6 must
  // hold three bytes for each entry kept.
  count = std::min(count, kDacEntries - first);
  for (int i = 0; i < count * 3; ++i) dac_[static_cast<size_t>(first * 3 + i)] = rgb6[i] & 0x3F;
}

void Machine::SetVideoMode(int mode) {
  mode_ = mode;
  frame_.fill(0);
  if (mode == kModeText) textRows_ = 24;
}

void Machine::LoadRomFont8x8() {
  ++romFontLoads_;
  // A later SetVideoMode(kModeText) puts 24 back, so the font load has to follow the mode set.
  if (mode_ == kModeText) textRows_ = 49;
}

std::optional<BiosKey> Machine::CloseRequestKey() {
  if (unsavedSource_ && unsavedSource_()) return BiosKey{kCloseRequestScan, 0, 0};
  if (++closeRequests_ > 1) return std::nullopt;
  return BiosKeyForCharacterKey('x', shift::kAlt);
}

namespace {

WindowFactory& WindowFactorySlot() {
  // A function-local static exists by the first call, even when a backend registers from a static
  // object's constructor before main.
  static WindowFactory factory;
  return factory;
}

// The window backend lives in a module (texfab-window.so), so that a headless run never loads SDL
// and the libraries it pulls in: beside the program in the build tree, in TEXFAB_WINDOW_MODULE_DIR
// (relative to the program's folder) once installed. Empty when there is none.
std::string WindowModulePath() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  const std::string program(self, static_cast<std::size_t>(n));
  const std::size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string folder = program.substr(0, slash + 1);
  for (const std::string& path : {folder + TEXFAB_WINDOW_MODULE, folder + TEXFAB_WINDOW_MODULE_DIR "/" TEXFAB_WINDOW_MODULE}) {
    if (access(path.c_str(), R_OK) == 0) return path;
  }
  return {};
}

bool WindowModuleThere() { return !WindowModulePath().empty(); }

// Loads the module, whose start-up registers its factory. Says why it could not.
bool LoadWindowModule() {
  const std::string path = WindowModulePath();
  // The module stays loaded for the rest of the run: its machine lives until exit.
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
    const char* why = dlerror();
    std::fprintf(stderr, "texfab: cannot load the window backend (%s); running headless\n", why ? why : path.c_str());
    return false;
  }
  if (!WindowFactorySlot()) {
    std::fprintf(stderr, "texfab: %s registers no window backend; running headless\n", path.c_str());
    return false;
  }
  return true;
}

std::unique_ptr<Machine>& MachineSlot() {
  static std::unique_ptr<Machine> machine;
  return machine;
}

[[noreturn]] void ExitWithoutDisplay() {
  std::fflush(stdout);
  std::fputs("texfab: no display (DISPLAY or WAYLAND_DISPLAY); to run headless, give a key script in "
             "TEXFAB_KEYS or TEXFAB_KEYS_FILE, e.g. TEXFAB_KEYS=\"F O {Enter} {Alt+X}\"\n",
             stderr);
  std::exit(kNoDisplayExit);
}

std::unique_ptr<Machine> CreateFromConfig(const HostConfig& config) {
  bool window = false;
  if (config.backend == BackendChoice::kWindow) {
    // Without a display a window library may still "open" a window nobody sees, and wait for
    // keys forever; a test that names a video driver knows what it does.
    window = config.display || config.videoDriverChosen;
    if (!window && !config.HasKeyScript()) ExitWithoutDisplay();
    if (!window) std::fprintf(stderr, "texfab: no display found; running headless\n");
  } else if (config.backend == BackendChoice::kAuto) {
    if (!config.unknownBackend.empty()) {
      std::fprintf(stderr, "texfab: unknown TEXFAB_BACKEND \"%s\", using the default\n",
                   config.unknownBackend.c_str());
    }
    window = config.display && !config.HasKeyScript() && WindowBackendAvailable();
    // Without a display or a script the headless run would end at its first key.
    if (!window && !config.HasKeyScript()) {
      if (!config.display) ExitWithoutDisplay();
      std::fprintf(stderr, "texfab: no window backend (%s) found; running headless\n", TEXFAB_WINDOW_MODULE);
    }
  }
  if (window && !config.badScale.empty()) {
    std::fprintf(stderr, "texfab: TEXFAB_SCALE \"%s\" is not a whole number from 1 to 16; using the default\n",
                 config.badScale.c_str());
  }
  if (window) {
    if (!WindowBackendAvailable()) {
      std::fprintf(stderr, "texfab: no window backend (%s) found; running headless\n", TEXFAB_WINDOW_MODULE);
    } else if (WindowFactorySlot() || LoadWindowModule()) {
      if (auto machine = WindowFactorySlot()()) return machine;
      std::fprintf(stderr, "texfab: could not open a window; running headless\n");
    }
  }
  return HeadlessMachine::FromConfig(config);
}

}  // namespace

Machine& GetMachine() {
  auto& slot = MachineSlot();
  if (!slot) slot = CreateFromConfig(Host());
  return *slot;
}

std::unique_ptr<Machine> InstallMachine(std::unique_ptr<Machine> machine) {
  // Moved out first, since assigning over the slot would destroy the old machine. Installing null
  // makes the next GetMachine build a new one.
  auto old = std::move(MachineSlot());
  MachineSlot() = std::move(machine);
  return old;
}

void RegisterWindowBackend(WindowFactory factory) { WindowFactorySlot() = std::move(factory); }

bool WindowBackendAvailable() { return static_cast<bool>(WindowFactorySlot()) || WindowModuleThere(); }

}  // namespace texfab::platform
