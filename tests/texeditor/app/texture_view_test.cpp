/*
 * Draws the texture view, runs undo and view commands, and builds the window title on a headless
 * machine, then compares pixels and strings with computed values. Fixture gives the program three
 * equal textures holding a pattern that follows from the coordinates, and a frame full of a marker
 * value, so a test can tell which texture pixel landed where and what was left alone. View
 * settings go in before DrawView, which also looks at the key queue: the script given to Fixture
 * decides between the full and the abbreviated form.
 */
#include <gtest/gtest.h>

#include <memory>

#include "texeditor/app/program.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"

namespace texfab {
namespace {

// The frame is filled with this value before drawing, so pixels outside the drawn area must still
// hold it.
constexpr std::uint8_t kUntouched = 0xEE;

// The two factors differ, so exchanged coordinates or a shifted row give another value: Pattern(3,
// 0) is 21, while Pattern(3, 255) is 786 % 251 = 33.
std::uint8_t Pattern(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 3) % 251); }

// A program on a headless machine whose key script is `keys` (a waiting key makes the view
// draw its abbreviated form).
struct Fixture {
  explicit Fixture(const char* keys = "")
      : machine(platform::ParseKeyScript(keys).steps, "."), program(machine) {
    program.textures().current = std::make_unique<R8Bitmap>();
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) program.textures().current->SetPixel(x, y, Pattern(x, y));
    // Scratch and undo are separate copies, so a change to one texture does not show in the
    // others.
    program.textures().scratch = std::make_unique<R8Bitmap>(*program.textures().current);
    program.textures().undo = std::make_unique<R8Bitmap>(*program.textures().current);
    std::fill_n(program.screen().graphics.Frame(), platform::kFrameBytes, kUntouched);
  }
  std::uint8_t Screen(int x, int y) const { return machine.FrameBuffer()[y * 320 + x]; }

  // Must stay above program, which is constructed from it: members are built in the order of their
  // declaration and destroyed in reverse.
  platform::HeadlessMachine machine;
  Program program;
};

TEST(DrawView, UnzoomedRowsStartAtTheRowOffset) {
  Fixture f;
  // The largest offset that still fills 200 rows: screen row 199 shows texture row 56 + 199 = 255.
  f.program.view().yOffset = 56;
  DrawView(f.program);
  EXPECT_FALSE(f.program.view().abbreviated);
  for (int y = 0; y < 200; y += 13)
    for (int x = 0; x < 256; x += 5) ASSERT_EQ(f.Screen(x, y), Pattern(x, 56 + y)) << x << "," << y;
  EXPECT_EQ(f.Screen(255, 199), Pattern(255, 255));
  EXPECT_EQ(f.Screen(256, 0), kUntouched);  // separator and panel are left alone
}

TEST(DrawView, ZoomedPixelsAreTwoByTwoBlocks) {
  Fixture f;
  f.program.view().zoom = true;
  ResetView(f.program.view());
  // Zoomed, the 256 x 200 view holds 128 x 100 texture pixels, so offsets 128 and 156 put the
  // texture's last pixel (255, 255) in the block that ends at screen (255, 199).
  f.program.view().xOffset = 128;
  f.program.view().yOffset = 156;
  DrawView(f.program);
  for (int r = 0; r < 100; r += 7) {
    for (int c = 0; c < 128; c += 9) {
      std::uint8_t want = Pattern(128 + c, 156 + r);
      ASSERT_EQ(f.Screen(2 * c, 2 * r), want);
      ASSERT_EQ(f.Screen(2 * c + 1, 2 * r + 1), want);
    }
  }
  EXPECT_EQ(f.Screen(255, 199), Pattern(255, 255));
  EXPECT_EQ(f.Screen(256, 199), kUntouched);
}

TEST(DrawView, WaitingKeyDrawsOnlyTheEdgeStrips) {
  struct Case {
    bool zoom;
    int leftEnd, rightStart;  // drawn: x < leftEnd and x >= rightStart
  };
  // Both strips are equally wide: 25 columns unzoomed (0 to 24 and 231 to 255), 26 zoomed, which
  // is 13 whole texture pixels of two columns.
  for (Case c : {Case{false, 25, 231}, Case{true, 26, 230}}) {
    Fixture f("{Down}");
    f.program.view().zoom = c.zoom;
    ResetView(f.program.view());
    DrawView(f.program);
    EXPECT_TRUE(f.program.view().abbreviated);
    for (int x = 0; x < 256; ++x) {
      bool drawn = x < c.leftEnd || x >= c.rightStart;
      int texX = c.zoom ? x / 2 : x;
      // Integer division gives texture row 49, whose block covers screen rows 98 and 99.
      int texY = c.zoom ? 99 / 2 : 99;
      std::uint8_t want = drawn ? Pattern(texX, texY) : kUntouched;
      ASSERT_EQ(f.Screen(x, c.zoom ? 98 : 99), want) << "zoom " << c.zoom << " x " << x;
    }
    // The scripted key is still unread here, yet the full form is drawn.
    DrawViewFull(f.program);
    EXPECT_FALSE(f.program.view().abbreviated);
    EXPECT_EQ(f.Screen(128, 0), Pattern(c.zoom ? 64 : 128, 0));
  }
}

TEST(UndoRedo, ExchangesCurrentAndUndo) {
  Fixture f;
  {
    UndoPoint undo(f.program);
    f.program.textures().current->Fill(9);
  }
  UndoRedo(f.program);
  EXPECT_EQ(f.program.textures().current->GetPixel(10, 20), Pattern(10, 20));
  EXPECT_EQ(f.program.textures().undo->GetPixel(10, 20), 9);
  UndoRedo(f.program);
  EXPECT_EQ(f.program.textures().current->GetPixel(10, 20), 9);
}

TEST(ViewCommand, ReverseFlipsAllThreeTextures) {
  Fixture f;
  f.program.textures().undo->Fill(1);
  f.program.textures().undo->SetPixel(0, 0, 2);
  EXPECT_TRUE(ViewCommand(f.program, 'R'));
  EXPECT_TRUE(f.program.view().reverse);
  // A flip moves row y to 255 - y, so the pixel from row 0 is now in row 255.
  EXPECT_EQ(f.program.textures().current->GetPixel(3, 255), Pattern(3, 0));
  EXPECT_EQ(f.program.textures().scratch->GetPixel(3, 0), Pattern(3, 255));
  EXPECT_EQ(f.program.textures().undo->GetPixel(0, 255), 2);
  EXPECT_FALSE(ViewCommand(f.program, 0x4B00));  // Left with the 1:1 limit of 0
}

TEST(WindowTitle, NamesTheTextureAndMarksUnsavedChanges) {
  // Two keys, one for each ReadKey below.
  Fixture f("x x");
  f.program.paths().shownName = "RUNWAY.R8";
  EXPECT_EQ(WindowTitle(f.program), "RUNWAY.R8 \u2013 TEXFAB");
  {
    UndoPoint change(f.program);
    EXPECT_EQ(WindowTitle(f.program), "RUNWAY.R8 \u2013 TEXFAB");  // nothing changed yet
    change.Commit();
  }
  EXPECT_EQ(WindowTitle(f.program), "RUNWAY.R8 * \u2013 TEXFAB");
  // The machine asks for the title whenever it waits for a key.
  f.machine.ReadKey();
  EXPECT_EQ(f.machine.Title(), "RUNWAY.R8 * \u2013 TEXFAB");
  // The title is made afresh at the next wait, so clearing the flag is enough to drop the mark.
  f.program.textures().modified = false;
  f.machine.ReadKey();
  EXPECT_EQ(f.machine.Title(), "RUNWAY.R8 \u2013 TEXFAB");
}

}  // namespace
}  // namespace texfab
