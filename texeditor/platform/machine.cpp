#include "texeditor/platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "texeditor/platform/bios_keyboard.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/host_config.h"

namespace texfab::platform {

void Machine::SetDacBlock(int first, int count, const uint8_t* rgb6) {
  if (first < 0 || count <= 0 || first >= kDacEntries || rgb6 == nullptr) return;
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
  if (mode_ == kModeText) textRows_ = 49;
}

std::optional<BiosKey> Machine::CloseRequestKey() {
  if (unsavedSource_ && unsavedSource_()) return BiosKey{kCloseRequestScan, 0, 0};
  if (++closeRequests_ > 1) return std::nullopt;
  return BiosKeyForCharacterKey('x', shift::kAlt);
}

namespace {

WindowFactory& WindowFactorySlot() {
  static WindowFactory factory;
  return factory;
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
    window = WindowBackendAvailable() && config.display && !config.HasKeyScript();
    // Without a display or a script the headless run would end at its first key.
    if (!window && WindowBackendAvailable() && !config.HasKeyScript()) ExitWithoutDisplay();
  }
  if (window && !config.badScale.empty()) {
    std::fprintf(stderr, "texfab: TEXFAB_SCALE \"%s\" is not a whole number from 1 to 16; using the default\n",
                 config.badScale.c_str());
  }
  if (window) {
    if (!WindowBackendAvailable()) {
      std::fprintf(stderr, "texfab: built without a window backend; running headless\n");
    } else if (auto machine = WindowFactorySlot()()) {
      return machine;
    } else {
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
  auto old = std::move(MachineSlot());
  MachineSlot() = std::move(machine);
  return old;
}

void RegisterWindowBackend(WindowFactory factory) { WindowFactorySlot() = std::move(factory); }

bool WindowBackendAvailable() { return static_cast<bool>(WindowFactorySlot()); }

}  // namespace texfab::platform
