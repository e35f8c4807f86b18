/*
 * Checks the translation between DOS paths and host paths in both directions, and the current
 * drive and directories that relative paths depend on. The fixture supplies D: as a small tree
 * with mixed-case names, while C: stands for the host root unless the configuration says
 * otherwise. Drive map, current drive and host working directory are process-wide state, so the
 * tests change them in a set order and the fixture's TearDown puts them back.
 */
#include <cstdlib>

#include "dos_fixture.h"
#include "texeditor/platform/host_config.h"

namespace texfab::platform {
namespace {

using DosPaths = DosDriveTest;

TEST_F(DosPaths, MapsComponentsCaseInsensitivelyWithExactMatchFirst) {
  const struct {
    const char* dos;
    const char* host;  // relative to the drive root
  } cases[] = {
      {"D:\\TEXTURES\\RUNWAY.R8", "textures/runway.r8"},  // upper case finds lower case
      {"d:/textures/GRASS.r8", "textures/grass.R8"},      // '/' separators, lower-case drive
      {"D:\\textures/Runway.R8", "textures/runway.r8"},   // mixed separators
      {"D:\\mixed.txt", "mixed.txt"},                     // exact match wins
      {"D:\\MIXED.TXT", "Mixed.txt"},                     // else the first in name order
      {"D:\\TEXTURES\\NEW.R8", "textures/NEW.R8"},        // missing file kept as written
      {"D:\\NOPE\\FILE.R8", "NOPE/FILE.R8"},              // missing folder too
      {"D:\\TEXTURES\\SUB\\..\\.\\RUNWAY.R8.", "textures/runway.r8"},  // dots folded
      {"D:\\..\\..\\TEXTURES", "textures"},               // ".." stops at the root
  };
  for (const auto& c : cases) {
    // ToHostPath returns an optional, so a failed translation counts as a mismatch here.
    EXPECT_EQ(ToHostPath(c.dos), Host(c.host)) << c.dos;
  }
}

TEST_F(DosPaths, HostSpellingKeepsTheFileThatExistsAndNamesWithControlCharactersFail) {
  // Both spellings exist side by side, so a lookup that ignored the exact match could return the
  // wrong one of the pair.
  Write("Dup.r8", "lower");
  Write("DUP.R8", "upper");
  EXPECT_EQ(HostSpelledDosPath("D:\\TEXTURES\\RUNWAY.R8"), "D:\\textures\\runway.r8");
  EXPECT_EQ(HostSpelledDosPath("D:\\Dup.r8"), "D:\\Dup.r8");  // exact first: never its case twin
  EXPECT_EQ(HostSpelledDosPath("D:\\textures\\NEW.R8"), "D:\\textures\\NEW.R8");
  // The explicit length keeps the zero byte inside the first string; without it the text would end
  // at "D:\A".
  for (const std::string& bad : {std::string("D:\\A\0B.R8", 8), std::string("D:\\TEXTURES\\\x1b.R8"),
                                std::string("D:\\X\tY\\Z.R8"), std::string("D:\\\x7f")}) {
    EXPECT_FALSE(ToHostPath(bad).has_value()) << bad;
    EXPECT_FALSE(HostSpelledDosPath(bad).has_value()) << bad;
  }
}

TEST_F(DosPaths, DriveCIsTheHostRootAndUnmappedDrivesFail) {
  EXPECT_EQ(ToHostPath("C:\\"), "/");
  EXPECT_EQ(ToHostPath("C:\\BIN\\SH"), "/bin/sh");  // real lower-case names
  EXPECT_FALSE(ToHostPath("Q:\\ANY").has_value());
  EXPECT_FALSE(SetCurrentDrive('Q'));
}

TEST_F(DosPaths, DriveMapComesFromTheEnvironment) {
  // The qualifier is needed because the fixture's own Host(relative) hides the platform function.
  const HostConfig saved = platform::Host();
  SetHostConfig(ReadHostConfig([&](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "TEXFAB_DRIVES") return "E=" + root_.string() + "/textures/;c=/tmp";
    return std::nullopt;
  }));
  // The reset reads the drive list from the configuration in force, so it must run between the two
  // SetHostConfig calls. The map built here outlives the restored configuration. Entries are split
  // at ";", a lower-case drive letter is accepted, and the trailing slash of E: is dropped.
  ResetDriveMap();
  SetHostConfig(saved);
  EXPECT_EQ(DriveRoot('E'), Host("textures"));
  EXPECT_EQ(DriveRoot('C'), "/tmp");
  EXPECT_EQ(ToHostPath("E:\\RUNWAY.R8"), Host("textures/runway.r8"));
}

TEST_F(DosPaths, CurrentDriveAndDirectoryResolveRelativePaths) {
  const std::string onC = CurrentDirectory('C');
  ASSERT_TRUE(SetCurrentDrive('D'));
  EXPECT_EQ(CurrentDrive(), 'D');
  EXPECT_EQ(CurrentDirectory(), "D:\\");
  ASSERT_EQ(ChangeDirectory("TEXTURES\\SUB"), 0);
  EXPECT_EQ(CurrentDirectory(), "D:\\textures\\sub");  // the host's names
  EXPECT_EQ(std::filesystem::current_path(), root_ / "textures" / "sub");
  // From D:\textures\sub, ".." leads to D:\textures. A leading backslash, as in the next check,
  // starts at the root of the current drive instead.
  EXPECT_EQ(ToHostPath("..\\RUNWAY.R8"), Host("textures/runway.r8"));
  EXPECT_EQ(ToHostPath("\\MIXED.TXT"), Host("Mixed.txt"));
  EXPECT_EQ(FullDosPath("..\\X.R8"), "D:\\textures\\X.R8");
  // A failed change returns 3, the DOS code for "path not found", and leaves the current directory
  // as it was, which the check after these two confirms.
  EXPECT_EQ(ChangeDirectory("D:\\NOWHERE"), 3);
  EXPECT_EQ(ChangeDirectory("D:\\MIXED.TXT"), 3);  // a file is no directory
  EXPECT_EQ(CurrentDirectory(), "D:\\textures\\sub");
  EXPECT_EQ(CurrentDirectory('C'), onC);  // other drives keep theirs
}

TEST_F(DosPaths, StartsWhereTheHostWorkingDirectoryIs) {
  std::filesystem::current_path(root_ / "textures");
  // The reset takes its starting point from the host working directory, so the directory has to
  // change first. It also drops D:, which leaves the folder reachable through C:.
  ResetDriveMap();
  const std::string expected = *FromHostPath((root_ / "textures").string());
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(CurrentDirectory(), expected);
  EXPECT_EQ(ToHostPath("RUNWAY.R8"), Host("textures/runway.r8"));
}

TEST_F(DosPaths, HostPathsBecomeDosPathsOfTheLongestRoot) {
  // This file lies under both C:, rooted at "/", and D:, rooted at the test folder. The longer
  // root wins, so the result is not a long C: path.
  EXPECT_EQ(FromHostPath(Host("textures/runway.r8")), "D:\\textures\\runway.r8");
  EXPECT_EQ(FromHostPath("/usr/bin"), "C:\\usr\\bin");
  EXPECT_EQ(FromHostPath("/"), "C:\\");
}

TEST_F(DosPaths, ProgramPathNamesThisExecutable) {
  const std::string program = ProgramPath();
  // /proc/self/exe is the Linux link to the running binary, so the DOS path must translate back to
  // that same file.
  EXPECT_EQ(ToHostPath(program), std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace
}  // namespace texfab::platform
