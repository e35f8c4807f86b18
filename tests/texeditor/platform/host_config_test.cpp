/*
 * Checks how environment variables become a HostConfig, and that the process machine is then built
 * from it. From feeds ReadHostConfig out of a map, so most tests touch neither the real
 * environment nor the installed configuration. Bad values fall back to defaults instead of
 * failing, and some are kept for a warning.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "texeditor/platform/host_config.h"
#include "texeditor/platform/machine.h"

namespace texfab::platform {
namespace {

// A name absent from the map gives nullopt, while one mapped to "" counts as set. The tests rely
// on that difference, for instance for an empty key script.
HostConfig From(const std::map<std::string, std::string>& variables) {
  return ReadHostConfig([&](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  });
}

TEST(HostConfig, NothingSetGivesTheDefaults) {
  const HostConfig config = From({});
  EXPECT_EQ(config.backend, BackendChoice::kAuto);
  EXPECT_TRUE(config.unknownBackend.empty());
  EXPECT_FALSE(config.display);
  // Zero means no scale was chosen, and -1 below means no checkpoint is to fail.
  EXPECT_EQ(config.windowScale, 0);
  EXPECT_FALSE(config.HasKeyScript());
  EXPECT_EQ(config.snapDir, ".");
  EXPECT_FALSE(config.drives.has_value());
  EXPECT_EQ(config.heapFailAt, -1);
  EXPECT_FALSE(config.freeMemory.has_value());
}

TEST(HostConfig, BackendChoiceAndDisplay) {
  EXPECT_EQ(From({{"TEXFAB_BACKEND", "window"}}).backend, BackendChoice::kWindow);
  EXPECT_EQ(From({{"TEXFAB_BACKEND", "sdl"}}).backend, BackendChoice::kWindow);
  EXPECT_EQ(From({{"TEXFAB_BACKEND", "headless"}}).backend, BackendChoice::kHeadless);
  const HostConfig unknown = From({{"TEXFAB_BACKEND", "vga"}});
  // An unknown word leaves the choice at kAuto and is stored so that it can be reported.
  EXPECT_EQ(unknown.backend, BackendChoice::kAuto);
  EXPECT_EQ(unknown.unknownBackend, "vga");
  EXPECT_TRUE(From({{"WAYLAND_DISPLAY", "wayland-0"}}).display);
  EXPECT_FALSE(From({{"DISPLAY", ""}}).display) << "an empty DISPLAY is no display";
  EXPECT_TRUE(From({{"TEXFAB_KEYS", ""}}).HasKeyScript()) << "an empty script is still a script";
  EXPECT_TRUE(From({{"TEXFAB_KEYS_FILE", "k.txt"}}).HasKeyScript());
}

TEST(HostConfig, NumbersOutsideTheirRangeOrMalformedAreIgnored) {
  const struct {
    const char* scale;
    int expected;
  } scales[] = {{"2", 2}, {"16", 16}, {"17", 0}, {"0", 0}, {"x", 0}};
  for (const auto& c : scales) {
    const HostConfig config = From({{"TEXFAB_SCALE", c.scale}});
    EXPECT_EQ(config.windowScale, c.expected) << c.scale;
    // A value that is not taken is kept for the warning.
    EXPECT_EQ(config.badScale, c.expected == 0 ? std::string(c.scale) : std::string()) << c.scale;
  }
  // Trailing characters spoil the whole value: "8x" is not read as 8.
  EXPECT_EQ(From({{"TEXFAB_SCALE", "8x"}}).badScale, "8x");
  // Checkpoints count from 1, so 0 and negative numbers give -1 just as malformed text does.
  const struct {
    const char* fail;
    long expected;
  } fails[] = {{"3", 3}, {"0", -1}, {"-2", -1}, {"3x", -1}, {"", -1}};
  for (const auto& c : fails) {
    EXPECT_EQ(From({{"TEXFAB_HEAP_FAIL", c.fail}}).heapFailAt, c.expected) << c.fail;
  }
  EXPECT_EQ(From({{"TEXFAB_FREE_MEMORY", "412352"}}).freeMemory, std::optional<std::uint64_t>(412352));
  EXPECT_FALSE(From({{"TEXFAB_FREE_MEMORY", "41k"}}).freeMemory.has_value());
  EXPECT_FALSE(From({{"TEXFAB_FREE_MEMORY", ""}}).freeMemory.has_value());
  EXPECT_EQ(From({{"TEXFAB_SNAP_DIR", ""}}).snapDir, ".");
  EXPECT_EQ(From({{"TEXFAB_SNAP_DIR", "/tmp/s"}}).snapDir, "/tmp/s");
}

TEST(HostConfig, TheProcessMachineFollowsTheConfiguration) {
  const HostConfig saved = Host();
  SetHostConfig(From({{"TEXFAB_BACKEND", "headless"}, {"TEXFAB_KEYS", "q"}}));
  // Emptying the slot makes GetMachine build a machine from the configuration set just before; a
  // machine left installed would be returned instead.
  auto old = InstallMachine(nullptr);
  Machine& machine = GetMachine();
  EXPECT_TRUE(machine.IsHeadless());
  EXPECT_EQ(machine.ReadKey() & 0xFF, 'q');
  // Putting the old machine back destroys the test's one, so the reference above must not be used
  // after this.
  InstallMachine(std::move(old));
  SetHostConfig(saved);
}

}  // namespace
}  // namespace texfab::platform
