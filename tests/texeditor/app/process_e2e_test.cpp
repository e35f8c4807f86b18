// The Process menu in the texfab binary: a filter run from the menu is saved with F2 from inside
// it, and Undo there brings the texture back.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "texfab_runner.h"

namespace texfab::testing {
namespace {
namespace fs = std::filesystem;

constexpr std::uint8_t kBackground = 10;

std::vector<std::uint8_t> WithStray() {
  std::vector<std::uint8_t> pixels(65536, kBackground);
  pixels[50 * 256 + 50] = 40;
  return pixels;
}

std::string SnapDir() {
  fs::path dir = fs::path(PROJECT_BINARY_DIR) / "snaps" / "texfab";
  fs::create_directories(dir);
  return dir.string();
}

TEST(ProcessMenuE2E, FiltersFromTheMenuAreSavedAndUndone) {
  TexfabSandbox box("ProcessMenu");
  box.WriteSettings();
  struct Case {
    const char* keys;
    std::vector<std::uint8_t> want;
  };
  std::vector<std::uint8_t> darkened(65536, kBackground - 1);
  darkened[50 * 256 + 50] = 39;
  const Case cases[] = {
      {"P D {F2} {Alt+X}", std::vector<std::uint8_t>(65536, kBackground)},
      {"P D U {F2} {Alt+X}", WithStray()},
      // Level 0 despeckles nothing; K darkens every pixel.
      {"P - - - D K {F2} {Alt+X}", darkened},
  };
  for (const Case& c : cases) {
    WriteBytes(box.Work() / "STRAY.R8", WithStray());
    RunResult run = box.Run({"STRAY.R8"}, c.keys);
    EXPECT_EQ(run.exitCode, 0) << c.keys << "\n" << run.output;
    EXPECT_EQ(ReadBytes(box.Work() / "STRAY.R8"), c.want) << c.keys;
  }
}

TEST(ProcessMenuE2E, TheMenuShowsItsLevels) {
  TexfabSandbox box("ProcessScreen");
  box.WriteSettings();
  WriteBytes(box.Work() / "STRAY.R8", WithStray());
  RunResult run = box.Run({"STRAY.R8"}, "P + > > {Snap:process-menu} {Alt+X}", SnapDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(fs::path(SnapDir()) / "process-menu.png"));
}

}  // namespace
}  // namespace texfab::testing
