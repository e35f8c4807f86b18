// The field rules through the form model: each edit as the window raises it (a change per
// key, a click, a pick), the model field it stores and the boxes it shows, per version and
// in both number locales.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>

#include "aircraft/model_fields.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

// A model that fills every tab for its version and engine type.
void Prepare(AircraftModel& m, int version, int engineType) {
  // Whole starting state for the edits below: a refused edit is recognised by the number set here
  // still being in the model, so the expected 2 engines, chord of 50 and MGTOW of 1000000 in the
  // table depend on these lines.
  m.FileVersion = version;
  m.EngineType = static_cast<std::uint8_t>(engineType);
  m.NumEngines = 2;
  // 256 is what picking the first gear option stores; the second stores 0 and disables the gear
  // moment and gear drag boxes.
  m.RetractGear = 256;
  // Held in hundredths, so 800 means 8.00 and the span of 400 below gives exactly the chord of 50.
  m.AspectRatio = 800;
  m.WingSpan = 400;
  m.WingMChord = 50;
  m.WingArea = 100;
  // High enough to keep the fuel weight note out of the tank rows: the largest tank they store,
  // 65,535 gallons at 6.0 pounds, weighs 393,210.
  m.MGTOW = 1000000;
  // Held in 256ths of a pound per gallon: 1536 / 256 = 6.0.
  m.FuelDensity = 1536;
  m.FsfsFlag1 = 0;
  if (version == kVersionFs6) {
    m.PanelCode = 66;
  } else if (version == kVersionFsfs) {
    m.FlightModel = 5;
  } else {
    m.PanelCode = engineType == 1 ? 50 : 48;
  }
}

// The value of element `element` of a numeric model field named `name`.
std::optional<std::int64_t> FieldValue(AircraftModel& m, std::string_view name, std::size_t element) {
  // Stays empty when no field has the name or the element lies outside it, so a misspelt table row
  // is reported and not taken for a stored 0.
  std::optional<std::int64_t> found;
  VisitModelFields(m, [&](const char* field, auto& value) {
    using T = std::decay_t<decltype(value)>;
    if (name != field) return;
    // A single number answers for element 0 only. Widening keeps the sign of the field's type, so
    // a signed word holding 40000 reads as 40000 - 65536 = -25536.
    if constexpr (std::is_integral_v<T>) {
      if (element == 0) found = static_cast<std::int64_t>(value);
    } else if constexpr (requires { value.size(); value[0] + 0; }) {
      // The requires test admits containers whose elements take part in arithmetic. An array of
      // structures such as SectionEntry does not match and yields nothing, which is why the table
      // test reads that one directly.
      if (element < value.size()) found = static_cast<std::int64_t>(value[element]);
    }
  });
  return found;
}

// An editor ready for typing. The constructor's order matters: the model gets its baseline, then
// the test's own changes, then the boxes are filled from it, and editing is enabled last.
struct RuleFixture : EditorFixture {
  explicit RuleFixture(int version, int engineType = 1, toolkit::Locale locale = toolkit::Locale::English(),
                       const std::function<void(AircraftModel&)>& setup = {})
      : EditorFixture(std::move(locale)) {
    Prepare(Model(), version, engineType);
    // Runs after the baseline so that it can override it, and before the fill so that the boxes
    // show the test's values.
    if (setup) setup(Model());
    Fill(version);
    // Edits are stored only while this flag is set, so tests of the disabled state must clear it
    // again after construction.
    Model().EditingEnabled = true;
    // Discards any message raised during the fill; otherwise it would be counted among those of
    // the first edit.
    TakeBoxes();
  }
  // Types `text` key by key into the box, one change per key, as the window does.
  void Type(const std::string& key, const std::string& text) {
    // The box receives growing prefixes, not single characters: "25" arrives as "2" and then "25".
    // An empty text raises no change at all.
    for (std::size_t n = 1; n <= text.size(); ++n) At(key).SetText(text.substr(0, n));
  }
  // Taking the boxes also empties the queue, so a second call returns just the messages raised
  // since the first. The titles are dropped.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& [title, text] : TakeBoxes()) texts.push_back(text);
    return texts;
  }
  std::int64_t Field(std::string_view name, std::size_t element = 0) {
    const auto value = FieldValue(Model(), name, element);
    // The fallback of 0 below could equal an expected 0, so the missing field has to fail here,
    // with its name.
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(0);
  }
};

using Boxes = std::vector<std::string>;
// The bounds are passed as finished text because the rules differ in how they write them:
// "3276700" in one message, "65,535" in another, "3,9" in the German one.
std::string Range(const char* lo, const char* hi) {
  return std::string("Valid range for this field is ") + lo + " to " + hi;
}

// One edit and its full outcome. The two flags come last with defaults, so a row names them only
// when it departs from English or from a single change.
struct Typed {
  const char* what;
  int version;
  int engineType;
  const char* key;
  const char* text;  // typed key by key
  const char* field;
  // Position inside the model field, which need not be the number in the control's key:
  // txtTankCap(5) is element 1 of TankCapOther.
  std::size_t element;
  // The raw stored number, not the typed one: a density of 4 is stored as 4 * 256 = 1024. For a
  // refused edit it is the value from before, either one set by Prepare or 0.
  std::int64_t value;
  // The exact messages in order; an empty list demands silence. A message does not imply refusal:
  // the density rows warn and store all the same.
  Boxes boxes;
  bool german = false;
  bool keyByKey = false;  // one change per key instead of one for the whole text
};

// Rows sit on both sides of a limit where scaling, rounding or word size decides. EGT is scaled by
// 5120 in FS6, so 6.35 gives 32512 and fits a signed word, while 6.4 gives 32768 and does not.
// Limits apply to the typed number: a crash speed of 3,276,701 is refused although a hundredth of
// it would round to 32767. Likewise 4.999 draws the density warning although 4.999 * 256 rounds to
// 1280, which is 5.0. Gear moment is scaled by -2048, so -16 would need 32768.
const Typed kTyped[] = {
    // The rule runs on every key: 2 is stored, then 25 is refused and the box keeps "25".
    {"flap notches past the range", 60, 1, "txtFlapNotches", "25", "FlapNotches", 0, 2, {Range("0", "20")}, false,
     true},
    {"EGT accepted past its message bound", 60, 0, "txtEGTscalar", "6.35", "EGTScalar", 0, 32512, {}},
    {"FSFS EGT in thousandths", 59, 0, "txtEGTscalar", "6.35", "EGTScalar", 0, 6350, {}},
    {"EGT 6.4 is refused naming 6.3", 60, 0, "txtEGTscalar", "6.4", "EGTScalar", 0, 0, {Range("0", "6.3")}},
    {"whole numbers: halves to even down", 60, 1, "txtStallClean", "12.5", "StallClean", 0, 12, {}},
    {"whole numbers: halves to even up", 60, 1, "txtStallClean", "13.5", "StallClean", 0, 14, {}},
    {"crash speed at its maximum", 60, 1, "txtCrashResist", "3,276,700", "CrashResist", 0, 32767, {}},
    {"crash speed one past", 60, 1, "txtCrashResist", "3,276,701", "CrashResist", 0, 0, {Range("0", "3276700")}},
    {"German separators", 60, 1, "txtCrashResist", "3.276.700", "CrashResist", 0, 32767, {}, true},
    {"German decimal comma", 60, 1, "txtMMO", "0,5", "Mmo", 0, 1024, {}, true},
    {"German message bounds", 60, 1, "txtCdInduced", "4", "CdInduced", 0, 0, {Range("0", "3,9")}, true},
    {"flame-out feet to metres", 60, 1, "txtN2flameout", "-107,500", "N2Flameout", 0, -32766, {}},
    {"flame-out message bounds as text", 60, 1, "txtN2flameout", "-107,501", "N2Flameout", 0, 0,
     {Range("-107,500", "107,500")}},
    {"FS6 tank beyond 32767 is an unsigned word", 60, 1, "txtTankCap(0)", "40000", "TankCap", 0, -25536, {}},
    {"FS6 fuel total follows", 60, 1, "txtTankCap(0)", "40000", "FuelTotal", 0, 40000, {}},
    {"FSFS tank maximum", 59, 1, "txtTankCap(1)", "40000", "TankCap", 1, 0,
     {"Max Fuel Capacity of 32,767 gals PER TANK in FSFS."}},
    {"FS5 tank maximum", 51, 1, "txtTankCap(2)", "70000", "TankCap", 2, 0,
     {"Max Fuel Capacity of 65,535 gals PER TANK in FS5 and FS6."}},
    {"negative tank ignored", 60, 1, "txtTankCap(3)", "-5", "TankCap", 3, 0, {}},
    // The largest unsigned word; one more would wrap to an empty tank.
    {"FS6 tank of 65,535 gallons", 60, 1, "txtTankCap(0)", "65535", "TankCap", 0, -1, {}},
    {"FS6 tank of 65,536 gallons refused", 60, 1, "txtTankCap(0)", "65536", "TankCap", 0, 0,
     {"Max Fuel Capacity of 65,535 gals PER TANK in FS5 and FS6."}},
    {"FS5 tank of 65,536 gallons refused", 49, 1, "txtTankCap(1)", "65536", "TankCap", 1, 0,
     {"Max Fuel Capacity of 65,535 gals PER TANK in FS5 and FS6."}},
    {"unused tank takes signed words", 60, 1, "txtTankCap(4)", "-5", "TankCapOther", 0, -5, {}},
    {"unused tank past a word", 60, 1, "txtTankCap(5)", "40000", "TankCapOther", 1, 0, {Range("-32768", "32767")}},
    {"wing span recalculates the chord", 60, 1, "txtWingSpan", "1000", "WingMChord", 0, 125, {}},
    {"wing span recalculates the area", 60, 1, "txtWingSpan", "1000", "WingArea", 0, 868, {}},
    {"aspect ratio recalculates", 60, 1, "txtWingAspect", "4", "WingMChord", 0, 100, {}},
    {"aspect ratio zero keeps the chord", 60, 1, "txtWingAspect", "0", "WingMChord", 0, 50, {}},
    {"pilot location in 6.5ths", 60, 1, "txtPilotLoc(1)", "2", "PilotLoc", 1, 13, {}},
    {"fuel density outside 5 to 7 warns and stores", 60, 1, "txtFuelDen", "4", "FuelDensity", 0, 1024,
     {"Typical fuel densities are 6.0 (prop fuel) and 6.6 (jet fuel)."}},
    {"fuel density just below 5 warns though it is stored as 5", 60, 1, "txtFuelDen", "4.999", "FuelDensity", 0,
     1280, {"Typical fuel densities are 6.0 (prop fuel) and 6.6 (jet fuel)."}},
    {"fuel density just above 7 warns though it is stored as 7", 60, 1, "txtFuelDen", "7.001", "FuelDensity", 0,
     1792, {"Typical fuel densities are 6.0 (prop fuel) and 6.6 (jet fuel)."}},
    {"fuel density 7 does not warn", 60, 1, "txtFuelDen", "7", "FuelDensity", 0, 1792, {}},
    {"FS6 Vmo from knots", 60, 1, "txtOSpeed", "331", "Vmo", 0, 42521, {}},
    {"FS5 Vmo in knots", 51, 1, "txtOSpeed", "250", "Vmo", 0, 250, {}},
    {"gear moment has the opposite sign", 60, 1, "txtMomGear", "0.5", "GearMoment", 0, -1024, {}},
    {"gear moment -16 does not fit a word", 60, 1, "txtMomGear", "-16", "GearMoment", 0, 0,
     {Range("-15.99", "15.99")}},
    {"FS5 roll scalar", 51, 1, "txtIMroll", "1.5", "AileronScalar", 0, 9000, {}},
    {"FSFS roll scalar", 59, 1, "txtIMroll", "1.25", "FsRollScalar", 0, 1250, {}},
    {"FSFS stability", 59, 1, "txtFSPitchStab", "2", "FsPitchStab", 0, 2000, {}},
    {"engine count", 60, 1, "txtNumEngines", "3", "NumEngines", 0, 3, {}},
    {"engines past four", 60, 1, "txtNumEngines", "5", "NumEngines", 0, 2, {Range("0", "4")}},
    {"shaft power sets the thrust", 60, 0, "txtShaftHP", "180", "N1ThrustMax", 0, 180, {}},
    {"range checked on x itself", 60, 0, "txtShaftHP", "0.7", "ShaftHP", 0, 0, {Range("1", "32767")}},
    {"FS6 high rpm", 60, 0, "txtHighRPM", "2700", "HighRPM", 0, 5200, {}},
    {"FSFS high rpm as typed", 59, 0, "txtHighRPM", "2700", "HighRPM", 0, 2700, {}},
    {"FS6 oil pressure scalar in thirds, halves to even", 60, 0, "txtROPressScal", "1.5", "ROPressScal", 0, 4, {}},
    {"FSFS oil pressure scalar in thousandths", 59, 0, "txtROPressScal", "1.5", "ROPressScal", 0, 1500, {}},
    {"FS5 oil temperature scalar", 51, 0, "txtROTempScal", "0.5", "ROTempScal", 0, 2048, {}},
    {"FSFS oil temperature scalar", 59, 0, "txtROTempScal", "0.5", "ROTempScal", 0, 500, {}},
    {"oil temperature scalar range", 60, 0, "txtROTempScal", "8", "ROTempScal", 0, 0, {Range("0", "7.99")}},
    {"FS5 propeller inches to feet", 50, 0, "txtPropDiam", "72", "PropDiam", 0, 6, {}},
    {"FS6 propeller in inches", 60, 0, "txtPropDiam", "72", "PropDiam", 0, 72, {}},
    {"FS6 fan thrust word", 60, 1, "txtN1thrustMax", "3500", "N1ThrustRaw", 0, 256, {}},
    {"fan thrust pounds", 60, 1, "txtN1thrustMax", "3500", "N1ThrustMax", 0, 3500, {}},
    {"fan thrust message bounds", 60, 1, "txtN1thrustMax", "89598", "N1ThrustMax", 0, 0, {Range("0", "89500")}},
    {"FSFS fan thrust past a word", 59, 1, "txtN1thrustMax", "70000", "N1ThrustRaw", 0, 0, {Range("0", "65535")}},
    {"FSFS fan thrust unsigned", 59, 1, "txtN1thrustMax", "65535", "N1ThrustRaw", 0, -1, {}},
    {"spool time accepted past its message", 60, 1, "txtN1spool", "32.767", "N1Spool", 0, 32767, {}},
    {"spool time message names 32", 60, 1, "txtN2spool", "-33", "N2Spool", 0, 0, {Range("-32", "32")}},
    {"temperature scalar past its word", 60, 1, "txtN1TempScalar", "200", "N1TempScalar", 0, 0,
     {Range("-128", "127.99")}},
    {"temperature scalar message names the word", 60, 1, "txtN1TempScalar", "-300", "N1TempScalar", 0, 0,
     {Range("-32768", "32767")}},
    {"oil limit past its word", 60, 1, "txtOilPressLimit1", "400", "OilPressLimit1", 0, 0,
     {Range("-320", "319.99")}},
    {"MGTOW past 32 bits", 60, 1, "txtMGTOW", "3000000000", "MGTOW", 0, 1000000, {Range("0", "2147483647")}},
    {"control effect in per cent", 60, 1, "txtCtrlEffect(2)", "50", "CtrlEffect", 2, 512, {}},
    {"control effect message bounds", 60, 1, "txtCtrlEffect(0)", "3200", "CtrlEffect", 0, 0,
     {Range("-3200", "3190")}},
    {"payload moment 32 bits", 60, 1, "txtMPayload", "-123456", "PayloadMoment", 0, -123456, {}},
    {"FS5 bounce minimum in a word", 51, 1, "txtMGImpact(1)", "65535", "MGImpactMin", 0, 65535, {}},
    {"FS5 bounce minimum message", 51, 1, "txtMGImpact(1)", "65536", "MGImpactMin", 0, 0, {Range("0", "65,535")}},
    {"FS6 bounce minimum", 60, 1, "txtCGImpact(1)", "65536", "CGImpactMin", 0, 65536, {}},
    {"FS5 identifier", 51, 1, "txtComplexID(5)", "-12", "ComplexModelId", 0, -12, {}},
    {"identifier past a word", 51, 1, "txtDynModID", "40000", "IdentWords", 0, 0, {Range("-32768", "32767")}},
    {"FSFS identifier in the directory", 59, 1, "txtPerfModID", "77", "SectionEntry", 1, 77, {}},
};

TEST(FieldRules, TypedNumbersReachTheModelByTheirRow) {
  for (const Typed& c : kTyped) {
    // A new editor per row, so that neither a stored value nor a leftover message of one row can
    // affect the next.
    RuleFixture editor(c.version, c.engineType, c.german ? toolkit::Locale::German() : toolkit::Locale::English());
    if (c.keyByKey) {
      editor.Type(c.key, c.text);
    } else {
      editor.At(c.key).SetText(c.text);
    }
    // The elements are structures, which FieldValue cannot turn into a number, so the Id is read
    // from the entry itself.
    if (std::string_view(c.field) == "SectionEntry") {
      EXPECT_EQ(editor.Model().SectionEntry[c.element].Id, c.value) << c.what;
    } else {
      EXPECT_EQ(editor.Field(c.field, c.element), c.value) << c.what;
    }
    // With key-by-key typing this list covers the whole word: "25" yields one message, because the
    // "2" before it was accepted.
    EXPECT_EQ(editor.BoxTexts(), c.boxes) << c.what;
    EXPECT_EQ(editor.Text(c.key), c.text) << c.what << ": the box keeps what was typed";
  }
}

// A tank that holds fuel: a negative capacity leaves it and the totals alone, while one that
// rounds to 0 (and 0 itself) empties it.
TEST(FieldRules, NegativeTankCapacitiesAreIgnoredAndZeroEmptiesTheTank) {
  // The four main tanks add up to 1000. The other two hold 7 and 8, so a total that wrongly
  // included them would show as 1015.
  const auto fullTanks = [](AircraftModel& m) {
    m.TankCap = {100, 200, 300, 400};
    m.TankCapOther = {7, 8};
    // Writing the tanks directly bypasses the edit rule, so the total has to be brought up to date
    // by hand before the boxes are filled.
    m.RecomputeFuelTotals();
  };
  // The values cover rounding and wrapping. -0.6 rounds to -1 and is still negative; cut to 16
  // bits, -65535 would become 1 and -65536 would become 0, so a sign test made after the cut would
  // let them through.
  for (const char* text : {"-5", "-1", "-0.6", "-65535", "-65536", "-1e9"}) {
    RuleFixture editor(kVersionFs6, 1, toolkit::Locale::English(), fullTanks);
    editor.At("txtTankCap(2)").SetText(text);
    EXPECT_EQ(editor.Model().TankCap[2], 300) << text;
    EXPECT_EQ(editor.Model().FuelTotal, 1000) << text;
    EXPECT_EQ(editor.Text("txtFuelTGals"), "1,000") << text;
    EXPECT_TRUE(editor.BoxTexts().empty()) << text;
  }
  // -0.4 rounds to 0, and so does -0.5 because halves go to the even number. The total then loses
  // this tank's 300 gallons: 1000 - 300 = 700.
  for (const char* text : {"0", "-0.4", "-0.5"}) {
    RuleFixture editor(kVersionFs6, 1, toolkit::Locale::English(), fullTanks);
    editor.At("txtTankCap(2)").SetText(text);
    EXPECT_EQ(editor.Model().TankCap[2], 0) << text;
    EXPECT_EQ(editor.Model().FuelTotal, 700) << text;
    EXPECT_EQ(editor.Text("txtFuelTGals"), "700") << text;
  }
  // The two tanks outside the totals hold signed words, negative ones too.
  RuleFixture other(kVersionFs6, 1, toolkit::Locale::English(), fullTanks);
  // Keys 4 and 5 map to elements 0 and 1 of TankCapOther. -32768 is the lowest signed word and is
  // stored, where a main tank would ignore it.
  other.At("txtTankCap(5)").SetText("-32768");
  EXPECT_EQ(other.Model().TankCapOther[1], -32768);
  EXPECT_EQ(other.Model().FuelTotal, 1000);
}

TEST(FieldRules, TypingKeyByKeyStoresEachNumberOnTheWay) {
  std::vector<std::int64_t> stored;
  RuleFixture typing(60);
  for (const char* text : {"1", "15", "150"}) {
    typing.At("txtStallDirty").SetText(text);
    // Recorded after each change, since the final 150 alone would not show that the shorter
    // numbers had been stored too.
    stored.push_back(typing.Model().StallDirty);
  }
  EXPECT_EQ(stored, (std::vector<std::int64_t>{1, 15, 150}));
}

TEST(FieldRules, NothingIsStoredWhileEditingIsOffOrForTextThatIsNoNumber) {
  RuleFixture editor(60);
  // One edit of each kind follows: a number, a check box, a text and an option. The flag has to
  // hold back all four.
  editor.Model().EditingEnabled = false;
  editor.At("txtMGTOW").SetText("2600");
  editor.At("chkWinglets").SetValue(1);
  editor.At("txtCraftName").SetText("Other");
  editor.At("optGearType(1)").SetValue(1);
  EXPECT_EQ(editor.Model().MGTOW, 1000000);
  EXPECT_EQ(editor.Model().Winglets, 0);
  EXPECT_EQ(editor.Model().RetractGear, 256);
  EXPECT_TRUE(editor.Model().CraftNameF6.empty());

  editor.Model().EditingEnabled = true;
  // In the English locale "1,2" has a misplaced thousands separator, and "1e999" is too large for
  // a double. Unlike a number out of range, such text is passed over without a message, so
  // half-typed input does not interrupt the user.
  for (const char* text : {"", "-", ".", ",", "abc", "1,2", "1e999"}) editor.At("txtMGTOW").SetText(text);
  EXPECT_EQ(editor.Model().MGTOW, 1000000);
  EXPECT_TRUE(editor.TakeBoxes().empty());
}

TEST(FieldRules, DerivedDisplaysFollowTheEdits) {
  RuleFixture jet(60, 1);
  jet.At("txtN1thrustMax").SetText("3500");
  // 3500 pounds for each of the 2 engines; the loading below is 14000 / 7000 = 2.0.
  EXPECT_EQ(jet.Text("txtThrustTotal"), "7,000");
  jet.At("txtMGLW").SetText("14000");
  EXPECT_EQ(jet.Text("txtPowerLoad"), "2.0");
  // Zero engines make the total thrust 0, which cannot serve as a divisor, so the loading turns to
  // text.
  jet.At("txtNumEngines").SetText("0");
  EXPECT_EQ(jet.Text("txtThrustTotal"), "0");
  EXPECT_EQ(jet.Text("txtPowerLoad"), "(unknown)");  // no loading without engines

  RuleFixture piston(60, 0);
  piston.At("txtShaftHP").SetText("200");
  EXPECT_EQ(piston.Text("txtThrustTotal"), "400");

  RuleFixture fuel(60, 1);
  fuel.At("txtTankCap(0)").SetText("40000");
  EXPECT_EQ(fuel.Text("txtFuelTGals"), "40,000");
  EXPECT_EQ(fuel.Text("txtFuelTWeight"), "240,000");
  // The fuel is weighed against what the empty aircraft leaves over: 1,000,000 - 800,000 = 200,000
  // pounds, less than the 240,000 of fuel.
  fuel.At("txtZFW").SetText("800000");
  EXPECT_EQ(fuel.BoxTexts(), Boxes{"Note: Fuel Capacity exceeds Maximum Gross Takeoff Weight !"});
  fuel.At("txtFuelDen").SetText("6.6");
  // 40000 * 1690 / 256 = 264062.5, shown rounded up. Stored whole numbers send halves to the even
  // side, which would have given 264,062.
  EXPECT_EQ(fuel.Text("txtFuelTWeight"), "264,063");  // 6.6 is held as 1690 / 256
  // The density edit runs the weight check again, so the note returns even though it was already
  // given for the zero fuel weight.
  EXPECT_EQ(fuel.BoxTexts(), Boxes{"Note: Fuel Capacity exceeds Maximum Gross Takeoff Weight !"});

  RuleFixture wing(60, 1);
  wing.At("txtWingSpan").SetText("1000");
  // 1000 / 8.00 = 125. The area is 1000 * 1000 / 8 = 125000 square inches, and 125000 / 144 = 868
  // square feet.
  EXPECT_EQ(wing.Text("txtWingMChord"), "125");
  EXPECT_EQ(wing.Text("txtWingArea"), "868");  // plain, unlike the filler
}

TEST(FieldRules, FsfsFuelWeightCheckUsesSixPoundsAGallon) {
  // 600 pounds is exactly 100 gallons at 6, so the first edit meets the limit without a note and
  // one more gallon, 606 pounds, exceeds it.
  RuleFixture editor(59, 1, toolkit::Locale::English(), [](AircraftModel& m) { m.MGTOW = 600; });
  editor.At("txtTankCap(0)").SetText("100");
  EXPECT_EQ(editor.Model().FuelTotal, 100);
  EXPECT_EQ(editor.BoxTexts(), Boxes{});
  editor.At("txtTankCap(1)").SetText("1");
  EXPECT_EQ(editor.BoxTexts(), Boxes{"Note: Fuel Capacity exceeds Maximum Gross Takeoff Weight !"});
}

TEST(FieldRules, DoubleClicksRecalculateAndFs51JetsKeepUnknown) {
  // For an FS5.1 jet a double click recalculates to the same "(unknown)", never to a number.
  RuleFixture fs51(51, 1);
  fs51.At("txtPowerLoad").DblClick();
  fs51.At("txtThrustTotal").DblClick();
  EXPECT_EQ(fs51.Text("txtPowerLoad"), "(unknown)");
  EXPECT_EQ(fs51.Text("txtThrustTotal"), "(unknown)");

  RuleFixture fs6(60, 1, toolkit::Locale::English(), [](AircraftModel& m) {
    // 256 is the raw word for 3500 pounds per engine, as in the fan thrust rows of the table. Two
    // engines give 7000, and 14000 / 7000 is the 2.0 expected below.
    m.N1ThrustRaw = 256;
    m.MGLW = 14000;
  });
  fs6.At("txtPowerLoad").SetText("typed");  // nothing is stored, the text stays
  EXPECT_EQ(fs6.Text("txtPowerLoad"), "typed");
  fs6.At("txtPowerLoad").DblClick();
  EXPECT_EQ(fs6.Text("txtPowerLoad"), "2.0");
  fs6.At("txtFuelTGals").DblClick();
  EXPECT_EQ(fs6.Text("txtFuelTGals"), "0");
}

TEST(FieldRules, ARefusedBouncePartnerKeepsItsModelValue) {
  // Elements 0 and 1 of this control are the maximum and minimum of one pair. Editing one also
  // reads the partner's box, so a refused text still standing there must not reach the model.
  RuleFixture editor(51, 1, toolkit::Locale::English(), [](AircraftModel& m) {
    m.MGImpactMax = 900;
    m.MGImpactMin = 100;
  });
  editor.At("txtMGImpact(1)").SetText("70000");  // past the FS5 minimum's 65,535
  EXPECT_EQ(editor.BoxTexts(), Boxes{Range("0", "65,535")});
  // The minimum's box still shows "70000" at this point; the edit stores the maximum and leaves
  // the minimum at 100.
  editor.At("txtMGImpact(0)").SetText("500");
  EXPECT_EQ(editor.Model().MGImpactMax, 500);
  EXPECT_EQ(editor.Model().MGImpactMin, 100);

  editor.At("txtMGImpact(1)").SetText("abc");
  editor.At("txtMGImpact(0)").SetText("600");
  EXPECT_EQ(editor.Model().MGImpactMin, 100);

  // A sound partner is stored with the edited element.
  editor.At("txtCGImpact(1)").SetText("12.5");
  EXPECT_EQ(editor.Model().CGImpactMin, 12);
  // Puts the model out of step with the box, which still shows "12.5". The 12 found afterwards can
  // therefore only have come from storing the partner again, with the half rounded to even.
  editor.Model().CGImpactMin = 7;
  editor.At("txtCGImpact(0)").SetText("40");
  EXPECT_EQ(editor.Model().CGImpactMax, 40);
  EXPECT_EQ(editor.Model().CGImpactMin, 12);
}

TEST(FieldRules, CheckBoxesOptionsAndColourLists) {
  RuleFixture editor(60, 0);
  AircraftModel& m = editor.Model();
  editor.At("optMixType(1)").Click();
  EXPECT_EQ(m.AutoMixture, 1);
  editor.At("optMixType(0)").Click();
  EXPECT_EQ(m.AutoMixture, 0);
  editor.At("optPropType(0)").Click();
  // The box switches AutoPitch between 3 and 2. Picking a propeller type afterwards changes
  // PropType and leaves the 3 alone.
  editor.At("chkPropAuto").SetValue(1);
  EXPECT_EQ(m.AutoPitch, 3);  // whatever the propeller type
  editor.At("optPropType(1)").Click();
  EXPECT_EQ(m.PropType, 1);
  EXPECT_EQ(m.AutoPitch, 3);
  editor.At("chkPropAuto").SetValue(0);
  EXPECT_EQ(m.AutoPitch, 2);

  // A check box can have a third value, 2, and it is stored as it is, not reduced to 0 or 1.
  editor.At("chkLandMe").SetValue(2);
  EXPECT_EQ(m.LandMe, 2);
  editor.At("chkSelNav(1)").SetValue(1);
  EXPECT_EQ(m.NavRadio[1], 1);
  // Reversed numbering: option 1 stores 0 and option 0 stores 1.
  editor.At("optNav2(1)").Click();
  EXPECT_EQ(m.NavObiRmi, 0);
  editor.At("optNav2(0)").Click();
  EXPECT_EQ(m.NavObiRmi, 1);
  // Stored inverted, a ticked box giving 0. Both directions are tried because the field might have
  // held 0 from the start.
  editor.At("chkWheelSteer").SetValue(1);
  EXPECT_EQ(m.WheelSteer, 0);
  editor.At("chkWheelSteer").SetValue(0);
  EXPECT_EQ(m.WheelSteer, 1);
  editor.At("chkOpt0333(1)").SetValue(1);
  EXPECT_EQ(m.Opt0333[1], 1);

  // Picking this option also disables boxes that have no meaning without retractable gear; picking
  // the other must enable them again.
  editor.At("optGearType(1)").Click();
  EXPECT_EQ(m.RetractGear, 0);
  EXPECT_FALSE(editor.At("txtMomGear").Enabled());
  EXPECT_FALSE(editor.At("txtCdGear").Enabled());
  editor.At("optGearType(0)").Click();
  EXPECT_EQ(m.RetractGear, 256);
  EXPECT_TRUE(editor.At("txtCdGear").Enabled());

  editor.At("chkFlapFit").SetValue(0);
  EXPECT_EQ(m.FlapFit, 0);
  for (const char* box : {"txtMomFlap", "txtFlapNotches", "txtCdFlaps"}) EXPECT_FALSE(editor.At(box).Enabled());
  editor.At("chkSpoilerFit").SetValue(0);
  EXPECT_FALSE(editor.At("txtCdSpoiler").Enabled());

  // -4096 is the bit pattern 0xF000 read as a signed word, and the list index goes into its low
  // bits.
  m.Colours[2] = -4096;
  editor.At("cboCol(2)").SetListIndex(5);
  EXPECT_EQ(m.Colours[2], -4091);  // 0xF000 + 5
}

TEST(FieldRules, TextFieldsPerVersion) {
  RuleFixture fs6(60);
  fs6.At("txtCraftName").SetText("Changed Name  ");
  // FS6 texts lose their trailing blanks and gain a closing NUL. The explicit length of 13 is 12
  // characters plus that NUL, which a plain literal would drop.
  EXPECT_EQ(fs6.Model().CraftNameF6, std::string("Changed Name\0", 13));
  EXPECT_EQ(fs6.Text("txtFileTitle(3)"), "Changed Name");
  fs6.At("txtRegNum").SetText("N12345678");
  EXPECT_EQ(fs6.Model().RegistrationF6, std::string("N12345678\0", 10));
  fs6.At("txtSimpleID(6)").SetText("SIMPLE.MDL");
  EXPECT_EQ(fs6.Model().SimpleModelFile, std::string("SIMPLE.MDL\0", 11));
  fs6.At("txtDescription").SetText("Line\r\nTwo ");
  // Line breaks inside the text survive and the blank at the end goes: 9 characters plus the NUL.
  EXPECT_EQ(fs6.Model().DescriptionF6, std::string("Line\r\nTwo\0", 10));
  EXPECT_TRUE(fs6.TakeBoxes().empty());

  RuleFixture fs5(51);
  fs5.At("txtCraftName").SetText(std::string(31, 'x'));
  EXPECT_EQ(fs5.BoxTexts(), Boxes{"Maximum length in FS5 and FSFS is 29 characters"});
  // A name that is too long is cut and stored: 29 characters plus the NUL fill the 30-byte field.
  EXPECT_EQ(fs5.Model().CraftName, std::string(29, 'x') + std::string("\0", 1));
  fs5.At("txtCraftName").SetText("Jet ");
  // A shorter name is padded with blanks after its NUL to the same width: 4 + 26 = 30.
  EXPECT_EQ(fs5.Model().CraftName, std::string("Jet\0", 4) + std::string(26, ' '));
  EXPECT_EQ(fs5.Text("txtFileTitle(1)"), "Jet");
  fs5.At("txtDescription").SetText(std::string(255, 'd'));
  EXPECT_EQ(fs5.BoxTexts(), Boxes{"Maximum length in FS5 and FSFS is 254 characters"});
  // Unlike the name, an overlong description is refused whole, so the field stays as empty as it
  // was.
  EXPECT_TRUE(fs5.Model().Description.empty());
  fs5.At("txtDescription").SetText("Short");
  // The width is fixed at 255 bytes, 254 characters and the NUL, however short the text.
  EXPECT_EQ(fs5.Model().Description.size(), 255u);
  EXPECT_EQ(fs5.Model().Description.substr(0, 6), std::string("Short\0", 6));

  // The registration warns on every key beyond the seventh.
  fs5.Type("txtRegNum", "N12345678");
  EXPECT_EQ(fs5.BoxTexts(), (Boxes{"Registration Number truncated to 7 characters for FS5!",
                                   "Registration Number truncated to 7 characters for FS5!"}));
  EXPECT_EQ(fs5.Model().Registration, std::string("N123456\0", 8));

  RuleFixture fsfs(59);
  fsfs.At("txtPerfSpec(3)").SetText("Cruise 120 kts");
  // These lines are 40 characters wide and padded with blanks, with no NUL: 14 + 26.
  EXPECT_EQ(fsfs.Model().PerfSpecLines[3], "Cruise 120 kts" + std::string(26, ' '));
}

TEST(FieldRules, TextsAreStoredInTheFilesCodePageAndShownInUtf8) {
  // "Café Ü" typed (UTF-8) is stored as the file's 8-bit text and filled back as typed.
  const std::string typed = "Caf\xC3\xA9 \xC3\x9C";
  RuleFixture fs6(60);
  fs6.At("txtCraftName").SetText(typed);
  // Two UTF-8 bytes become one: C3 A9 is stored as E9 and C3 9C as DC. That makes 6 characters and
  // the NUL.
  EXPECT_EQ(fs6.Model().CraftNameF6, std::string("Caf\xE9 \xDC\0", 7));
  EXPECT_EQ(fs6.Text("txtFileTitle(3)"), typed);
  // Filling again from the model covers the way back, from 8-bit text to UTF-8.
  fs6.Fill(60);
  EXPECT_EQ(fs6.Text("txtCraftName"), typed);

  // The FS5 limit counts characters, not the bytes of their UTF-8 form.
  RuleFixture fs5(51);
  std::string accented;
  // 29 characters in 58 bytes, so a limit that counted bytes would raise the message here.
  for (int n = 0; n < 29; ++n) accented += "\xC3\xA9";
  fs5.At("txtCraftName").SetText(accented);
  EXPECT_TRUE(fs5.BoxTexts().empty()) << "29 characters fit";
  EXPECT_EQ(fs5.Model().CraftName, std::string(29, '\xE9') + std::string("\0", 1));
}

TEST(FieldRules, PerfSpecsIdentifierShowsItsStoredValueAgain) {
  RuleFixture editor(51);
  editor.At("txtPerfModID").SetText("12");
  EXPECT_EQ(editor.Model().IdentWords[19], 12);
  // This box differs from the ordinary ones, which keep what was typed: when nothing is stored it
  // goes back to the model's number, both for text that is no number and, below, while editing is
  // off.
  editor.At("txtPerfModID").SetText("");
  EXPECT_EQ(editor.Text("txtPerfModID"), "12");
  editor.Model().EditingEnabled = false;
  editor.At("txtPerfModID").SetText("99");
  EXPECT_EQ(editor.Text("txtPerfModID"), "12");
  EXPECT_EQ(editor.Model().IdentWords[19], 12);
}

TEST(FieldRules, ReadOnlyBoxesAnswerClicks) {
  RuleFixture editor(60);
  editor.At("txtSimVer").Click();
  editor.At("txtWingArea").Click();
  editor.At("txtWingMChord").Click();
  const auto boxes = editor.TakeBoxes();
  // Stops the test if a message is missing, because the checks below index into the list.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].first, "Flightwright Status");
  EXPECT_EQ(boxes[0].second,
            "1.  You cannot change the FS Version with this version of the Flightwright.\r\r"
            "     (each newer version uses a different file format, more flight parameters,\r"
            "      and different scalars for control inputs and stability).\r");
  EXPECT_EQ(boxes[1].second,
            "Change the Span (below) or the Aspect Ratio (above) to effect a change in the Wing Area. "
            "[Area = Span^2/Aspect]");
  EXPECT_EQ(boxes[2].second,
            "Change the Span or the Aspect Ratio (above) to effect a change of the Mean Chord. [Mean Chord = "
            "Span/Aspect]");

  // With editing off the version box stays silent, so the single message left is the wing area's.
  editor.Model().EditingEnabled = false;
  editor.At("txtSimVer").Click();
  editor.At("txtWingArea").Click();
  EXPECT_EQ(editor.TakeBoxes().size(), 1u);  // the wing area's note does not depend on editing
}

TEST(FieldRules, EveryStoredEditMarksTheWindowModified) {
  RuleFixture editor(60);
  // Building the fixture fills the boxes, and that alone must not count as a change.
  EXPECT_FALSE(editor.Form().Modified());
  editor.At("txtMGTOW").SetText("9999999999");  // refused: nothing stored
  EXPECT_FALSE(editor.Form().Modified());
  editor.At("chkCanard").SetValue(1);
  EXPECT_TRUE(editor.Form().Modified());
  EXPECT_EQ(editor.Form().Caption(), "Tavo - The Flightwright");  // the caption itself is untouched
}

TEST(FieldRules, OpenAndASuccessfulSaveClearTheModifiedMark) {
  const auto sample = std::filesystem::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / "sparrow-fs6.air";
  const auto dir = TempFolder("modified-mark");
  // The plain fixture, because the model is loaded from a real file here and not prepared by hand.
  EditorFixture editor;
  ASSERT_TRUE(editor.Open(sample));
  EXPECT_FALSE(editor.Form().Modified());
  editor.At("txtMGTOW").SetText("2600");
  EXPECT_TRUE(editor.Form().Modified());
  // Dialog answers are queued before the save that asks for them.
  editor.dialogs.QueueCancel();
  editor.Files().Save();  // cancelled: still unsaved
  EXPECT_TRUE(editor.Form().Modified());
  editor.dialogs.QueueFile((dir / "SAVED.AIR").string());
  editor.Files().Save();
  EXPECT_FALSE(editor.Form().Modified());
  EXPECT_EQ(editor.Form().Caption(), "Tavo - Editing: SAVED.AIR");
  // An edit that is never saved. Opening the file again drops it, and the 2600 read back shows
  // that the earlier save did reach the disk.
  editor.At("txtMGTOW").SetText("2700");
  ASSERT_TRUE(editor.Open(dir / "SAVED.AIR"));
  EXPECT_FALSE(editor.Form().Modified());
  EXPECT_EQ(editor.Model().MGTOW, 2600);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tavo32::testing
