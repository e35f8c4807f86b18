// The Edit menu's draw screen end to end: pens, Space's toggle paint, the pen on the move, the
// cursor keys with their scrolling, Zoom and Reverse, painting through the mask, Undo/Redo.
#include <initializer_list>
#include <utility>

#include "editing_cases.h"

namespace texfab::testing {
namespace {


// The cursor starts at view pixel (128, 100) with the view at (0, 0); TestPixel(128, 100) is 76.
TEST_F(EditingE2E, DrawScreenAtOneToOne) {
  ASSERT_EQ(TestPixel(128, 100), 76);
  const EditCase cases[] = {
      {"E D {Space}", Painted({{128, 100}})},
      {"E D {Space} {Space}", Same},  // the second Space brings back the colour at entry
      // A new visit takes a new entry state: the pixel is already the pen colour then.
      {"E D {Space} {Esc} D {Space}", Painted({{128, 100}})},
      {"E D E 7 {Enter} {Space}", Painted({{128, 100}}, 7)},
      {"E D E -12 {Enter} {Space}", Painted({{128, 100}}, 12)},
      {"E D E 256 {Enter} {Space}", Painted({{128, 100}})},
      {"E D E {Esc} {Space}", Painted({{128, 100}})},
      {"E D S {Right*3} {Down} {Enter} {Space}", Painted({{128, 100}}, 19)},
      {"E D S {Right*3} {Esc} {Space}", Painted({{128, 100}})},
      {"E D G {Right} {Space}", Painted({{129, 100}}, 76)},
      {"E D 2 E 9 {Enter} 1 {Space} {Right} 2 {Space}",
       [](const Pixels& p) { return WithPixel(WithPixel(p, 128, 100, 0), 129, 100, 9); }},
      {"E D 8 E 9 {Enter} {Esc} D {Space}", Painted({{128, 100}}, 9)},  // the pens stay
      {"E D O {Right*3}", Painted({{128, 100}, {129, 100}, {130, 100}, {131, 100}})},
      {"E D O {Right} O {Right} {Space}", Painted({{128, 100}, {129, 100}, {130, 100}})},
      {"E D O {Esc} D {Right}", Painted({{128, 100}})},  // the pen is off on every entry
      // Through the mask: colour 76 protected.
      {"M G 76 {Enter} {Space} {Esc} E D {Space}", Same},
      {"M G 76 {Enter} {Space} {Esc} E D O {Right}", Painted({{129, 100}})},
      {"E D {Space} U", Same},
      {"E D {Space} U U", Painted({{128, 100}})},
      {"E D O {Right} U {Right}", Same},  // Undo turns the pen off
      // After an undo Space still paints back the colour at entry.
      {"E D {Space} U {Space} {Space}", Same},
      {"E D {Space} U {Space}", Painted({{128, 100}})},
      {"E D {Space} {Esc} U", Same},
      // Moves and the scrolling at the edges.
      {"E D {Left} {Up} {Space}", Painted({{127, 99}})},
      {"E D {Home} {Space}", Painted({{127, 99}})},
      {"E D {PgDn*2} {Space}", Painted({{130, 102}})},
      {"E D {PgUp} {End*2} {Space}", Painted({{127, 101}})},
      {"E D {Down*100} {Space}", Painted({{128, 200}})},
      {"E D {Down*160} {Space}", Painted({{128, 255}})},   // y offset at its limit 56
      {"E D {Right*130} {Space}", Painted({{255, 100}})},  // x limit 0 at 1:1
      {"E D {Shift+Left*16} {Space}", Painted({{0, 100}})},
      {"E D {Shift+Left*17} {Space}", Painted({{0, 100}})},
      {"E D {Shift+Right*16} {Space}", Painted({{255, 100}})},
      {"E D {Shift+Down*13} {Space}", Painted({{128, 204}})},
      {"E D {Shift+Down*19} {Space}", Painted({{128, 255}})},
      {"E D {Shift+Down*13} {Shift+Up*13} {Space}", Painted({{128, 100}})},
      {"E D {Shift+Home} {Space}", Painted({{120, 92}})},
      // Zoom keeps the cursor on its texture pixel; Reverse shows the file upside down.
      {"E D Z {Space}", Painted({{128, 100}})},
      {"E D Z {Right} {Space}", Painted({{129, 100}})},
      {"E D Z {Right} Z {Down} {Space}", Painted({{129, 101}})},
      {"E D {Down*150} Z {Space} Z {Right} {Space}", Painted({{128, 250}, {129, 250}})},
      {"E D R {Space}", Painted({{128, 155}})},
      // Zoom turned on outside the draw screen: the cursor is held inside the 128 x 100 view.
      {"Z E D {Space}", Painted({{127, 99}})},
      {"E Z D {Space}", Painted({{127, 99}})},
  };
  RunCases(cases);
}

// Zoom on from the settings: the cursor starts at (64, 50) of a 128 x 100 view.
TEST_F(EditingE2E, DrawScreenZoomed) {
  const EditCase cases[] = {
      {"E D {Space}", Painted({{64, 50}})},
      // Cursor 3 with the x offset at 20: Shift+Left scrolls to 13 and leaves the cursor.
      {"E D {Right*83} {Left*124} {Shift+Left} {Space}", Painted({{16, 50}})},
      // With the offset below 8 both become 0.
      {"E D {Right*68} {Left*124} {Shift+Left} {Space}", Painted({{0, 50}})},
      {"E D {Right*300} {Space}", Painted({{255, 50}})},
      {"E D {Shift+Right*30} {Shift+Down*30} {Space}", Painted({{255, 255}})},
      {"E D Z {Space}", Painted({{64, 50}})},
  };
  RunCases(cases, TestTexture(), "Z:YES\n");
}

// F2 in the draw screen closes it and the Edit menu and saves; Alt+X there ends the program.
TEST_F(EditingE2E, SaveAndQuitFromTheDrawScreen) {
  box.WriteSettings();
  WriteBytes(Work("IN.R8"), TestTexture());
  RunResult run = box.Run({"IN.R8"}, "E D {Space} {F2} {Alt+X}");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadBytes(Work("IN.R8")), WithPixel(TestTexture(), 128, 100, 0));
  EXPECT_EQ(ReadBytes(Work("IN.BAK")), TestTexture());
  EXPECT_EQ(box.Run({"IN.R8"}, "E D {Alt+X}").exitCode, 0);
}

}  // namespace
}  // namespace texfab::testing
