// The Process menu's keys on the program: undo points, levels, progress marks, the injected
// noise source, and the menu loop itself.
#include <gtest/gtest.h>

#include <memory>

#include "texeditor/app/main_loop.h"
#include "texeditor/app/menu_commands.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/menu/menu_loop.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

constexpr std::uint8_t kBackground = 10;
constexpr std::uint8_t kStray = 40;

// Starts with three equal bitmaps, background 10 with one stray pixel of 40 at (50, 50), so a test
// can tell which of them a key has changed.
struct Fixture {
  explicit Fixture(const char* keys = "")
      : machine(platform::ParseKeyScript(keys).steps, "."), program(machine) {
    TextureSet& t = program.textures();
    t.current = std::make_unique<R8Bitmap>();
    t.current->Fill(kBackground);
    t.current->SetPixel(50, 50, kStray);
    t.scratch = std::make_unique<R8Bitmap>(*t.current);
    t.undo = std::make_unique<R8Bitmap>(*t.current);
    // The three bitmaps point at the same mask in the texture set, so one call to SetProtection
    // reaches them together.
    for (R8Bitmap* texture : {t.current.get(), t.scratch.get(), t.undo.get()}) {
      texture->LinkMask(&t.mask);
    }
    EXPECT_TRUE(program.BuildMenus());
    // 0xEE stands for frame bytes not drawn on yet. It is filled in after BuildMenus, so whatever
    // differs later was drawn by the keys under test.
    std::fill_n(program.screen().graphics.Frame(), platform::kFrameBytes, 0xEE);
  }
  // The key pressed in the Process menu.
  unsigned Press(int key) { return RunMenuCommand(program, MenuId::Process, key); }
  R8Bitmap& Current() { return *program.textures().current; }
  R8Bitmap& Undo() { return *program.textures().undo; }
  std::uint8_t Screen(int x, int y) const { return machine.FrameBuffer()[y * 320 + x]; }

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
    // Cleared first, so the 40 and 10 found here afterwards must have been copied from the texture
    // before the filter changed it.
    f.Undo().Fill(0);
    f.Press(key);
    EXPECT_EQ(f.Undo().GetPixel(50, 50), kStray) << char(key);
    EXPECT_EQ(f.Undo().GetPixel(0, 0), kBackground) << char(key);
    // Texture row r is marked in screen column r: colour 31 at y = 0 and colour 0 at y = 1.
    for (int r = 0; r < 256; ++r) {
      ASSERT_EQ(f.Screen(r, 0), 31) << char(key) << " row " << r;
      ASSERT_EQ(f.Screen(r, 1), 0) << char(key) << " row " << r;
    }
    // The marks end at column 255 and are two pixels high, so these neighbours keep the filler.
    EXPECT_EQ(f.Screen(256, 0), 0xEE);
    EXPECT_EQ(f.Screen(0, 2), 0xEE);
  }
}

TEST(ProcessMenu, DespeckleThenUndoAndRedo) {
  Fixture f;
  EXPECT_EQ(f.Press('D') & kActionRedrawView, kActionRedrawView);
  EXPECT_EQ(f.Current().GetPixel(50, 50), kBackground);
  // The first U brings back 40, the second puts the filtered 10 in again.
  f.Press('U');
  EXPECT_EQ(f.Current().GetPixel(50, 50), kStray);
  f.Press('U');
  EXPECT_EQ(f.Current().GetPixel(50, 50), kBackground);
}

TEST(ProcessMenu, LevelKeysStayWithinZeroToNineAndLeaveTheTexture) {
  Fixture f;
  // Five presses run despeckle down to its floor of 0, while noise goes from 3 to 5. Twelve more
  // presses upwards would overshoot 9 from either value, so both limits are really hit.
  for (int i = 0; i < 5; ++i) f.Press('-');
  for (int i = 0; i < 2; ++i) f.Press('>');
  EXPECT_EQ(f.program.drawing().despeckleLevel, 0);
  EXPECT_EQ(f.program.drawing().noiseLevel, 5);
  for (int i = 0; i < 12; ++i) {
    f.Press('+');
    f.Press('>');
  }
  EXPECT_EQ(f.program.drawing().despeckleLevel, 9);
  EXPECT_EQ(f.program.drawing().noiseLevel, 9);
  for (int i = 0; i < 12; ++i) f.Press('<');
  EXPECT_EQ(f.program.drawing().noiseLevel, 0);
  EXPECT_EQ(f.Current().GetPixel(50, 50), kStray);
  EXPECT_EQ(f.Screen(0, 0), 0xEE);  // no progress marks: nothing was walked

  // Level 0 despeckles nothing, noise level 0 adds none.
  for (int i = 0; i < 12; ++i) f.Press('-');
  // The filters do run here, unlike the level keys above, yet the stray pixel has to keep its 40.
  f.Press('D');
  f.Press('N');
  EXPECT_EQ(f.Current().GetPixel(50, 50), kStray);
}

TEST(ProcessMenu, AddNoiseDrawsFromTheProgramsSource) {
  Fixture f;
  // The program takes ownership of the scripted source. Its four values turn pixel 0 from 10 to 9
  // and pixel 1 from 10 to 11; after them it gives 32767, so pixel 2 stays 10.
  f.program.drawing().random = std::make_unique<ScriptedRandom>(std::vector<std::uint16_t>{0, 32767, 0, 0});
  f.Press('N');  // level 3: pixel 0 darker, pixel 1 lighter
  EXPECT_EQ(f.Current().GetPixel(0, 0), kBackground - 1);
  EXPECT_EQ(f.Current().GetPixel(1, 0), kBackground + 1);
  EXPECT_EQ(f.Current().GetPixel(2, 0), kBackground);
}

TEST(ProcessMenu, TheMaskProtectsWhatTheMenuFilters) {
  Fixture f;
  // Protection goes by colour value, not by position: the stray pixel is shielded because it holds
  // 40.
  f.program.textures().mask.SetProtection(kStray, true);
  f.Press('D');
  EXPECT_EQ(f.Current().GetPixel(50, 50), kStray);
  // Darkening tells the two apart: the background drops from 10 to 9 while the protected 40 stays.
  f.Press('K');
  EXPECT_EQ(f.Current().GetPixel(50, 50), kStray);
  EXPECT_EQ(f.Current().GetPixel(0, 0), kBackground - 1);
}

// The script drives the real loop: d turns the stray 40 into 10, k makes that 9, Shift+Down moves
// the view by 8 and Esc leaves. No steps left over means the loop did not return early.
TEST(ProcessMenu, RunsUntilEscWithLowerCaseKeysAndTheViewKeys) {
  Fixture f("d k {Shift+Down} {Esc}");
  ProcessMenu(f.program);
  EXPECT_EQ(f.Current().GetPixel(50, 50), kBackground - 1);
  EXPECT_EQ(f.program.view().yOffset, 8);
  EXPECT_EQ(f.machine.StepsLeft(), 0u);
}

}  // namespace
}  // namespace texfab
