/*
 * Checks how a DOS path is cut into directory and name, and which folder is chosen to hold
 * TEXFAB.INI. Each location test fills a FakeSystem, passes its Probe() to ChooseSettingsLocation
 * and compares the answer. The expected order is the program folder, then XDG_CONFIG_HOME, then
 * .config under HOME, and the program folder again when neither fallback works.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/settings_location.h"

namespace texfab {
namespace {

TEST(SplitDosPath, DirectoryKeepsItsBackslash) {
  EXPECT_EQ(SplitDosPath("C:\\TEX\\RUNWAY.R8").directory, "C:\\TEX\\");
  EXPECT_EQ(SplitDosPath("C:\\TEX\\RUNWAY.R8").name, "RUNWAY.R8");
  // With no backslash the cut falls after the drive colon, so directory + name still gives the
  // whole path.
  EXPECT_EQ(SplitDosPath("D:PIC.R8").directory, "D:");
  EXPECT_EQ(SplitDosPath("PIC.R8").directory, "");
  EXPECT_EQ(SplitDosPath("PIC.R8").name, "PIC.R8");
}

// A fake system: which folders are writable, which environment variables are set, which
// folders could be created.
struct FakeSystem {
  std::set<std::string> writable;
  std::map<std::string, std::string> env;
  std::vector<std::string> made;
  bool canMake = true;

  // The callbacks capture this, so the FakeSystem must outlive the probe; they read its fields at
  // call time.
  LocationProbe Probe() {
    LocationProbe probe;
    probe.getEnv = [this](const char* name) -> std::optional<std::string> {
      auto it = env.find(name);
      // An unset variable gives nullopt, while one set to "" gives an empty string; the fallback
      // test relies on both.
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    probe.writable = [this](const std::string& folder) { return writable.count(folder) > 0; };
    probe.makeFolder = [this](const std::string& folder) {
      // Recorded even when canMake is false, so made lists attempts, not successes.
      made.push_back(folder);
      return canMake;
    };
    return probe;
  }
};

TEST(SettingsLocation, ProgramFolderWhenWritable) {
  FakeSystem system;
  system.writable = {"/opt/texfab"};
  system.env = {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/me"}};
  SettingsLocation where = ChooseSettingsLocation("/opt/texfab", system.Probe());
  EXPECT_EQ(where.file, "/opt/texfab/TEXFAB.INI");
  EXPECT_TRUE(system.made.empty());
}

TEST(SettingsLocation, FallsBackToTheUserConfigurationFolder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* folder;
  };
  // An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME.
  const Case cases[] = {
      {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/me"}}, "/cfg/texfab"},
      {{{"HOME", "/home/me"}}, "/home/me/.config/texfab"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.config/texfab"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/me"}}, "/home/me/.config/texfab"},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    system.env = c.env;
    SettingsLocation where = ChooseSettingsLocation("/usr/bin", system.Probe());
    EXPECT_EQ(where.directory, c.folder);
    EXPECT_EQ(where.file, std::string(c.folder) + "/TEXFAB.INI");
    // Must be an ASSERT: made[0] below would be out of range on an empty list.
    ASSERT_EQ(system.made.size(), 1u);
    EXPECT_EQ(system.made[0], c.folder);
  }
}

TEST(SettingsLocation, KeepsTheProgramFolderWhenNoFallbackWorks) {
  FakeSystem system;
  system.env = {{"HOME", "/home/me"}};
  system.canMake = false;
  EXPECT_EQ(ChooseSettingsLocation("/usr/bin", system.Probe()).file, "/usr/bin/TEXFAB.INI");
  // Here creation would succeed, but no variable names a folder to try.
  FakeSystem noHome;
  EXPECT_EQ(ChooseSettingsLocation("/usr/bin", noHome.Probe()).file, "/usr/bin/TEXFAB.INI");
}

}  // namespace
}  // namespace texfab
