// The window backend as the program gets it: SDL and its libraries are loaded from the module
// beside the program only once a window is wanted (SDL's dummy drivers stand in for a display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "texeditor/platform/host_config.h"
#include "texeditor/platform/machine.h"

namespace texfab::platform {
namespace {

bool SdlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libSDL2") != std::string::npos;
}

TEST(WindowModule, IsLoadedFromTheProgramsFolderOnlyWhenAWindowIsWanted) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("TEXFAB_BACKEND", "headless", 1);
  ::setenv("TEXFAB_KEYS", "x", 1);
  LoadHostConfig();
  EXPECT_TRUE(WindowBackendAvailable()) << "texfab-window.so beside the test program";
  EXPECT_TRUE(GetMachine().IsHeadless());
  EXPECT_FALSE(SdlMapped()) << "a headless run loads no SDL";

  ::setenv("TEXFAB_BACKEND", "window", 1);
  ::unsetenv("TEXFAB_KEYS");
  LoadHostConfig();
  InstallMachine(nullptr);
  Machine& window = GetMachine();
  EXPECT_FALSE(window.IsHeadless());
  EXPECT_TRUE(SdlMapped());
  window.Present();
  InstallMachine(nullptr);
}

}  // namespace
}  // namespace texfab::platform
