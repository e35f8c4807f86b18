// The Mask and Color screens end to end: the colour cursor, the mask commands with .MSK files
// saved and loaded, and Replace, Darken and Lighten through the mask, with Undo/Redo.
#include <initializer_list>

#include "editing_cases.h"
#include "special_targets.h"

namespace texfab::testing {
namespace {
namespace fs = std::filesystem;

using Flags = std::vector<std::uint8_t>;

// A mask with the indices of the given inclusive ranges protected.
Flags Protected(std::initializer_list<std::pair<int, int>> ranges) {
  Flags flags(256, 0);
  for (auto [first, last] : ranges)
    for (int i = first; i <= last; ++i) flags[static_cast<std::size_t>(i)] = 1;
  return flags;
}

struct MaskCase {
  const char* keys;  // on the Mask screen, before S OUT.MSK saves the mask
  Flags expected;
};

class MaskE2E : public EditingE2E {
 protected:
  fs::path MaskFile(const char* name) const { return box.Bin() / name; }  // the mask folder

  void RunMaskCases(std::span<const MaskCase> cases) {
    for (const MaskCase& c : cases) {
      box.WriteSettings();
      fs::remove(MaskFile("OUT.MSK"));
      RunResult run = box.Run({}, std::string("M ") + c.keys + " S OUT.MSK {Enter} {Alt+X}");
      ASSERT_EQ(run.exitCode, 0) << c.keys << "\n" << run.output;
      EXPECT_EQ(ReadBytes(MaskFile("OUT.MSK")), c.expected) << c.keys;
    }
  }
};

TEST_F(MaskE2E, MaskCommandsAndTheColourCursor) {
  Flags loaded = Protected({{5, 9}, {200, 200}});
  WriteBytes(MaskFile("GOOD.MSK"), loaded);
  Flags withTwo = loaded;
  withTwo[17] = 2;
  WriteBytes(MaskFile("TWO.MSK"), withTwo);
  WriteBytes(MaskFile("SHORT.MSK"), Flags(255, 1));
  WriteBytes(MaskFile("LONG.MSK"), Flags(257, 1));
  const MaskCase cases[] = {
      {"", Protected({})},
      {"{Space}", Protected({{0, 0}})},
      {"{Space} {Space}", Protected({{0, 1}})},  // Space moves the cursor on
      {"{End} {Space} {Space}", Protected({})},  // ... but not beyond 255
      {"{End} {Space}", Protected({{255, 255}})},
      {"P", Protected({{0, 31}})},
      {"G 40 {Enter} P", Protected({{32, 43}})},
      {"G 115 {Enter} P", Protected({{115, 115}})},
      {"G 170 {Enter} P", Protected({{160, 175}})},
      {"P G 20 {Enter} U", Protected({})},
      {"I G 50 {Enter} U", Protected({{0, 43}, {56, 255}})},
      {"I", Protected({{0, 255}})},
      {"P I I", Protected({{0, 31}})},
      {"P I C", Protected({})},
      {"G -12 {Enter} {Space}", Protected({{12, 12}})},
      {"G 256 {Enter} {Space}", Protected({{0, 0}})},  // out of range: the cursor stays
      {"G 40 {Enter} {Tab} {Space}", Protected({{44, 44}})},
      {"G 43 {Enter} {Tab} {Space}", Protected({{44, 44}})},
      {"G 113 {Enter} {Tab} {Space}", Protected({{114, 114}})},
      {"{End} {Tab} {Space}", Protected({{255, 255}})},
      {"{Tab} {Tab} {Space}", Protected({{44, 44}})},
      {"{Right*9} {Left} {Space}", Protected({{8, 8}})},
      {"{Left} {Space}", Protected({{0, 0}})},
      {"{Shift+Right*2} {Shift+Left} {Space}", Protected({{8, 8}})},
      {"{Shift+Right} {Shift+Left} {Space}", Protected({{0, 0}})},
      {"{Shift+Right*40} {Space}", Protected({{255, 255}})},
      {"{End} {Home} {Space}", Protected({{0, 0}})},
      // Loading: a good file replaces the mask; a wrong one (x answers its message) leaves it.
      {"P L GOOD.MSK {Enter}", loaded},
      {"P L TWO.MSK {Enter} x", Protected({{0, 31}})},
      {"P L SHORT.MSK {Enter} x", Protected({{0, 31}})},
      {"P L LONG.MSK {Enter} x", Protected({{0, 31}})},
      {"P L NOFILE.MSK {Enter} x", Protected({{0, 31}})},
      {"P L {Esc}", Protected({{0, 31}})},
      {"P S {Esc} {Space}", Protected({{1, 31}})},
      // The mask lives for the whole run, across the screens.
      {"P {Esc} I V {Esc} M", Protected({{0, 31}})},
  };
  RunMaskCases(cases);
}

// A folder that has the chosen name is refused ("Couldn't open", answered with x) and stays.
TEST_F(MaskE2E, SavingOntoAFolderLeavesTheFolder) {
  box.WriteSettings();
  fs::create_directories(MaskFile("DIR.MSK"));
  RunResult run = box.Run({}, "M P S DIR.MSK {Enter} x S OUT.MSK {Enter} {Alt+X}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::is_directory(MaskFile("DIR.MSK")));
  EXPECT_FALSE(fs::exists(MaskFile("DIR.BAK")));
  EXPECT_EQ(ReadBytes(MaskFile("OUT.MSK")), Protected({{0, 31}}));
}

// The mask's backup is OUT.MSK.BAK, so the backup OUT.BAK of a texture OUT.R8 beside it stays.
TEST_F(MaskE2E, SavingOverAMaskFileKeepsTheOldOneAsMskBak) {
  box.WriteSettings();
  WriteBytes(MaskFile("OUT.MSK"), Protected({{1, 1}}));
  const std::vector<std::uint8_t> textureBackup(65536, 9);
  WriteBytes(MaskFile("OUT.BAK"), textureBackup);
  RunResult run = box.Run({}, "M P S OUT.MSK {Enter} {Alt+X}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(MaskFile("OUT.MSK")), Protected({{0, 31}}));
  EXPECT_EQ(ReadBytes(MaskFile("OUT.MSK.BAK")), Protected({{1, 1}}));
  EXPECT_EQ(ReadBytes(MaskFile("OUT.BAK")), textureBackup);
}

// A mask saved onto a FIFO, a device or a dangling link is refused ("Couldn't open (is a FIFO)",
// answered with x) and leaves it as it was; a link to a file is written through.
TEST_F(MaskE2E, SavingFollowsTheTargetRule) {
  int n = 0;
  for (const SpecialTarget& target : SpecialTargets()) {
    SCOPED_TRACE(target.name);
    box.WriteSettings();
    const std::string name = "SPECIAL" + std::to_string(++n) + ".MSK";
    const fs::path outside = box.Root() / ("outside" + std::to_string(n) + ".msk");
    if (!MakeSpecialTarget(target.kind, MaskFile(name.c_str()), outside)) continue;
    const bool refused = *target.reason != '\0';
    RunResult run = box.Run({}, "M P S " + name + " {Enter} " + (refused ? "x " : "") + "{Alt+X}");
    ASSERT_NE(run.exitCode, kTimedOut) << "the save waited on its target";
    EXPECT_EQ(run.exitCode, 0) << run.output;
    if (refused) {
      EXPECT_FALSE(fs::exists(outside));
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(MaskFile(name.c_str()))));
    } else {
      EXPECT_TRUE(fs::is_symlink(MaskFile(name.c_str())));
      EXPECT_EQ(ReadBytes(outside), Protected({{0, 31}}));
    }
  }
  for (const auto& entry : fs::directory_iterator(box.Bin())) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
  }
}

// TestPixel covers every index; colour 40 is inside ramp 32-43, 32 its first entry, 43 its last.
TEST_F(EditingE2E, ColorScreenCommands) {
  const EditCase cases[] = {
      {"C G 40 {Enter} P 7 {Enter}", [](const Pixels& p) { return Replaced(p, 40, 7); }},
      {"C G 40 {Enter} P -7 {Enter}", [](const Pixels& p) { return Replaced(p, 40, 7); }},
      {"C G 40 {Enter} P 256 {Enter}", Same},
      {"C G 40 {Enter} P {Esc}", Same},
      {"C {End} P 0 {Enter}", [](const Pixels& p) { return Replaced(p, 255, 0); }},
      {"C G 33 {Enter} K", [](const Pixels& p) { return Replaced(p, 33, 32); }},
      {"C G 32 {Enter} K", Same},
      {"C G 42 {Enter} L", [](const Pixels& p) { return Replaced(p, 42, 43); }},
      {"C G 43 {Enter} L", Same},
      {"C G 115 {Enter} K L", Same},  // outside the ramps
      {"C G 42 {Enter} K K", [](const Pixels& p) { return Replaced(p, 42, 41); }},  // cursor stays
      {"C G 42 {Enter} {Tab} {Left} L", Same},  // Tab goes to 44, Left to 43: the ramp's end
      {"C G 40 {Enter} P 7 {Enter} U", Same},
      {"C G 40 {Enter} P 7 {Enter} U U", [](const Pixels& p) { return Replaced(p, 40, 7); }},
      {"C G 33 {Enter} K U", Same},
      {"C G 33 {Enter} K U U", [](const Pixels& p) { return Replaced(p, 33, 32); }},
      {"C G 33 {Enter} K {Esc} U", Same},
      {"C G 42 {Enter} L U U", [](const Pixels& p) { return Replaced(p, 42, 43); }},
      {"C G 42 {Enter} L {Esc} U", Same},
      {"C {Space} G 40 {Enter} P 7 {Enter}", [](const Pixels& p) { return Replaced(p, 40, 7); }},
      // A protected colour is never written.
      {"M G 40 {Enter} {Space} {Esc} C G 40 {Enter} P 7 {Enter}", Same},
      {"M G 40 {Enter} {Space} {Esc} C G 40 {Enter} K L", Same},
      {"M G 7 {Enter} {Space} {Esc} C G 40 {Enter} P 7 {Enter}",
       [](const Pixels& p) { return Replaced(p, 40, 7); }},  // the target colour may be protected
  };
  RunCases(cases);
}

}  // namespace
}  // namespace texfab::testing
