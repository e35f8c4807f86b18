/*
 * Checks the main window without showing it: first the form as built, then the window's reactions,
 * then the visibility and enabling rules. In the behaviour tests a click goes through the window
 * to a recording command, which adds a line to a shared list, so both the calls and their order
 * can be compared. The file version reaches the code by two routes: ShowGroup gets it through the
 * fileVersion command, while ApplyVisibilityRules takes it from its inputs. A test that uses both
 * must set both. Each test starts from a newly built form, so no state carries over between tests.
 */
#include "editor/window/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/window/visibility_rules.h"
#include "tests/editor/window/main_window_names.h"

namespace tavo32::editor {
namespace {

using toolkit::ControlKind;

TEST(MainWindowForm, EveryNamedControlExistsOnce) {
  auto form = BuildMainWindowForm();
  // EXPECT lets the loop go on after a miss, so one run names every key that is missing.
  for (const auto& key : testing::MainWindowControlKeys()) EXPECT_NE(form->FindKey(key), nullptr) << key;
}

TEST(MainWindowForm, KindsAndCaptions) {
  auto form = BuildMainWindowForm();
  struct Case {
    const char* key;
    ControlKind kind;
    const char* caption;
  };
  // Captions are compared as stored, with the & that marks an access key and any blanks at the
  // end. A doubled && stands for one visible ampersand, as in "Ailerons && Roll  ".
  const Case cases[] = {
      {"cmdAgree", ControlKind::kCommandButton, "I agree !!"},
      {"lblTitle12", ControlKind::kLabel, "Tavo32 Version 1.1   28 June 1997."},
      {"cmdOpen3", ControlKind::kCommandButton, "&Open .AIR"},
      {"cmdExit5", ControlKind::kCommandButton, "E&XIT"},
      {"cmdShowLocn", ControlKind::kCommandButton, "Show &Locations"},
      {"cmdSecondary", ControlKind::kCommandButton, "&Secondary Aerodynamics (1100)"},
      {"framTab4(7)", ControlKind::kFrame, "Payload Factors"},
      {"Frame11", ControlKind::kFrame, "Pilot's ViewPoint"},
      {"lblTab4(35)", ControlKind::kLabel, "Click here to edit Template Scalars"},
      {"lblTab2(45)", ControlKind::kLabel, "Damping:"},
      {"lblPrimSurfCol(0)", ControlKind::kLabel, "Ailerons && Roll  "},
      {"lblCol(15)", ControlKind::kLabel, "Colour 16:"},
      {"cboCol(15)", ControlKind::kComboBox, ""},
      {"chkOpt0333(1)", ControlKind::kCheckBox, "Option 0333b:"},
      {"optPropType(1)", ControlKind::kOptionButton, "Constant Speed"},
      {"lblWingOtherUnit", ControlKind::kLabel, "in."},
      {"lblMod(3)", ControlKind::kLabel, "Complex ModID:"},
      {"txtWingSpan", ControlKind::kTextBox, ""},
  };
  for (const auto& c : cases) {
    const auto& control = form->At(c.key);
    EXPECT_EQ(control.Kind(), c.kind) << c.key;
    EXPECT_EQ(control.Caption(), c.caption) << c.key;
  }
  EXPECT_EQ(form->Caption(), "Tavo - The Flightwright");
  // The tab control keeps its captions as a list, and the comparison fixes their order as well as
  // their wording.
  EXPECT_EQ((*form)("SSTab1").List(), (std::vector<std::string>{"&Description", "&General", "&Airframe", "&Engines",
                                                                "&Miscellaneous", "&Reference"}));
}

TEST(MainWindowForm, ReadOnlyBoxesAndLimits) {
  auto form = BuildMainWindowForm();
  // A sample of the boxes that only show something, such as the file's name and length or the fuel
  // totals, and so must not take typing.
  const char* readOnly[] = {"txtFileName", "txtFileLen", "txtFileTitle(1)", "txtFileTitle(5)", "txtSimVer",
                            "txtSimName", "txtEngModel", "txtFlightModel", "txtPnlCode", "txtAIRfileName",
                            "txtFuelTGals", "txtFuelTWeight", "txtWingArea", "txtWingMChord"};
  for (const char* key : readOnly) EXPECT_TRUE(form->At(key).Locked()) << key;
  int editable = 0;
  for (const auto& control : form->Controls()) {
    if (control->Kind() == ControlKind::kTextBox && !control->Locked()) ++editable;
  }
  // This is a lower bound and not a count, so boxes can be added without touching the test, while
  // locking them wholesale would fail it.
  EXPECT_GT(editable, 150);
  EXPECT_FALSE(form->At("txtWingSpan").Locked());
  EXPECT_EQ(form->At("txtPerfSpec(7)").MaxLength(), 40);
  EXPECT_TRUE(form->At("txtDescription").Style() & toolkit::kMultiLine);
  EXPECT_TRUE(form->At("txtFileTitle(3)").Style() & toolkit::kGreyBack);
}

TEST(MainWindowForm, EveryControlSitsInAnExistingContainer) {
  auto form = BuildMainWindowForm();
  for (const auto& control : form->Controls()) {
    const auto& where = control->Where();
    // An empty parent means the control sits directly on the form, and there is nothing more to
    // check.
    if (where.parent.empty()) continue;
    const auto* parent = form->FindKey(where.parent);
    // ASSERT is needed here because the next line uses the pointer.
    ASSERT_NE(parent, nullptr) << control->Key();
    if (parent->Kind() == ControlKind::kTabControl) {
      // A child of the tab control must name one of its pages, counted from 0. In a frame the page
      // plays no part, and no other kind of control may be a container.
      EXPECT_GE(where.page, 0) << control->Key();
      EXPECT_LT(where.page, kTabCount) << control->Key();
    } else {
      EXPECT_EQ(parent->Kind(), ControlKind::kFrame) << control->Key();
    }
  }
}

TEST(MainWindowForm, FieldLabelsFollowTheirFields) {
  auto form = BuildMainWindowForm();
  // The plain case swaps the prefix, txtWingSweep to lblWingSweep. The next two fields have labels
  // named otherwise, and an empty key says that a box has no caption label of its own.
  EXPECT_EQ(CaptionLabelKey(*form, "txtWingSweep"), "lblWingSweep");
  EXPECT_EQ(CaptionLabelKey(*form, "txtFuelDen"), "lblFDen(1)");
  EXPECT_EQ(CaptionLabelKey(*form, "txtCrashID(6)"), "lblMod(2)");
  EXPECT_EQ(CaptionLabelKey(*form, "txtTankCap(0)"), "");  // a matrix cell
  EXPECT_EQ(UnitLabelKey(*form, "txtFuelTWeight"), "lblFDen(2)");
  EXPECT_EQ(UnitLabelKey(*form, "txtPilotLoc(2)"), "lblPilotLocUnit(2)");
  // Hiding a field takes its caption and unit labels with it; otherwise "in." would be left
  // standing beside an empty place.
  SetFieldVisible(*form, "txtWingOther", false);
  EXPECT_FALSE(form->At("txtWingOther").Visible());
  EXPECT_FALSE(form->At("lblWingOther").Visible());
  EXPECT_FALSE(form->At("lblWingOtherUnit").Visible());
}

// The window with recording commands.
class MainWindowBehaviour : public ::testing::Test {
 protected:
  // The unload hook is set in the body, when the list it writes to already exists.
  MainWindowBehaviour() : form(BuildMainWindowForm()), window(*form, Commands()) {
    form->OnUnload([this] { calls.push_back("unload frmKorvel"); });
  }

  // The lambdas hold the fixture's pointer and read its fields when they are called, so a test can
  // change openSucceeds or version after the window is built.
  MainWindowCommands Commands() {
    MainWindowCommands commands;
    commands.open = [this] {
      calls.push_back("open");
      return openSucceeds;
    };
    commands.save = [this] { calls.push_back("save"); };
    commands.help = [this](int tab) { calls.push_back("help " + std::to_string(tab)); };
    commands.frameHelp = [this](toolkit::Control& frame) { calls.push_back("frame help " + frame.Key()); };
    commands.secondary = [this] { calls.push_back("secondary"); };
    commands.unloadCalc = [this] { calls.push_back("unload frmCalc"); };
    // This one leaves no line in the list, so the window may ask for the version as often as it
    // likes without upsetting the comparisons.
    commands.fileVersion = [this] { return version; };
    commands.setEditingEnabled = [this](bool on) { calls.push_back(on ? "editing on" : "editing off"); };
    return commands;
  }

  bool Visible(const char* key) { return form->At(key).Visible(); }

  // The order of these members matters: window is built on *form, so form has to come first. The
  // list and the two settings are initialised after window, so no command may run while the window
  // is being constructed.
  std::unique_ptr<toolkit::Form> form;
  MainWindow window;
  std::vector<std::string> calls;
  bool openSucceeds = true;
  int version = 60;
};

struct GroupCase {
  Group group;
  const char* show;
  const char* hide;
  std::vector<const char*> frames;  // all shown for version 60
};

// The table is built at the first call and shared by the tests that loop over it. It lists only
// what its button brings up for version 60: framFuelLoc(1) is absent because that version uses
// framFuelLoc(0), and framTab4(3) to framTab4(7) because they do not wait for the scalars button.
const std::vector<GroupCase>& GroupCases() {
  static const std::vector<GroupCase> cases = {
      {Group::kLocations, "cmdShowLocn", "cmdHideLocn", {"framScrapeLoc", "framFuelLoc(0)", "framGearLoc"}},
      {Group::kSurfaces, "cmdShowSurfaces", "cmdHideSurfaces", {"framFixedSurf", "framPrimSurf"}},
      {Group::kEngineUnknowns, "cmdShowEng", "cmdHideEng", {"framUnknownProp", "framPropRPM", "framUnknownJet"}},
      {Group::kScalars, "cmdShowScal", "cmdHideScal", {"framTab4(0)", "framTab4(1)", "framTab4(2)"}},
  };
  return cases;
}

TEST_F(MainWindowBehaviour, StartStateIsTheStartScreen) {
  window.Load();
  EXPECT_FALSE(Visible("SSTab1"));
  EXPECT_TRUE(Visible("cmdAgree"));
  for (const auto& c : GroupCases()) {
    EXPECT_FALSE(window.IsGroupShown(c.group));
    EXPECT_TRUE(Visible(c.show));
    EXPECT_FALSE(Visible(c.hide));
    for (auto* frame : c.frames) EXPECT_FALSE(Visible(frame)) << frame;
  }
  // The list is compared whole, so loading must turn editing off once and must not open a file or
  // call any other recorded command.
  EXPECT_EQ(calls, (std::vector<std::string>{"editing off"}));
}

// Each group is hidden again before the next one is tried, and the show button must come back with
// it, or the group could not be reached a second time.
TEST_F(MainWindowBehaviour, ShowAndHideButtonsSwapEachGroup) {
  window.Load();
  for (const auto& c : GroupCases()) {
    form->At(c.show).Click();
    EXPECT_TRUE(window.IsGroupShown(c.group));
    EXPECT_FALSE(Visible(c.show));
    for (auto* frame : c.frames) EXPECT_TRUE(Visible(frame)) << frame;
    form->At(c.hide).Click();
    EXPECT_FALSE(window.IsGroupShown(c.group));
    EXPECT_TRUE(Visible(c.show));
    for (auto* frame : c.frames) EXPECT_FALSE(Visible(frame)) << frame;
  }
}

TEST_F(MainWindowBehaviour, ConditionalFramesFollowTheVersion) {
  window.Load();
  // The choice of fuel frame does not rise with the version: 59 takes framFuelLoc(1), while 51 and
  // 60 take framFuelLoc(0).
  version = 59;
  window.ShowGroup(Group::kLocations);
  EXPECT_FALSE(Visible("framFuelLoc(0)"));
  EXPECT_TRUE(Visible("framFuelLoc(1)"));
  EXPECT_TRUE(Visible("framGearLoc"));
  window.ShowGroup(Group::kEngineUnknowns);
  EXPECT_FALSE(Visible("framPropRPM"));  // FSFS is not above 59
  version = 51;
  window.ShowGroup(Group::kEngineUnknowns);
  EXPECT_TRUE(Visible("framUnknownProp"));
  EXPECT_FALSE(Visible("framPropRPM"));
  // The locations were shown under version 59 and are hidden under 51. Both fuel frames must go,
  // whichever one the present version would pick; otherwise framFuelLoc(1) would stay on screen.
  window.HideGroup(Group::kLocations);
  EXPECT_FALSE(Visible("framFuelLoc(0)"));
  EXPECT_FALSE(Visible("framFuelLoc(1)"));
}

TEST_F(MainWindowBehaviour, LinkLabelsShowTheirGroupAndOthersDoNothing) {
  window.Load();
  // Two of the labels, 28 and 41, lead to the same group, so the links are matched by index and
  // not one to one.
  const std::pair<int, Group> links[] = {{26, Group::kLocations},
                                         {28, Group::kEngineUnknowns},
                                         {29, Group::kSurfaces},
                                         {35, Group::kScalars},
                                         {41, Group::kEngineUnknowns}};
  for (const auto& [index, group] : links) {
    // All groups are hidden before each click, so that a group found shown can only have come from
    // that link.
    for (const auto& c : GroupCases()) window.HideGroup(c.group);
    form->At(toolkit::ControlKey("lblTab4", index)).Click();
    for (const auto& c : GroupCases()) EXPECT_EQ(window.IsGroupShown(c.group), c.group == group) << index;
  }
  for (const auto& c : GroupCases()) window.HideGroup(c.group);
  // Ordinary labels of the same array: a click on them must be ignored and not taken for a link.
  form->At("lblTab4(16)").Click();
  form->At("lblTab4(0)").Click();
  for (const auto& c : GroupCases()) EXPECT_FALSE(window.IsGroupShown(c.group));
}

TEST_F(MainWindowBehaviour, AgreeOpensAndShowsTheTabs) {
  window.Load();
  // Loading has already recorded "editing off"; clearing the list leaves only what the click
  // causes.
  calls.clear();
  form->At("cmdAgree").Click();
  EXPECT_FALSE(Visible("cmdAgree"));
  EXPECT_TRUE(Visible("SSTab1"));
  EXPECT_TRUE(form->Loaded());
  EXPECT_EQ(calls, (std::vector<std::string>{"open"}));
}

TEST_F(MainWindowBehaviour, AgreeWithoutAFileEndsTheProgram) {
  openSucceeds = false;
  window.Load();
  calls.clear();
  form->At("cmdAgree").Click();
  EXPECT_FALSE(Visible("SSTab1"));
  EXPECT_FALSE(form->Loaded());
  // Without a first file there is nothing to show, so the refused open is followed by unloading
  // both forms, frmCalc before the main one. The tabs never appear.
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "unload frmCalc", "unload frmKorvel"}));
}

TEST(MainWindowExit, EveryExitButtonUnloadsBothForms) {
  for (int tab = 0; tab < kTabCount; ++tab) {
    // An exit unloads the form, so each tab's button needs a form of its own.
    auto fresh = BuildMainWindowForm();
    std::vector<std::string> order;
    MainWindowCommands commands;
    // Only this command is supplied, so the exit path has to manage with it alone.
    commands.unloadCalc = [&] { order.push_back("calc"); };
    MainWindow exitWindow(*fresh, commands);
    fresh->OnUnload([&] { order.push_back("mainForm"); });
    fresh->At("cmdExit" + std::to_string(tab)).Click();
    EXPECT_FALSE(fresh->Loaded()) << tab;
    EXPECT_EQ(order, (std::vector<std::string>{"calc", "mainForm"})) << tab;
  }
}

TEST_F(MainWindowBehaviour, TabButtonsFrameDoubleClicksAndNotes) {
  window.Load();
  calls.clear();
  form->At("cmdOpen4").Click();
  form->At("cmdSave2").Click();
  form->At("cmdHelp5").Click();
  // The frame's full key is passed on, index included, so that each frame of an array can have its
  // own help. The label lblColNote answers to a single click and asks for the help of Frame10.
  form->At("framTab4(3)").DblClick();
  form->At("Frame23").DblClick();
  form->At("lblColNote").Click();
  form->At("cmdSecondary").Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "save", "help 5", "frame help framTab4(3)",
                                             "frame help Frame23", "frame help Frame10", "secondary"}));
  // A failed open from a tab leaves the program running.
  openSucceeds = false;
  // Here a refused open differs from the one behind cmdAgree: a file may already be in the window,
  // so the form stays loaded.
  form->At("cmdOpen1").Click();
  EXPECT_TRUE(form->Loaded());
}

TEST_F(MainWindowBehaviour, EditingCaptionUsesTheUpperCasedTitle) {
  window.SetEditingCaption("c182.air");
  EXPECT_EQ(form->Caption(), "Tavo - Editing: C182.AIR");
}

// Gives inputs under which most things show: two engines, and in each colour slot a value that
// keeps it visible. A test then changes just what it is about, for instance setting a slot to 0 to
// hide it.
VisibilityInputs Inputs(int version, int engineType = 0) {
  VisibilityInputs in;
  in.version = version;
  in.engineType = engineType;
  in.numEngines = 2;
  in.nav2 = true;
  in.colours.fill(-4090);
  return in;
}

// The rules run three times on one form, for 60, 59 and 60 again. They must therefore show as well
// as hide, and set the caption both ways, since the form still carries the state of the file
// before.
TEST_F(MainWindowBehaviour, FsfsAfterFs6SwapsTheVersionFrames) {
  window.Load();
  ApplyVisibilityRules(*form, Inputs(60));
  EXPECT_TRUE(Visible("framNavigation"));
  EXPECT_TRUE(Visible("framConfigOptions"));
  EXPECT_TRUE(Visible("framF6Perf"));
  EXPECT_FALSE(Visible("framFSFSPerf"));
  ApplyVisibilityRules(*form, Inputs(59));
  EXPECT_FALSE(Visible("framNavigation"));
  EXPECT_FALSE(Visible("framConfigOptions"));
  EXPECT_FALSE(Visible("framF6Perf"));
  EXPECT_TRUE(Visible("framFSFSPerf"));
  EXPECT_EQ(form->At("lblTab2(45)").Caption(), "Stability:");
  ApplyVisibilityRules(*form, Inputs(60));
  EXPECT_TRUE(Visible("framNavigation"));
  EXPECT_TRUE(Visible("framF6Perf"));
  EXPECT_EQ(form->At("lblTab2(45)").Caption(), "Damping:");
}

// A code above FS6's is no later version: nothing FS6 alone shows may appear for it.
TEST_F(MainWindowBehaviour, UnknownVersionShowsNoFs6Controls) {
  window.Load();
  // The version is set here for ShowGroup and again in the inputs for the rules. A condition
  // written as "above 59" would pass for 61 and show these controls; the test holds only if 60
  // itself is asked for.
  version = 61;
  window.ShowGroup(Group::kEngineUnknowns);
  EXPECT_FALSE(Visible("framPropRPM"));
  window.HideGroup(Group::kEngineUnknowns);
  ApplyVisibilityRules(*form, Inputs(61));
  for (const char* key : {"framNavigation", "framConfigOptions", "framF6Perf", "chkWheelSteer", "txtRs0500_28",
                          "txt1000f", "txtN1thrustMax", "txtFlapNotches"}) {
    EXPECT_FALSE(Visible(key)) << key;
  }
}

TEST_F(MainWindowBehaviour, OpenRechoosesTheFuelFrameOnlyWhenLocationsIsShown) {
  window.Load();
  window.ShowGroup(Group::kLocations);
  // ShowGroup picked framFuelLoc(0) for version 60, and the rules for a 59 file must now swap the
  // two frames while the group is open.
  ApplyVisibilityRules(*form, Inputs(59));
  EXPECT_TRUE(Visible("framFuelLoc(1)"));
  EXPECT_FALSE(Visible("framFuelLoc(0)"));
  window.HideGroup(Group::kLocations);
  // With the group hidden, the rules must not bring a fuel frame up by themselves; the choice is
  // left to the next ShowGroup.
  ApplyVisibilityRules(*form, Inputs(51));
  EXPECT_FALSE(Visible("framFuelLoc(0)"));
  // ShowGroup does not see the inputs given to the rules, so the fixture's version has to be
  // brought into line before the call.
  version = 51;
  window.ShowGroup(Group::kLocations);
  EXPECT_TRUE(Visible("framFuelLoc(0)"));
  EXPECT_FALSE(Visible("framFuelLoc(1)"));
}

TEST_F(MainWindowBehaviour, ScalarsStayReachableAfterAnFsfsFile) {
  window.Load();
  ApplyVisibilityRules(*form, Inputs(59));
  // For version 59 all eight frames go, along with both buttons and the link, so nothing is left
  // that could open the group.
  for (int i = 0; i <= 7; ++i) EXPECT_FALSE(form->At("framTab4(" + std::to_string(i) + ")").Visible());
  EXPECT_FALSE(Visible("cmdShowScal"));
  EXPECT_FALSE(Visible("cmdHideScal"));
  EXPECT_FALSE(Visible("lblTab4(35)"));
  ApplyVisibilityRules(*form, Inputs(60));
  // Back at version 60 the frames from 3 up show at once, while 0 to 2 wait behind the button.
  // Restoring the button and the link is what keeps them within reach.
  EXPECT_FALSE(Visible("framTab4(0)"));
  EXPECT_TRUE(Visible("framTab4(3)"));
  EXPECT_TRUE(Visible("lblTab4(35)"));
  EXPECT_TRUE(Visible("cmdShowScal"));
  form->At("lblTab4(35)").Click();
  EXPECT_TRUE(Visible("framTab4(0)"));
  EXPECT_TRUE(Visible("cmdHideScal"));
}

TEST_F(MainWindowBehaviour, EngineFramesAndColourSlots) {
  auto in = Inputs(51, 1);
  // Three engines draw the line between the third location, shown, and the fourth, hidden. The
  // colour slot set to 0 loses its box and its label, while its neighbour 5 keeps its box.
  in.numEngines = 3;
  in.colours[4] = 0;
  ApplyVisibilityRules(*form, in);
  EXPECT_TRUE(Visible("framJetEng"));
  EXPECT_FALSE(Visible("framRecipEng"));
  EXPECT_TRUE(Visible("txtEng3Loc(2)"));
  EXPECT_FALSE(Visible("txtEng4Loc(0)"));
  EXPECT_FALSE(Visible("txtN1thrustMax"));  // not above 51
  EXPECT_FALSE(Visible("cboCol(4)"));
  EXPECT_FALSE(Visible("lblCol(4)"));
  EXPECT_TRUE(Visible("cboCol(5)"));
  EXPECT_TRUE(Visible("txtAIRfileName"));
  EXPECT_FALSE(Visible("txtComplexID(6)"));
  EXPECT_FALSE(Visible("lblMod(0)"));
  // Engine type 2 takes away the jet frame, the engine locations and the engine figures, although
  // numEngines still says 3: the type outweighs the count.
  in.engineType = 2;
  ApplyVisibilityRules(*form, in);
  EXPECT_FALSE(Visible("framJetEng"));
  EXPECT_FALSE(Visible("framEngLoc"));
  EXPECT_FALSE(Visible("framEngStats"));
}

TEST(MainWindowEnabling, FlagsEnableTheirBoxes) {
  auto form = BuildMainWindowForm();
  // The three flags govern the flap boxes, the spoiler box and the gear boxes, in that order. Here
  // only the spoiler is on.
  ApplyEnablingRules(*form, 0, 1, 0);
  for (const char* key : {"txtFlapNotches", "txtMomFlap", "txtCdFlaps", "txtMomGear", "txtCdGear"}) {
    EXPECT_FALSE(form->At(key).Enabled()) << key;
  }
  EXPECT_TRUE(form->At("txtCdSpoiler").Enabled());
  // The 256 shows that any non-zero flag counts as on. A test for exactly 1, or one that looked at
  // the low byte only, would leave txtCdGear disabled.
  ApplyEnablingRules(*form, 1, 0, 256);
  EXPECT_TRUE(form->At("txtMomFlap").Enabled());
  EXPECT_FALSE(form->At("txtCdSpoiler").Enabled());
  EXPECT_TRUE(form->At("txtCdGear").Enabled());
}

}  // namespace
}  // namespace tavo32::editor
