// What one undo step is and what it brings back, headless: typing runs, clicks and picks, the
// derived displays and enabling, frmCalc, the saved state, and no boxes.
#include <gtest/gtest.h>

#include <sstream>

#include "editor/script/script_runner.h"
#include "tests/editor/editor_fixture.h"
#include "toolkit/user_actions.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// Edits a headless editor the way a user would and checks what undo and redo bring back in the
// model, the control texts, the enabling and the modified mark. The History fixture opens the same
// sample before each of its tests, so figures such as 2450 for MGTOW or 432 for the wing span are
// that sample's own values. Steps() reaches the history held by the application, which the main
// window and frmCalc share. The last test feeds a text script to a ScriptRunner, which has an
// editor of its own.
const fs::path kSample = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / "sparrow-fs6.air";

class History : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on a
    // loaded sample. The records left by this open are then cleared, which leaves the later checks
    // with what the edits themselves caused.
    ASSERT_TRUE(editor.Open(kSample));
    editor.dialogs.ClearRecords();
  }
  commands::EditHistory& Steps() { return editor.editor.App().History(); }
  void Type(const std::string& key, const std::string& text) { toolkit::TypeText(editor.At(key), text); }
  // The file name has to be queued before the click, because the click runs the whole save and
  // asks the dialog at once. The result says whether the file is on disk, not what the command
  // reported.
  bool SaveTo(const std::string& name) {
    editor.dialogs.QueueFile((dir / name).string());
    editor.Form()("cmdSave0").Click();
    return fs::exists(dir / name);
  }

  EditorFixture editor;
  fs::path dir = TempFolder("history");
};

// Six calls to Type or TypeText make four steps: MGTOW (3000 and 31000 together), MGLW 2500, ZFW
// 1700 and ZFW 1800. Undo therefore walks ZFW back to 1700 and 1600, then MGLW to 2400 and MGTOW
// to 2450, and a fifth call returns false.
TEST_F(History, TypingIntoOneBoxIsOneStepUntilTheFocusMovesOrAnotherBoxIsEdited) {
  Type("txtMGTOW", "3000");
  toolkit::TypeText(editor.At("txtMGTOW"), "31000");  // still the same box: the same step
  Type("txtMGLW", "2500");
  toolkit::FocusControl(editor.At("txtZFW"));
  Type("txtZFW", "1700");
  toolkit::FocusControl(editor.At("txtMGLW"));  // LostFocus on txtZFW ends its run
  toolkit::FocusControl(editor.At("txtZFW"));
  Type("txtZFW", "1800");
  EXPECT_EQ(editor.Model().ZFW, 1800);

  ASSERT_TRUE(Steps().Undo());
  EXPECT_EQ(editor.Model().ZFW, 1700);
  EXPECT_EQ(editor.Text("txtZFW"), "1700");  // as it stood while it had the focus
  ASSERT_TRUE(Steps().Undo());
  EXPECT_EQ(editor.Model().ZFW, 1600);
  ASSERT_TRUE(Steps().Undo());
  EXPECT_EQ(editor.Model().MGLW, 2400);
  // The comma is there because undo restores the text the box showed before it was typed into.
  EXPECT_EQ(editor.Text("txtMGLW"), "2,400");
  ASSERT_TRUE(Steps().Undo());
  EXPECT_EQ(editor.Model().MGTOW, 2450);
  EXPECT_EQ(editor.Text("txtMGTOW"), "2,450");
  EXPECT_FALSE(Steps().Undo());
  EXPECT_FALSE(editor.Form().Modified());

  ASSERT_TRUE(Steps().Redo());
  // One redo goes straight to 31000; the intermediate 3000 belonged to the same step and does not
  // reappear.
  EXPECT_EQ(editor.Model().MGTOW, 31000);
  EXPECT_EQ(editor.Text("txtMGTOW"), "31,000");  // the box has no focus now
  EXPECT_TRUE(editor.Form().Modified());
}

// Three flap clicks take the box from 1 to 0, 1 and 0, followed by a gear click and a colour pick:
// five steps. Four are undone here, so the test ends in the state after the first click.
TEST_F(History, ClicksAndPicksAreStepsOfTheirOwnAndBringBackTheEnabling) {
  toolkit::Control& flaps = editor.At("chkFlapFit");
  ASSERT_EQ(flaps.Value(), 1);
  toolkit::ClickControl(flaps);
  EXPECT_FALSE(editor.At("txtMomFlap").Enabled());
  toolkit::ClickControl(flaps);
  toolkit::ClickControl(flaps);
  toolkit::ClickControl(editor.At("optGearType(0)"));  // retractable: the gear boxes are enabled
  EXPECT_TRUE(editor.At("txtCdGear").Enabled());
  const int colour = editor.At("cboCol(0)").ListIndex();
  toolkit::PickListEntry(editor.At("cboCol(0)"), colour + 1);

  ASSERT_TRUE(Steps().Undo());
  EXPECT_EQ(editor.At("cboCol(0)").ListIndex(), colour);
  // The model stores a colour as its list index minus 4096, so index 5 would be held as -4091.
  EXPECT_EQ(editor.Model().Colours[0], colour - 4096);
  ASSERT_TRUE(Steps().Undo());
  EXPECT_EQ(editor.Model().RetractGear, 0);
  // The two gear options exclude each other, so undo has to set one and clear the other.
  EXPECT_EQ(editor.At("optGearType(1)").Value(), 1);
  EXPECT_EQ(editor.At("optGearType(0)").Value(), 0);
  EXPECT_FALSE(editor.At("txtCdGear").Enabled());
  ASSERT_TRUE(Steps().Undo());  // the third click
  EXPECT_EQ(flaps.Value(), 1);
  EXPECT_TRUE(editor.At("txtMomFlap").Enabled());
  ASSERT_TRUE(Steps().Undo());  // the second
  EXPECT_EQ(flaps.Value(), 0);
  EXPECT_EQ(editor.Model().FlapFit, 0);
  EXPECT_FALSE(editor.At("txtMomFlap").Enabled());
}

TEST_F(History, DerivedDisplaysComeBackAndNoBoxIsShown) {
  const std::string area = editor.Text("txtWingArea");
  const std::string gallons = editor.Text("txtFuelTGals");
  const AircraftModel before = editor.Model();
  Type("txtWingSpan", "1000");
  Type("txtTankCap(0)", "20000");  // fuel above the gross weight: a warning per key
  Type("txtFuelDen", "4");         // outside 5 to 7: a warning
  Type("txtFlapNotches", "25");    // 2, then the range message
  // Shows that the edits did raise boxes, and takes them away, so the empty checks after undo and
  // redo mean something.
  EXPECT_FALSE(editor.TakeBoxes().empty());
  EXPECT_NE(editor.Text("txtWingArea"), area);

  // Runs until Undo reports that nothing is left, which keeps the test independent of how many
  // steps the four edits made.
  while (Steps().Undo()) {
  }
  EXPECT_TRUE(editor.TakeBoxes().empty());
  EXPECT_EQ(editor.Text("txtWingArea"), area);
  EXPECT_EQ(editor.Text("txtFuelTGals"), gallons);
  EXPECT_EQ(editor.Text("txtWingSpan"), "432");
  EXPECT_EQ(editor.Model().WingArea, before.WingArea);
  EXPECT_EQ(editor.Model().WingMChord, before.WingMChord);
  EXPECT_EQ(editor.Model().FuelTotal, before.FuelTotal);
  EXPECT_EQ(editor.Model().FuelDensity, before.FuelDensity);
  EXPECT_EQ(editor.Model().FlapNotches, before.FlapNotches);
  while (Steps().Redo()) {
  }
  EXPECT_TRUE(editor.TakeBoxes().empty());
  EXPECT_EQ(editor.Model().WingSpan, 1000);
  // The key 2 was accepted and the following 5 was refused, so model and box disagree. Redo has to
  // restore that disagreement, without showing the range message again.
  EXPECT_EQ(editor.Model().FlapNotches, 2);
  EXPECT_EQ(editor.Text("txtFlapNotches"), "25");  // the box as the edit left it
}

TEST_F(History, OpenAndSaveStartANewHistoryAndTheSavedStateClearsTheMark) {
  Type("txtMGTOW", "3000");
  ASSERT_TRUE(SaveTo("saved.air"));
  EXPECT_FALSE(Steps().CanUndo());
  Type("txtMGLW", "2500");
  EXPECT_TRUE(editor.Form().Modified());
  ASSERT_TRUE(Steps().Undo());
  // The mark follows the distance from the saved state, not the number of edits: undoing back to
  // the save clears it, and redoing sets it again.
  EXPECT_FALSE(editor.Form().Modified());
  EXPECT_EQ(editor.Model().MGTOW, 3000);  // the saved value stays
  ASSERT_TRUE(Steps().Redo());
  EXPECT_TRUE(editor.Form().Modified());

  // A new edit after an undo drops what was undone.
  ASSERT_TRUE(Steps().Undo());
  Type("txtZFW", "1700");
  EXPECT_FALSE(Steps().CanRedo());

  // A file that cannot be read changes nothing: the steps stay.
  editor.Open(dir / "missing.air");
  EXPECT_TRUE(editor.Model().EditingEnabled);
  EXPECT_TRUE(Steps().CanUndo());
  ASSERT_TRUE(editor.Open(kSample));
  EXPECT_FALSE(Steps().CanUndo());
  EXPECT_FALSE(Steps().CanRedo());
}

// A step exists, but the cancelled open has switched editing off, so Undo has to refuse and leave
// 3000 in the model. A successful open lifts the read-only state and empties the status text.
TEST_F(History, WhileEditsAreOffUndoChangesNothing) {
  Type("txtMGTOW", "3000");
  editor.CancelOpen();
  ASSERT_FALSE(editor.Model().EditingEnabled);
  EXPECT_FALSE(Steps().Undo());
  EXPECT_EQ(editor.Model().MGTOW, 3000);
  EXPECT_TRUE(editor.Form().ReadOnly());
  EXPECT_EQ(editor.Form().StatusText(), commands::kEditsOffNote);
  ASSERT_TRUE(editor.Open(kSample));
  EXPECT_FALSE(editor.Form().ReadOnly());
  EXPECT_EQ(editor.Form().StatusText(), "");
}

TEST_F(History, StepsOfFrmCalcAreUndoneFromEitherWindow) {
  toolkit::Form& calc = editor.editor.CalcForm();
  const std::int16_t wingLift = editor.Model().WingLift;
  // The click comes first because the box is read as frmCalc shows it after opening. It also
  // leaves frmCalc open for the typing below.
  const std::string shown = [&] {
    editor.Form()("cmdSecondary").Click();
    return calc("txt1100", 3).Text();
  }();
  toolkit::TypeText(calc("txt1100", 3), "-12");
  toolkit::TypeText(calc("txtWingLift"), "65535");
  // Takes back the newest step, the wing lift, and leaves the -12 typed before it for the main
  // window to undo.
  ASSERT_TRUE(Steps().Undo());  // in frmCalc
  EXPECT_EQ(editor.Model().WingLift, wingLift);
  calc("cmdBack").Click();
  EXPECT_EQ(editor.Model().PitchStabCompD, -12);
  ASSERT_TRUE(Steps().Undo());  // on the main window
  editor.Form()("cmdSecondary").Click();
  EXPECT_EQ(calc("txt1100", 3).Text(), shown);
  calc("cmdBack").Click();
}

// The third undo finds nothing to take back and must not fail the run. The redo then restores the
// 3000, while the flap click stays undone, and typing the wing lift drops it from the redo list.
// That is why FlapFit ends at 1 and WingLift at 7.
TEST_F(History, ScriptActionsUndoAndRedo) {
  script::ScriptRunner runner(toolkit::Locale::English(), "");
  std::istringstream in("open " + kSample.string() +
                        "\ntype txtMGTOW 3000\nclick chkFlapFit\nundo\nundo\nundo\nredo\ncalc\n"
                        "type frmCalc.txtWingLift 7\nundo\nredo\nback\n");
  std::ostringstream out;
  EXPECT_EQ(runner.Run(in, out), 0) << out.str();
  const AircraftModel& m = runner.Editor().Model();
  EXPECT_EQ(m.MGTOW, 3000);
  EXPECT_EQ(m.FlapFit, 1);
  EXPECT_EQ(m.WingLift, 7);
  EXPECT_TRUE(runner.Editor().MainForm().Modified());
}

}  // namespace
}  // namespace tavo32::testing
