// The Process menu's keys on the program: undo points, levels, progress marks, the injected
// noise source, and the menu loop itself.
#include <gtest/gtest.h>

#include <memory>

#include "texeditor/app/process_menu.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/menu/menu_loop.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// The two values lie far apart, so the single stray pixel stands out as a speckle and a change of
// one level by a filter is still easy to tell from its removal.
constexpr std::uint8_t kBackground = 10;
constexpr std::uint8_t kStray = 40;

// A flat texture with one stray pixel at (50, 50), on a headless machine that plays the given key
// script. Tests that call ProcessCommand directly need no script.
struct Fixture {
  explicit Fixture(const char* keys = "")
      : machine(platform::ParseKeyScript(keys).steps, "."), program(machine) {
    program.current = std::make_unique<R8Bitmap>();
    program.current->Fill(kBackground);
    program.current->SetPixel(50, 50, kStray);
    program.scratch = std::make_unique<R8Bitmap>(*program.current);
    program.undo = std::make_unique<R8Bitmap>(*program.current);
    // All three bitmaps share the program's one mask, so a test can change the protection
    // afterwards without linking again.
    for (R8Bitmap* t : {program.current.get(), program.scratch.get(), program.undo.get()}) {
      t->LinkMask(&program.mask);
    }
    // A pixel that still reads 0xEE was not drawn on, which is how the tests prove where progress
    // marks stop or that none appeared.
    std::fill_n(program.graphics.Frame(), platform::kFrameBytes, 0xEE);
  }
  std::uint8_t Screen(int x, int y) const { return machine.FrameBuffer()[y * 320 + x]; }

  // Must stay declared before program, which is constructed from it and has to be destroyed first.
  platform::HeadlessMachine machine;
  Program program;
};

// Gives the listed values, then 32767 (never picks).
class ScriptedRandom final : public filters::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::uint16_t> values) : values_(std::move(values)) {}
  std::uint16_t Next15() override { return next_ < values_.size() ? values_[next_++] : 32767; }

 private:
  std::vector<std::uint16_t> values_;
  std::size_t next_ = 0;
};

TEST(ProcessMenu, EveryFilterOpensAnUndoPointAndMarksItsRows) {
  for (int key : {'D', 'N', 'K', 'L', '1', '2', '3', '4', '5', '6'}) {
    Fixture f;
    // Clearing the undo bitmap first proves that its later content was saved by the command and
    // not left over from the fixture.
    f.program.undo->Fill(0);
    ProcessCommand(f.program, key);
    EXPECT_EQ(f.program.undo->GetPixel(50, 50), kStray) << char(key);
    EXPECT_EQ(f.program.undo->GetPixel(0, 0), kBackground) << char(key);
    for (int r = 0; r < 256; ++r) {
      ASSERT_EQ(f.Screen(r, 0), 31) << char(key) << " row " << r;
      ASSERT_EQ(f.Screen(r, 1), 0) << char(key) << " row " << r;
    }
    EXPECT_EQ(f.Screen(256, 0), 0xEE);
    EXPECT_EQ(f.Screen(0, 2), 0xEE);
  }
}

TEST(ProcessMenu, DespeckleThenUndoAndRedo) {
  Fixture f;
  EXPECT_EQ(ProcessCommand(f.program, 'D') & kActionRedrawView, kActionRedrawView);
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kBackground);
  ProcessCommand(f.program, 'U');
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kStray);
  // U exchanges the two states, so a second press is the redo.
  ProcessCommand(f.program, 'U');
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kBackground);
}

TEST(ProcessMenu, LevelKeysStayWithinZeroToNineAndLeaveTheTexture) {
  Fixture f;
  for (int i = 0; i < 5; ++i) ProcessCommand(f.program, '-');
  for (int i = 0; i < 2; ++i) ProcessCommand(f.program, '>');
  EXPECT_EQ(f.program.despeckleLevel, 0);
  // The noise level starts at 3, and two presses of '>' make it 5.
  EXPECT_EQ(f.program.noiseLevel, 5);
  // Twelve presses are more than the nine steps from 0 to 9, so the upper limit is hit.
  for (int i = 0; i < 12; ++i) {
    ProcessCommand(f.program, '+');
    ProcessCommand(f.program, '>');
  }
  EXPECT_EQ(f.program.despeckleLevel, 9);
  EXPECT_EQ(f.program.noiseLevel, 9);
  for (int i = 0; i < 12; ++i) ProcessCommand(f.program, '<');
  EXPECT_EQ(f.program.noiseLevel, 0);
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kStray);
  EXPECT_EQ(f.Screen(0, 0), 0xEE);  // no progress marks: nothing was walked

  // Level 0 despeckles nothing, noise level 0 adds none.
  for (int i = 0; i < 12; ++i) ProcessCommand(f.program, '-');
  ProcessCommand(f.program, 'D');
  ProcessCommand(f.program, 'N');
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kStray);
}

TEST(ProcessMenu, AddNoiseDrawsFromTheProgramsSource) {
  Fixture f;
  // The values work in pairs: 0, 32767 takes pixel 0 from 10 to 9, and 0, 0 takes pixel 1 from 10
  // to 11. From then on the source gives 32767, so pixel 2 stays 10.
  f.program.random = std::make_unique<ScriptedRandom>(std::vector<std::uint16_t>{0, 32767, 0, 0});
  ProcessCommand(f.program, 'N');  // level 3: pixel 0 darker, pixel 1 lighter
  EXPECT_EQ(f.program.current->GetPixel(0, 0), kBackground - 1);
  EXPECT_EQ(f.program.current->GetPixel(1, 0), kBackground + 1);
  EXPECT_EQ(f.program.current->GetPixel(2, 0), kBackground);
}

TEST(ProcessMenu, TheMaskProtectsWhatTheMenuFilters) {
  Fixture f;
  // Protection goes by colour value, not position: pixels of value 40 are kept, while K still
  // darkens the background from 10 to 9.
  f.program.mask.SetProtection(kStray, true);
  ProcessCommand(f.program, 'D');
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kStray);
  ProcessCommand(f.program, 'K');
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kStray);
  EXPECT_EQ(f.program.current->GetPixel(0, 0), kBackground - 1);
}

TEST(ProcessMenu, RunsUntilEscWithLowerCaseKeysAndTheViewKeys) {
  Fixture f("d k {Shift+Down} {Esc}");
  // The menu loop needs the menus built, unlike the direct ProcessCommand calls above.
  ASSERT_TRUE(f.program.BuildMenus());
  ProcessMenu(f.program);
  // Both keys acted in order: d turned the stray 40 into 10, then k darkened it to 9.
  EXPECT_EQ(f.program.current->GetPixel(50, 50), kBackground - 1);
  EXPECT_EQ(f.program.view.yOffset, 8);
  // No step left means the loop read the whole script and returned on Esc.
  EXPECT_EQ(f.machine.StepsLeft(), 0u);
}

}  // namespace
}  // namespace texfab
