// The mouse end to end, driven by the key script's mouse tokens: clicks on menu items, the wheel,
// strokes and colour picks in the draw screen, the file selector and the histogram screens; and
// the desktop's close request with and without unsaved work.
#include <initializer_list>
#include <utility>

#include "editing_cases.h"

namespace texfab::testing {
namespace {

// Panel rows of the main menu: File at y 78-85, Edit at 86-93 (the panel starts at x 258); the
// Edit menu's Draw item is its first, on File's row.
TEST_F(EditingE2E, MouseOnMenusAndTheView) {
  const EditCase cases[] = {
      {"{Click:262,89} {Click:262,81} {Space}", Painted({{128, 100}})},
      // Outside the panel, or on the panel beside its items, a click does nothing.
      {"{Click:100,100} {Click:300,196} {RClick:262,89} E D {Space}", Painted({{128, 100}})},
      // The wheel scrolls by 8 rows a notch (towards the user: down), with Shift by columns.
      {"{Wheel:-1} E D {Space}", Painted({{128, 108}})},
      {"{Wheel:-2} {Wheel:1} E D {Space}", Painted({{128, 108}})},
      {"{Wheel:-20} E D {Space}", Painted({{128, 156}})},  // the y offset stops at 56
      {"Z {Shift+Wheel:-1} E D {Space}", Painted({{135, 99}})},
      {"{Shift+Wheel:-1} E D {Space}", Painted({{128, 100}})},  // no columns to scroll at 1:1
  };
  RunCases(cases);
}

// TestPixel(10, y) for y = 20..24: 54, 52, 57, 62, 60; TestPixel(30, 40) is 113.
TEST_F(EditingE2E, MouseInTheDrawScreen) {
  const EditCase cases[] = {
      {"E D {Click:10,20}", Painted({{10, 20}})},
      {"E D 2 E 9 {Enter} {Click:10,20}", Painted({{10, 20}}, 9)},
      {"E D {Drag:10,20,14,20}", Painted({{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}})},
      {"E D {Drag:10,20,13,23}", Painted({{10, 20}, {11, 21}, {12, 22}, {13, 23}})},
      // A drag that leaves the view goes on along its edge.
      {"E D {Drag:254,20,300,20}", Painted({{254, 20}, {255, 20}})},
      // Each pixel through the mask: colour 57 protected.
      {"M G 57 {Enter} {Space} {Esc} E D {Drag:10,20,10,24}", Painted({{10, 20}, {10, 21}, {10, 23}, {10, 24}})},
      // The right button takes the colour under the pointer for the pen.
      {"E D {RClick:30,40} {Click:10,20}", Painted({{10, 20}}, 113)},
      {"E D {RClick:300,40} {Click:10,20}", Painted({{10, 20}})},  // off the view: no pick
      // One stroke is one undo step.
      {"E D {Drag:10,20,10,24} U", Same},
      {"E D {Click:10,20} {Click:12,20} U", Painted({{10, 20}})},
      {"E D {Space} {Click:10,20} U", Painted({{128, 100}})},
      {"E D {Click:10,20} U U", Painted({{10, 20}})},
      // The cursor follows the pointer; zoomed, two screen pixels are one texture pixel.
      {"E D {Click:10,20} {Right} {Space}", Painted({{10, 20}, {11, 20}})},
      {"Z E D {Click:21,41}", Painted({{10, 20}})},
      {"E D {Click:10,20} {Click:10,20}", Painted({{10, 20}})},  // a double click paints once more
  };
  RunCases(cases);
}

// Click the histogram column of a colour: the Mask screen's Space then protects that colour.
TEST_F(EditingE2E, MouseOnTheHistogram) {
  const EditCase cases[] = {
      {"M {Click:57,120} {Space} {Esc} E D {Drag:10,20,10,24}", Painted({{10, 20}, {10, 21}, {10, 23}, {10, 24}})},
      {"M {Click:57,120} {RClick:54,120} {Space} {Esc} E D {Click:10,22}", Same},
  };
  RunCases(cases);
  // In the Color screen a click moves the cursor as Goto does.
  box.WriteSettings();
  WriteBytes(Work("IN.R8"), TestTexture());
  ASSERT_EQ(box.Run({"IN.R8"}, "C G 76 {Enter} K {Esc} F A BYKEY.R8 {Enter} {Alt+X}").exitCode, 0);
  ASSERT_EQ(box.Run({"IN.R8"}, "C {Click:76,150} K {Esc} F A BYMOUSE.R8 {Enter} {Alt+X}").exitCode, 0);
  EXPECT_NE(ReadBytes(Work("BYKEY.R8")), TestTexture());
  EXPECT_EQ(ReadBytes(Work("BYMOUSE.R8")), ReadBytes(Work("BYKEY.R8")));
}

// The selector lists IN.R8 (row 0, y 37-45) and OTHER.R8 (row 1, y 46-54); the names run from
// x 21 to 91.
TEST_F(EditingE2E, MouseInTheFileSelector) {
  const Pixels other(65536, 7);
  struct Case {
    const char* keys;
    bool opened;
  };
  for (const Case& c : {Case{"F O {Click:40,50} {Click:40,50}", true}, Case{"F O {Click:40,50} {Enter}", true},
                        Case{"F O {Click:40,50} {Esc}", false}, Case{"F O {Click:40,41} {Click:40,50} {Enter}", true},
                        Case{"F O {Click:40,41} {Click:40,41}", false}}) {
    box.WriteSettings();
    WriteBytes(Work("IN.R8"), TestTexture());
    WriteBytes(Work("OTHER.R8"), other);
    std::filesystem::remove(Work("OUT.R8"));
    RunResult run = box.Run({"IN.R8"}, std::string(c.keys) + kSaveFromAnywhere);
    ASSERT_EQ(run.exitCode, 0) << c.keys << "\n" << run.output;
    EXPECT_EQ(ReadBytes(Work("OUT.R8")), c.opened ? other : TestTexture()) << c.keys;
  }
}

// A close request asks only when the texture has unsaved changes: Y ends, N and Esc go back.
TEST_F(EditingE2E, CloseRequestAsksForUnsavedWork) {
  struct Case {
    const char* keys;
    bool saved;  // OUT.R8 written after the question
  };
  box.WriteSettings();
  for (const Case& c : {Case{"E D {Space} {Esc} {Esc} {Close} N F A OUT.R8 {Enter} {Alt+X}", true},
                        Case{"E D {Space} {Close} {Esc} {Esc} {Esc} F A OUT.R8 {Enter} {Alt+X}", true},
                        Case{"E D {Space} {Esc} {Esc} {Close} Y F A OUT.R8 {Enter} {Alt+X}", false},
                        Case{"{Close} F A OUT.R8 {Enter} {Alt+X}", false},
                        // A close request that ends a message box is asked about after it.
                        Case{"E D {Space} {Esc} {Esc} A {Close} Y F A OUT.R8 {Enter} {Alt+X}", false},
                        Case{"E D {Space} {Esc} {Esc} A {Close} N F A OUT.R8 {Enter} {Alt+X}", true},
                        Case{"E D {Space} {Esc} {Esc} F S {Close} F A OUT.R8 {Enter} {Alt+X}", false}}) {
    WriteBytes(Work("IN.R8"), TestTexture());
    std::filesystem::remove(Work("OUT.R8"));
    RunResult run = box.Run({"IN.R8"}, c.keys);
    EXPECT_EQ(run.exitCode, 0) << c.keys << "\n" << run.output;
    EXPECT_EQ(std::filesystem::exists(Work("OUT.R8")), c.saved) << c.keys;
  }
}

}  // namespace
}  // namespace texfab::testing
