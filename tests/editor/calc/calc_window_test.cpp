// frmCalc: filled afresh on every opening, the FS6-only boxes per version, every box with
// its field rule, and its three buttons.

#include <gtest/gtest.h>

#include "editor/calc/calc_window.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

// Sets up the main editor with values that are easy to tell apart in the calculated-values window.
// Both names are given a NUL, since the title box must stop there: the FS6 one needs the explicit
// length 8 to keep it, the other is padded with blanks to 30 characters.
struct CalcFixture : EditorFixture {
  explicit CalcFixture(int version) {
    AircraftModel& m = Model();
    m.PanelCode = version == kVersionFs6 ? 66 : 50;
    m.EngineType = 1;
    m.NumEngines = 2;
    m.CraftNameF6 = std::string("Sparrow\0", 8);
    m.CraftName = "Kestrel" + std::string(1, '\0') + std::string(22, ' ');
    // The box shows this 16-bit field unsigned, so -1 appears as 65,535.
    m.WingLift = -1;
    m.PitchStabMom3 = 123456;
    m.PitchStabComp = -7;
    m.Coef1128 = {11, 12};
    Fill(version);
    Model().EditingEnabled = true;
  }
  toolkit::Form& Calc() { return editor.CalcForm(); }
  void OpenCalc() { At("cmdSecondary").Click(); }
};

// The index is the item number less 1100, so txt1100(28) is item 1128. The FS5.1 window must hide
// these boxes and leave them empty.
constexpr const char* kFs6Only[] = {"txt1100(28)", "txt1100(29)", "txt1100(38)", "txt1100(39)",
                                    "txt1100(46)", "txt1100(47)", "txt1100(54)", "txt1100(55)"};

TEST(CalcWindow, OpensModallyFilledFromTheModel) {
  CalcFixture fs6(60);
  EXPECT_FALSE(fs6.Calc().Loaded());
  fs6.OpenCalc();
  toolkit::Form& calc = fs6.Calc();
  EXPECT_TRUE(calc.Shown());
  EXPECT_TRUE(calc.Modal());
  EXPECT_EQ(calc.Caption(), "Tavo - Calculated Values for: ");
  EXPECT_EQ(calc("txtFileTitle").Text(), "Sparrow");
  EXPECT_TRUE(calc("txtFileTitle").Locked());
  EXPECT_EQ(calc("txtWingLift").Text(), "65,535");
  EXPECT_EQ(calc("txt1100", 21).Text(), "123,456");
  EXPECT_EQ(calc("txt1100", 29).Text(), "12");
  for (const char* key : kFs6Only) EXPECT_TRUE(calc.At(key).Visible()) << key;
  EXPECT_FALSE(fs6.Form().Modified()) << "filling stores nothing";

  CalcFixture fs5(51);
  fs5.OpenCalc();
  EXPECT_EQ(fs5.Calc()("txtFileTitle").Text(), "Kestrel");
  for (const char* key : kFs6Only) {
    EXPECT_FALSE(fs5.Calc().At(key).Visible()) << key;
    EXPECT_EQ(fs5.Calc().At(key).Text(), "") << key << " is not filled";
    // Dropping the three letters "txt" turns txt1100(28) into lbl1100(28), the key of the label
    // beside it.
    EXPECT_TRUE(fs5.Calc().At("lbl" + std::string(key).substr(3)).Visible()) << "its label stays";
  }
}

// Compares positions before the window is opened, since the layout does not depend on a filled
// model. A label must share its box's parent and row and sit one column to the left; box 21, for
// example, needs the caption "1121:".
TEST(CalcWindow, EachBoxSitsBesideTheLabelOfItsItem) {
  CalcFixture editor(60);
  toolkit::Form& calc = editor.Calc();
  for (const tabs::Binding& row : calc::CalcBindings()) {
    for (int i = 0; i < row.count; ++i) {
      const toolkit::Control& box = calc.At(row.Key(i));
      if (row.control != "txt1100") continue;
      const int item = 1100 + box.Index();
      if (item >= 1173) continue;  // the Max / Min pairs share one label per row
      const toolkit::Control* label = calc.Find("lbl1100", box.Index());
      ASSERT_NE(label, nullptr) << row.Key(i);
      EXPECT_EQ(label->Caption(), std::to_string(item) + ":");
      EXPECT_EQ(label->Where().parent, box.Where().parent);
      EXPECT_EQ(label->Where().row, box.Where().row);
      EXPECT_EQ(label->Where().col + 1, box.Where().col);
    }
  }
  EXPECT_EQ(calc("lbl1100", 21).Caption(), "1121:");
  editor.OpenCalc();
  EXPECT_EQ(calc("txt1100", 21).Text(), "123,456");  // PitchStabMom3
  EXPECT_EQ(calc("txt1100", 22).Text(), "-7");       // PitchStabComp
}

TEST(CalcWindow, EditsFollowTheRulesAndSurviveBack) {
  CalcFixture editor(51);
  editor.OpenCalc();
  toolkit::Form& calc = editor.Calc();
  calc("txtWingLift").SetText("65535");
  EXPECT_EQ(editor.Model().WingLift, -1);
  // Three of these four edits are refused, and the messages come in the order of the edits. The
  // same 40000 is too large for box 3 but fits the wider field behind box 2, which is why just
  // that one reaches the model.
  calc("txtWingLift").SetText("65536");
  calc("txt1100", 3).SetText("40000");
  calc("txt1100", 2).SetText("40000");
  calc("txt1100", 52).SetText("-2100000001");
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].second, "Valid range for this field is 0 to 65535");
  EXPECT_EQ(boxes[1].second, "Valid range for this field is -32768 to 32767");
  EXPECT_EQ(boxes[2].second, "Valid range for this field is -2100000000 to 2100000000");
  EXPECT_EQ(editor.Model().PitchStabMom1, 40000);
  EXPECT_TRUE(editor.Form().Modified());

  calc("cmdBack").Click();
  EXPECT_FALSE(calc.Loaded());
  EXPECT_TRUE(editor.Form().Loaded());
  // Opening again fills the boxes from the model: the accepted 40000 is back, now grouped, and the
  // refused 65536 has left 65,535 in place.
  editor.OpenCalc();
  EXPECT_EQ(calc("txt1100", 2).Text(), "40,000");
  EXPECT_EQ(calc("txtWingLift").Text(), "65,535");
}

TEST(CalcWindow, ExitEndsTheProgramAndEveryExitUnloadsTheWindow) {
  CalcFixture fromCalc(60);
  fromCalc.OpenCalc();
  fromCalc.Calc()("cmdHelpC").Click();
  fromCalc.Calc()("cmdExitC").Click();
  EXPECT_FALSE(fromCalc.Form().Loaded());
  EXPECT_FALSE(fromCalc.Calc().Loaded());

  // The exit button of the main window has to take the open calculated-values window down with it.
  CalcFixture fromMain(60);
  fromMain.OpenCalc();
  fromMain.At("cmdExit4").Click();
  EXPECT_FALSE(fromMain.Calc().Loaded());
  EXPECT_FALSE(fromMain.Form().Loaded());
}

}  // namespace
}  // namespace tavo32::testing
