// The tab fillers: every conversion and display pattern, the colour lists and
// their data-error box, the early end for a panel code without a flight model.

#include <gtest/gtest.h>

#include "editor/window/main_window.h"
#include "editor/tabs/lookup_tables.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

using Setup = void (*)(AircraftModel&);

// A model that passes every filler step for its version and engine type.
void Prepare(AircraftModel& m, int version, int engineType) {
  // Only the fields set here change. Whatever else the fixture or an earlier fill left in the
  // model stays, so a second Prepare on the same model is not a reset.
  m.FileVersion = version;
  m.EngineType = static_cast<std::uint8_t>(engineType);
  // The totals in the table rest on these two engines: 3,500 pounds of thrust each gives 7,000.
  m.NumEngines = 2;
  // Differs from 255, which the check box test expects as fixed gear, and from 0, with which the
  // gear moment box is expected to be disabled.
  m.RetractGear = 256;
  // The flight model comes from a different place in each branch. FS6 derives it from the panel
  // code less the engine count, (66 - 2) / 4 - 15 = 1, so changing NumEngines afterwards can
  // change the model too.
  if (version == kVersionFs6) {
    m.PanelCode = 66;  // 66 - 2 engines: BizJet
  } else if (version == kVersionFsfs) {
    // Set directly, because for FSFS the panel box shows the flight model itself; a row below
    // expects the text 5 there.
    m.FlightModel = 5;
  } else {
    // Raw panel codes, with no engine count added. The fill refines 48 further: the derived fields
    // test expects flight model 4 from it.
    m.PanelCode = engineType == 1 ? 50 : 48;
  }
}

// One row of the conversion table: a prepared model, one optional change to it, and the exact text
// one control must show after the fill.
struct Shown {
  // Printed only when the row fails, to tell apart rows that share a control key.
  const char* what;
  int version;
  int engineType;
  // Runs after Prepare, so it may override what Prepare set. A null pointer means the prepared
  // model is enough.
  Setup setup;
  // Control name, with the array index in parentheses for members of a control array.
  const char* key;
  // Compared character for character, so grouping commas, trailing zeros and padding blanks all
  // count.
  const char* text;
};

// Two roundings meet here. Conversions to whole units round halves to even: a raw thrust of 384 is
// 384 / 256 * 35 = 52.5 hundred pounds and shows 5,200, while a control effect of 384 is 37.5 %
// and shows 38. The display pattern rounds halves away from zero: an Mmo of -256 is -256 / 2048 =
// -0.125 and shows -0.13. Expected texts must keep the two apart.
const Shown kShown[] = {
    {"pilot location in 6.5ths", 60, 1, [](AircraftModel& m) { m.PilotLoc[1] = 13; }, "txtPilotLoc(1)", "2"},
    {"FS6 fan thrust", 60, 1, [](AircraftModel& m) { m.N1ThrustRaw = 256; }, "txtN1thrustMax", "3,500"},
    {"zero fan thrust keeps three digits", 60, 1, [](AircraftModel& m) { m.N1ThrustRaw = 0; }, "txtN1thrustMax",
     "000"},
    {"FSFS fan thrust is unsigned pounds", 59, 1, [](AircraftModel& m) { m.N1ThrustRaw = -1; }, "txtN1thrustMax",
     "65,535"},
    {"fan thrust hundreds round half to even", 60, 1, [](AircraftModel& m) { m.N1ThrustRaw = 384; },
     "txtN1thrustMax", "5,200"},  // 52.5 hundred pounds
    {"total thrust", 60, 1, [](AircraftModel& m) { m.N1ThrustRaw = 256; }, "txtThrustTotal", "7,000"},
    {"jet power loading", 60, 1,
     [](AircraftModel& m) {
       // The loading divides the weight by the thrust of both engines: 14,000 / (2 * 3,500) = 2.0.
       m.N1ThrustRaw = 256;
       m.MGLW = 14000;
     },
     "txtPowerLoad", "2.0"},
    {"FS5.1 jet thrust unknown", 51, 1, [](AircraftModel& m) { m.N1ThrustRaw = 256; }, "txtThrustTotal",
     "(unknown)"},
    {"FS5.1 jet loading unknown", 51, 1, nullptr, "txtPowerLoad", "(unknown)"},
    {"no power: no loading", 60, 0, [](AircraftModel& m) { m.ShaftHP = 0; }, "txtPowerLoad", "(unknown)"},
    {"piston power loading", 60, 0,
     [](AircraftModel& m) {
       // Horsepower is per engine, so the loading is 2,400 / (2 * 200) = 6.0.
       m.ShaftHP = 200;
       m.MGLW = 2400;
     },
     "txtPowerLoad", "6.0"},
    {"piston loading unit", 60, 0, nullptr, "lblPLoad", "lbs/HP"},
    {"jet thrust unit", 60, 1, nullptr, "lblTPower", "lbs"},
    {"flame-out metres to feet", 60, 1, [](AircraftModel& m) { m.N2Flameout = 10000; }, "txtN2flameout",
     "32,800"},
    {"reverse thrust plain", 60, 1, [](AircraftModel& m) { m.RevThrust = 1000; }, "txtRevThrust", "6.103515625"},
    {"reverse thrust quarter", 60, 1, [](AircraftModel& m) { m.RevThrust = 4096; }, "txtRevThrust", "25"},
    {"N1 spool in single precision", 60, 1, [](AircraftModel& m) { m.N1Spool = 1050; }, "txtN1spool", "1.0"},
    {"oil pressure scalar", 60, 1, [](AircraftModel& m) { m.OilPressScal = 256; }, "txtOilPressScal", "6.0"},
    {"oil temperature scalar", 60, 1, [](AircraftModel& m) { m.OilPressLimit1 = 1024; }, "txtOilPressLimit1",
     "10.0"},
    {"FS6 high rpm", 60, 0, [](AircraftModel& m) { m.HighRPM = 5200; }, "txtHighRPM", "2,700"},
    {"FS5 high rpm rounds half to even", 51, 0, [](AircraftModel& m) { m.HighRPM = 5202; }, "txtHighRPM",
     "2,700"},
    {"FSFS high rpm as stored", 59, 0, [](AircraftModel& m) { m.HighRPM = 2700; }, "txtHighRPM", "2,700"},
    {"FS5 propeller feet shown in inches", 50, 0, [](AircraftModel& m) { m.PropDiam = 6; }, "txtPropDiam", "72"},
    {"FS6 propeller in inches", 60, 0, [](AircraftModel& m) { m.PropDiam = 72; }, "txtPropDiam", "72"},
    {"FS6 EGT scalar", 60, 0, [](AircraftModel& m) { m.EGTScalar = 5120; }, "txtEGTscalar", "1.0"},
    {"FSFS EGT scalar", 59, 0, [](AircraftModel& m) { m.EGTScalar = 1500; }, "txtEGTscalar", "1.5"},
    {"FS6 oil pressure scalar in thirds", 60, 0, [](AircraftModel& m) { m.ROPressScal = 4; }, "txtROPressScal",
     "1.333"},
    {"FSFS oil pressure scalar in thousandths", 59, 0, [](AircraftModel& m) { m.ROPressScal = 1250; },
     "txtROPressScal", "1.25"},
    {"oil temperature warm-up", 60, 0, [](AircraftModel& m) { m.ROTempScal = 2048; }, "txtROTempScal", "0.5"},
    {"crash speed beyond 16 bits", 60, 1, [](AircraftModel& m) { m.CrashResist = 400; }, "txtCrashResist",
     "40,000"},
    {"FS6 Vmo from Mach", 60, 1, [](AircraftModel& m) { m.Vmo = 42500; }, "txtOSpeed", "331"},
    {"FS5 Vmo in knots", 51, 1, [](AircraftModel& m) { m.Vmo = 250; }, "txtOSpeed", "250"},
    {"Mmo", 60, 1, [](AircraftModel& m) { m.Mmo = 1638; }, "txtMMO", "0.80"},
    {"dihedral", 60, 1, [](AircraftModel& m) { m.Dihedral = 910; }, "txtDihedral", "5.00"},
    {"aspect ratio", 60, 1, [](AircraftModel& m) { m.AspectRatio = 750; }, "txtWingAspect", "7.50"},
    {"maximum angle of attack", 60, 1, [](AircraftModel& m) { m.MaxAoA = 2730; }, "txtWingLoad", "15.00"},
    {"flap moment", 60, 1, [](AircraftModel& m) { m.FlapMoment = 1024; }, "txtMomFlap", "0.5"},
    {"gear moment has the opposite sign", 60, 1, [](AircraftModel& m) { m.GearMoment = -1024; }, "txtMomGear",
     "0.5"},
    {"induced drag", 60, 1, [](AircraftModel& m) { m.CdInduced = 410; }, "txtCdInduced", "0.05"},
    {"FS6 aileron scalar", 60, 1, [](AircraftModel& m) { m.AileronScalar = 9000; }, "txtIMroll", "1.5"},
    {"FSFS roll scalar", 59, 1, [](AircraftModel& m) { m.FsRollScalar = 1250; }, "txtIMroll", "1.25"},
    {"FSFS stability in single precision", 59, 1, [](AircraftModel& m) { m.FsRollStab = 1005; }, "txtFSRollStab",
     "1.0"},
    {"tank capacity unsigned", 60, 1, [](AircraftModel& m) { m.TankCap[0] = -1; }, "txtTankCap(0)", "65,535"},
    {"fuel density", 60, 1, [](AircraftModel& m) { m.FuelDensity = 1728; }, "txtFuelDen", "6.75"},
    {"fuel weight", 60, 1,
     [](AircraftModel& m) {
       m.TankCap = {100, 100, 0, 0};
       // The weight uses the summed capacity, so the totals must be brought up to date after
       // TankCap is changed by hand. Here 200 gallons at 1536 / 256 = 6 pounds each give 1,200.
       m.RecomputeFuelTotals();
       m.FuelDensity = 1536;
     },
     "txtFuelTWeight", "1,200"},
    {"control effect in per cent", 60, 1, [](AircraftModel& m) { m.CtrlEffect[3] = 512; }, "txtCtrlEffect(3)",
     "50"},
    {"control effect rounds half to even", 60, 1, [](AircraftModel& m) { m.CtrlEffect[0] = 128; },
     "txtCtrlEffect(0)", "12"},  // 12.5 %
    {"control effect rounds half up to even", 60, 1, [](AircraftModel& m) { m.CtrlEffect[1] = 384; },
     "txtCtrlEffect(1)", "38"},  // 37.5 %
    {"display rounds halves away from zero", 60, 1, [](AircraftModel& m) { m.Mmo = -256; }, "txtMMO", "-0.13"},
    {"fuselage angle", 60, 1, [](AircraftModel& m) { m.FuselageAngle = 364; }, "txtSPayload", "2.00"},
    {"FS6 wing angle", 60, 1, [](AircraftModel& m) { m.WingFactor = 91; }, "txt1000f", "0.50"},
    {"payload moment grouped", 60, 1, [](AircraftModel& m) { m.PayloadMoment = -123456; }, "txtMPayload",
     "-123,456"},
    {"unused tank signed and plain", 60, 1, [](AircraftModel& m) { m.TankCapOther[0] = -5; }, "txtTankCap(4)",
     "-5"},
    {"file length", 60, 1, nullptr, "txtFileLen", "1,234 bytes"},
    {"file name", 60, 1, nullptr, "txtFileName", "/data/TEST.AIR"},
    {"version name", 50, 1, nullptr, "txtSimVer", "FS5.0a (non-FSFS)"},
    {"FS6 text cut at its NUL", 60, 1, [](AircraftModel& m) { m.SimNameF6 = std::string("Sim1\0", 5); },
     "txtSimName", "Sim1"},
    {"FS5 name keeps its padding", 51, 1, [](AircraftModel& m) { m.CraftName = "Jet" + std::string(27, ' '); },
     "txtFileTitle(3)", "Jet                           "},
    {"flight model name", 60, 1, nullptr, "txtFlightModel", "BizJet (Learjet)"},
    {"fighter jet from the autopilot table", 60, 1, [](AircraftModel& m) { m.AutoPilotTable[0] = 200; },
     "txtFlightModel", "Fighter Jet"},
    {"engine type name", 60, 2, nullptr, "txtEngModel", "(none)"},
    {"engine type without a name", 60, 7, nullptr, "txtEngModel", "??"},
    {"FSFS panel box shows the flight model", 59, 1, nullptr, "txtPnlCode", "5"},
    {"FSFS dynamics id from directory entry 1", 59, 1, [](AircraftModel& m) { m.SectionEntry[0].Id = 77; },
     "txtDynModID", "77"},
    {"FS5 performance id from the ident block", 51, 1, [](AircraftModel& m) { m.IdentWords[19] = 12; },
     "txtPerfModID", "12"},
    {"FS5 registration up to its NUL", 51, 1,
     [](AircraftModel& m) { m.Registration = std::string("N123\0   ", 8); }, "txtRegNum", "N123"},
    {"FS5 file name stored inside", 50, 1,
     [](AircraftModel& m) { m.AirFileName = std::string("SIM\\TEST.AIR\0", 13) + std::string(13, ' '); },
     "txtAIRfileName", "SIM\\TEST.AIR"},
    {"colour captions follow the flight model", 59, 1, nullptr, "lblCol(3)", "         ? :"},
    {"FSFS stability row", 59, 1, nullptr, "lblTab2(45)", "Stability:"},
    {"FSFS template note", 59, 1, [](AircraftModel& m) { m.FsfsFlag1 = -1; }, "lblTab4(0)",
     "This aircraft uses a standard FSFS Template which is not available in the AIR file for editing."},
};

// Runs the whole table. The check does not stop the test, so one run reports each row that fails,
// by its description.
TEST(TabFillers, ShowEveryConversionInItsPattern) {
  for (const auto& c : kShown) {
    // A new editor for each row keeps texts and model values of one row from satisfying the next.
    EditorFixture editor;
    Prepare(editor.Model(), c.version, c.engineType);
    // Has to follow Prepare, which would otherwise overwrite a field the row sets, and come before
    // Fill, which reads the model.
    if (c.setup != nullptr) c.setup(editor.Model());
    editor.Fill(c.version);
    EXPECT_EQ(editor.Text(c.key), c.text) << c.what;
  }
}

// The same conversions as in the table, with German separators: 3,500 is grouped with a point, and
// 1728 / 256 = 6.75 gets a decimal comma. A filler that formatted a number without the locale
// would fail here.
TEST(TabFillers, UseTheLocaleSeparators) {
  EditorFixture editor(toolkit::Locale::German());
  AircraftModel& m = editor.Model();
  Prepare(m, 60, 1);
  m.N1ThrustRaw = 256;
  m.FuelDensity = 1728;
  editor.Fill(60);
  EXPECT_EQ(editor.Text("txtN1thrustMax"), "3.500");
  EXPECT_EQ(editor.Text("txtFuelDen"), "6,75");
}

// Filling is not read-only: it also writes derived values back into the model. This test checks
// those values and the boxes that are enabled or disabled by them.
TEST(TabFillers, WriteTheDerivedModelFields) {
  EditorFixture fs5;
  Prepare(fs5.Model(), 51, 0);
  fs5.Model().ShaftHP = 180;
  fs5.Fill(51);
  // Both flags are expected to be 1 after an FS5 fill although the test never sets them. The FS6
  // half stores a 0 and expects it to be kept.
  EXPECT_EQ(fs5.Model().FlapFit, 1);
  EXPECT_EQ(fs5.Model().SpoilerFit, 1);
  // With engine type 0 the thrust field takes over the shaft horsepower unchanged.
  EXPECT_EQ(fs5.Model().N1ThrustMax, 180);
  EXPECT_EQ(fs5.Model().FlightModel, 4);  // panel 48, refined: Exp.SmallProp
  EXPECT_TRUE(fs5.At("txtCdFlaps").Enabled());

  // A second fixture, so that nothing the FS5 fill derived can carry over into the FS6 checks.
  EditorFixture fs6;
  Prepare(fs6.Model(), 60, 1);
  fs6.Model().N1ThrustRaw = 256;
  fs6.Model().FlapFit = 0;
  fs6.Model().RetractGear = 0;
  fs6.Fill(60);
  EXPECT_EQ(fs6.Model().FlapFit, 0);
  // For a jet the raw value is converted first: 256 / 256 * 35 hundred pounds.
  EXPECT_EQ(fs6.Model().N1ThrustMax, 3500);
  // Follows from FlapFit 0; in the same way RetractGear 0 disables the gear moment box.
  EXPECT_FALSE(fs6.At("txtCdFlaps").Enabled());
  EXPECT_FALSE(fs6.At("txtMomGear").Enabled());
  // The test does not set SpoilerFit, so it checks only that box and flag agree, whichever value
  // the model holds.
  EXPECT_TRUE(fs6.At("txtCdSpoiler").Enabled() == (fs6.Model().SpoilerFit != 0));
}

// Three fills on one form: the first covers the mapping from model words to controls, the other
// two change the navigation fields and check that the controls follow.
TEST(TabFillers, SetCheckBoxesAndOptions) {
  EditorFixture editor;
  AircraftModel& m = editor.Model();
  Prepare(m, 60, 0);
  // A 2 is passed on as it is and shows the box grey.
  m.LandMe = 2;
  m.AutoPilot = 7;  // no on-screen form: shown grey
  m.NavRadio = {1, 1};
  m.NavObiRmi = 0;
  // Zero on purpose: this word is inverted on the form, unlike WheelBrake in the next line, where
  // 1 means checked.
  m.WheelSteer = 0;
  m.WheelBrake = 1;
  m.AutoMixture = 1;
  m.PropType = 1;
  // The box is expected to hold 1, not 3, so the stored number is not simply copied into it.
  m.AutoPitch = 3;
  m.RetractGear = 255;
  editor.Fill(60);
  EXPECT_EQ(editor.At("chkLandMe").Value(), 2);
  EXPECT_EQ(editor.At("chkAutoPilot").Value(), 2);
  EXPECT_EQ(editor.At("optNav2(1)").Value(), 1);  // RMI/HSI
  EXPECT_TRUE(editor.At("optNav2(0)").Visible());
  EXPECT_EQ(editor.At("chkWheelSteer").Value(), 1);  // steerable when the word is 0
  EXPECT_EQ(editor.At("chkWheelBrake").Value(), 1);
  EXPECT_EQ(editor.At("optMixType(1)").Value(), 1);
  EXPECT_EQ(editor.At("optPropType(1)").Value(), 1);
  EXPECT_EQ(editor.At("chkPropAuto").Value(), 1);
  EXPECT_EQ(editor.At("optGearType(1)").Value(), 1);  // 255 is fixed gear
  EXPECT_EQ(editor.At("optGearType(0)").Value(), 0);

  // The form still has RMI/HSI selected from the first fill, so this also proves that a later fill
  // moves the selection and clears the old option.
  m.NavObiRmi = 1;
  editor.Fill(60);
  EXPECT_EQ(editor.At("optNav2(0)").Value(), 1);  // VOR/OBI
  EXPECT_EQ(editor.At("optNav2(1)").Value(), 0);

  // Without the second radio its two display options disappear, while the selector of the first
  // radio stays.
  m.NavRadio = {1, 0};
  editor.Fill(60);
  EXPECT_FALSE(editor.At("optNav2(0)").Visible());
  EXPECT_FALSE(editor.At("optNav2(1)").Visible());
  EXPECT_TRUE(editor.At("chkSelNav(0)").Visible());
}

// A stored colour is its list index less 4096, so -4043 means entry 53. Zero marks an unused slot,
// which is hidden without a message. A value outside the list leaves its slot visible with nothing
// selected and raises one error box.
TEST(TabFillers, SelectColoursAndReportTheInvalidOnes) {
  EditorFixture editor;
  AircraftModel& m = editor.Model();
  Prepare(m, 60, 1);
  // Every slot not set below stays unused. Slot 3 is left at 0 between used ones to show that a
  // gap hides only its own controls.
  m.Colours.fill(0);
  m.Colours[0] = -4096;  // 0 Black
  m.Colours[1] = -4043;  // 53 Nite.Black!
  m.Colours[2] = -4041;  // 55: past the list
  m.Colours[4] = -4042;  // 54: passes the range test, but the list ends at 53
  m.Colours[5] = -5000;  // below the base
  editor.Fill(60);

  EXPECT_EQ(editor.At("cboCol(0)").ListIndex(), 0);
  EXPECT_EQ(editor.At("cboCol(1)").ListIndex(), 53);
  EXPECT_EQ(editor.At("cboCol(1)").List()[53], "53 Nite.Black!");
  // These stay on screen although nothing is selected, so the user can still pick a valid colour.
  for (const char* key : {"cboCol(2)", "cboCol(4)", "cboCol(5)"}) {
    EXPECT_EQ(editor.At(key).ListIndex(), -1) << key;
    EXPECT_TRUE(editor.At(key).Visible()) << key;
  }
  EXPECT_FALSE(editor.At("cboCol(3)").Visible());
  EXPECT_FALSE(editor.At("lblCol(3)").Visible());

  const auto boxes = editor.TakeBoxes();
  // Stops the test on a wrong count, since the lines below index the boxes. They arrive in slot
  // order.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].first, "Tavo: Data Error");
  // The message counts slots from one, so Colours[2] is reported as No 3, and its value is the
  // index -4041 + 4096 = 55.
  EXPECT_EQ(boxes[0].second,
            "Invalid Colour No 3: value is 55, max allowed in Tavo is 54! It is recommended that you select a valid "
            "colour in Tavo then save the file !");
  EXPECT_NE(boxes[1].second.find("No 5: value is 54,"), std::string::npos);
  // Below the base the index turns negative: -5000 + 4096 = -904.
  EXPECT_NE(boxes[2].second.find("No 6: value is -904,"), std::string::npos);
}

// Fills the same form twice. A filler that added the names on each fill would leave 108 entries
// instead of 54.
TEST(TabFillers, BuildTheColourListsOnce) {
  EditorFixture editor;
  Prepare(editor.Model(), 60, 1);
  // Gives each slot the same valid colour, -4090 + 4096 = 6, so no slot is hidden or reported.
  editor.Model().Colours.fill(-4090);
  editor.Fill(60);
  editor.Fill(51);
  for (int slot = 0; slot < tabs::kColourSlots; ++slot) {
    const auto& list = editor.At("cboCol(" + std::to_string(slot) + ")");
    EXPECT_EQ(list.List().size(), 54u);
    EXPECT_EQ(list.ListIndex(), 6);
  }
}

// Two fills on one form. The first leaves a known state, and the second, for a panel code that
// yields no flight model, must stop before it reaches the flight model text and the navigation
// frame.
TEST(TabFillers, PanelCodeWithoutFlightModelEndsTheDescriptionEarly) {
  EditorFixture editor;
  AircraftModel& m = editor.Model();
  Prepare(m, 51, 1);
  editor.Fill(51);
  // The later check would prove nothing if the frame were visible here. A complete FS6 fill shows
  // it, so it stays hidden only when the second fill ends early.
  ASSERT_FALSE(editor.At("framNavigation").Visible());
  const std::string flightModel = editor.Text("txtFlightModel");

  Prepare(m, 60, 1);
  // With three engines this gives (62 - 3) / 4 - 15 = -0.25, which matches no flight model. Both
  // values are needed, and both replace what Prepare has just set.
  m.PanelCode = 62;
  m.NumEngines = 3;
  m.NavRadio = {1, 1};
  m.CraftNameF6 = std::string("Tri\0", 4);
  editor.Fill(60);
  EXPECT_EQ(m.FlightModel, kFlightModelNone);
  // The text of the first fill is still there: the early end leaves the box alone and does not
  // blank it.
  EXPECT_EQ(editor.Text("txtFlightModel"), flightModel);
  EXPECT_FALSE(editor.At("framNavigation").Visible());
  EXPECT_EQ(editor.Text("txtCraftName"), "Tri");       // steps before the rule still run
  EXPECT_EQ(editor.Text("lblCol(0)"), "   Colour 1:");  // no column for this flight model
}

// One row of the visibility table: a file version and engine type, and whether one control must
// then be on screen.
struct Visibility {
  int version;
  int engineType;
  const char* key;
  bool visible;
};

// A few controls per version, to show the fillers apply the window's rules.
const Visibility kVisibility[] = {
    {60, 1, "framNavigation", true},      {59, 1, "framNavigation", false},  {59, 1, "framFSFSPerf", true},
    {60, 1, "framF6Perf", true},          {49, 1, "txt1000j(0)", false},     {50, 1, "txt1000j(0)", true},
    {51, 1, "txtN1thrustMax", false},     {60, 1, "txtN1thrustMax", true},   {60, 0, "framRecipEng", true},
    {60, 0, "framJetEng", false},         {60, 2, "framEngLoc", false},      {50, 1, "txtAIRfileName", true},
    {60, 1, "txtAIRfileName", false},     {59, 1, "framFileNames", false},   {59, 1, "lblFDen(0)", true},
    {59, 1, "txtFuelDen", false},         {60, 1, "framConfigOptions", true}, {51, 1, "framConfigOptions", false},
};

// Each row gets a new editor, because visibility left by a fill for another version could hide a
// rule that was not applied.
TEST(TabFillers, ApplyTheVersionVisibility) {
  for (const auto& c : kVisibility) {
    EditorFixture editor;
    Prepare(editor.Model(), c.version, c.engineType);
    editor.Fill(c.version);
    EXPECT_EQ(editor.At(c.key).Visible(), c.visible) << c.key << " version " << c.version;
  }
}

// Checks only that a box and its labels agree and not which of them should be visible, so it holds
// for each version listed. The labels are looked up through the form, so they need no table of
// their own here.
TEST(TabFillers, HiddenJetBoxesTakeTheirLabelsWithThem) {
  const char* const boxes[] = {"txtOilPressLimit2", "txt0600d",     "txtOilPGaugeScale", "txtOilTempUnit",
                               "txtRevThrust",      "txtN1spool",   "txtN2warmup",       "txtN2spool",
                               "txtN2flameout",     "txtN2fuel",    "txt0600i",          "txt0600k",
                               "txt0600m(0)",       "txt0600m(5)",  "txtN1thrustMax",    "txtN1TempScalar",
                               "txtN1SpecFC",       "txtOilPressScal"};
  for (int version : {49, 51, 59, 60}) {
    EditorFixture editor;
    Prepare(editor.Model(), version, 1);
    editor.Fill(version);
    for (const char* box : boxes) {
      const bool visible = editor.At(box).Visible();
      const std::string caption = editor::CaptionLabelKey(editor.Form(), box);
      // An empty key names no control, so the test must stop before it is looked up. The caption
      // is required for each box listed.
      ASSERT_FALSE(caption.empty()) << box;
      EXPECT_EQ(editor.At(caption).Visible(), visible) << caption << " version " << version;
      const std::string unit = editor::UnitLabelKey(editor.Form(), box);
      // A unit label is optional, so a box without one is passed over.
      if (!unit.empty()) {
        EXPECT_EQ(editor.At(unit).Visible(), visible) << unit << " version " << version;
      }
    }
  }
}

// With one engine the location boxes of the first engine stay and those of the second are hidden.
TEST(TabFillers, EngineLocationsFollowTheEngineCount) {
  EditorFixture editor;
  Prepare(editor.Model(), 60, 1);
  // Must suit the engine count set next: 64 - 1 = 63 still leads to a flight model, so the fill
  // runs past the early end and reaches the engine locations.
  editor.Model().PanelCode = 64;
  editor.Model().NumEngines = 1;
  editor.Fill(60);
  EXPECT_EQ(editor.Model().FlightModel, 5);  // 63 / 4 - 15 = 0.75: BigJet
  EXPECT_TRUE(editor.At("txtEng1Loc(2)").Visible());
  EXPECT_FALSE(editor.At("txtEng2Loc(0)").Visible());
}

TEST(TabFillers, SimulatorBoxDoubleClickListsTheDrivers) {
  EditorFixture editor;
  editor.At("txtSimName").DblClick();  // also before any file, with editing off
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Flightwright Status");
  // Matched in full: the lines are divided by a bare carriage return, and the last line ends with
  // one too.
  EXPECT_EQ(boxes[0].second,
            "SIM001.FSO  is the driver used by FS5.0\rSIM002.FSO  is the driver used by FS5.0a and FS5.1\r"
            "Sim1        is the driver used by FS6.0 (FS95)\rSIMFSFS.FSO is the driver used by FSFS for FS5\r");
}

// The first argument is the slot counted from zero, the second the flight model. Captions are
// padded on the left to twelve characters, so their colons line up.
TEST(LookupTables, ColourSlotCaptionsAreRightAligned) {
  EXPECT_EQ(tabs::ColourSlotCaption(0, 0), " Upper Body:");
  EXPECT_EQ(tabs::ColourSlotCaption(1, 9), "Engine Cowl:");
  EXPECT_EQ(tabs::ColourSlotCaption(10, 9), "     Canopy:");
  // Without a name for the slot the caption falls back to a number counted from one, so slot 2
  // reads Colour 3.
  EXPECT_EQ(tabs::ColourSlotCaption(2, 1), "   Colour 3:");
  EXPECT_EQ(tabs::ColourSlotCaption(12, 5), "  Colour 13:");
  EXPECT_EQ(tabs::ColourSlotCaption(0, kFlightModelNone), "   Colour 1:");
  const auto& names = tabs::ColourNames();
  // Entries without a colour name still carry their number, so the position in the list stays
  // equal to the colour index.
  EXPECT_EQ(names[14], "14 --");
  EXPECT_EQ(names[21], "21");
  EXPECT_EQ(names[32], "32 V.Dk.Red");
}

}  // namespace
}  // namespace tavo32::testing
