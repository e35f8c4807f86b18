/*
 * Ties the engine boxes to model fields through a table and adds what a table row cannot express.
 * EnginesBindings hands the table out for the edit rules, while FillEnginesTab shows the model
 * through the same rows and then adds options and totals for a jet or a piston engine.
 * RegisterEnginesHandlers covers the option buttons, the auto-pitch check box and the
 * double-clicks. An edit writes the model first, then refreshes what is derived from it, and ends
 * with ctx.Stored(). N1ThrustMax serves both engine kinds: pounds for a jet, horsepower for a
 * piston engine.
 */
#include "aircraft/numeric.h"
#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::tabs {
namespace {

constexpr const char* kUnknown = "(unknown)";

// The fan thrust is held twice: N1ThrustMax in pounds and the file's N1ThrustRaw, in units
// of 3500 / 256 pounds for FS6 and as unsigned pounds otherwise.
void FanThrustRule(EditContext& ctx, const Binding& row, int i) {
  // Runs in place of ApplyNumericRule, because one typed number sets two fields. A refusal returns
  // before either is written and without Stored(); the change handler sees ctx.stores unchanged
  // and notes on the box that the text was not taken.
  AircraftModel& m = ctx.model;
  if (!m.EditingEnabled) return;
  const auto x = TypedNumber(ctx, ctx.form.At(row.Key(i)).Text());
  if (!x) return;
  const FieldRule& r = row.rule;
  if (*x < r.min || *x > r.max) {
    ctx.ShowRangeMessage(r.messageMin, r.messageMax);
    return;
  }
  const std::int64_t pounds = RoundHalfEven(*x);
  // In FS6, 10000 pounds are 10000 / 3500 * 256 = 731.4, held as 731. One such unit is about 13.7
  // pounds, so the typed pounds could not be recovered from it exactly.
  const std::int64_t raw =
      m.FileVersion == kVersionFs6 ? RoundHalfEven(static_cast<double>(pounds) / 3500 * 256) : pounds;
  // The row accepts up to 89597, which is only 6553 in FS6 units and fits. Where the pounds are
  // held directly, 70000 passes the range check above but is refused here.
  if (!FitsUint16(raw)) {
    // FSFS holds the pounds themselves in one unsigned word.
    ctx.ShowRangeMessage(0, 65535);
    return;
  }
  // Both forms change together, and before UpdateTotalThrust, which multiplies N1ThrustMax by the
  // number of engines.
  m.N1ThrustMax = static_cast<std::int32_t>(pounds);
  m.N1ThrustRaw = UnsignedToWord(static_cast<std::int32_t>(raw));
  UpdateTotalThrust(ctx);
  ctx.Stored();
}

// Each row ties a control, or with Boxes a run of controls, to a field, with its scaling, versions
// and accepted numbers. A control whose scaling depends on the version has several rows: in
// txtHighRPM a held 5200 shows as 5200 / 4 + 1400 = 2700 outside FSFS and as 5200 within it.
// RuleRow takes the first row that matches, so the versions of such rows must not overlap. Message
// bounds change only the wording of a refusal: txtN1spool takes 32.767 but names 32 as its limit.
constexpr Binding kEngines[] = {
    Box("txtNumEngines", TAVO32_FIELD(NumEngines)).Accept(0, 4).Also(kTotalThrust),
    Boxes("txtEng1Loc", TAVO32_FIELD(Eng1Loc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtEng2Loc", TAVO32_FIELD(Eng2Loc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtEng3Loc", TAVO32_FIELD(Eng3Loc)).Pattern(kGrouped).AcceptWord(),
    Boxes("txtEng4Loc", TAVO32_FIELD(Eng4Loc)).Pattern(kGrouped).AcceptWord(),

    // Jet: Oil
    Box("txtOilPressScal", TAVO32_FIELD(OilPressScal)).Single().Times(6).Over(256).Pattern(kFixed1).When(IsJet)
        .AcceptWord(),
    Box("txtOilPressLimit1", TAVO32_FIELD(OilPressLimit1)).Times(2.5).Over(256).Pattern(kFixed1).When(IsJet)
        .Accept(-640, 639),
    Box("txtOilPressLimit2", TAVO32_FIELD(OilPressLimit2)).Times(2.5).Over(256).Pattern(kFixed1).In(kNotFsfs)
        .When(IsJet).Accept(-640, 639),
    Box("txtOilPGaugeScale", TAVO32_FIELD(OilPGaugeScale)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),
    Box("txtOilTempUnit", TAVO32_FIELD(OilTempUnit)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),
    // Jet: Fan (N1); 16384 is 100 % reverse thrust
    Box("txtRevThrust", TAVO32_FIELD(RevThrust)).Over(163.84).In(kNotFsfs).When(IsJet).Accept(0, 100),
    Box("txtN1spool", TAVO32_FIELD(N1Spool)).Single().Over(1000).Pattern(kGrouped1).In(kNotFsfs).When(IsJet)
        .Accept(-32.768, 32.767).Message(-32, 32),
    Box("txtN1thrustMax", TAVO32_FIELD(N1ThrustMax)).Pattern(kThreeDigits).In(kWithFanThrust).When(IsJet)
        .Accept(0, 89597).Message(0, 89500).Rule(FanThrustRule),
    Box("txtN1TempScalar", TAVO32_FIELD(N1TempScalar)).Single().Over(256).Pattern(kFixed1or2).In(kWithFanThrust).When(IsJet)
        .Accept(-256, 255).Message(-32768, 32767),
    // Jet: Turbine (N2)
    Box("txtN1SpecFC", TAVO32_FIELD(N1SpecFC)).Single().Over(256).Pattern(kFixed1or2).In(kWithFanThrust).When(IsJet)
        .Accept(0, 255),
    Box("txtN2warmup", TAVO32_FIELD(N2Warmup)).Single().Over(1000).Pattern(kGrouped1).In(kNotFsfs).When(IsJet)
        .Accept(-32.768, 32.767).Message(-32, 32),
    Box("txtN2spool", TAVO32_FIELD(N2Spool)).Single().Over(1000).Pattern(kGrouped1).In(kNotFsfs).When(IsJet)
        .Accept(-32.768, 32.767).Message(-32, 32),
    // Metres shown as feet, to the nearest hundred. Own stored conversion: the display
    // counts 3.281 feet to the metre, a typed height goes back with the exact 3.28084.
    Box("txtN2flameout", TAVO32_FIELD(N2Flameout)).Times(3.281).Over(100).Whole().ThenTimes(100).Pattern(kGrouped)
        .In(kNotFsfs).When(IsJet).Accept(-107500, 107500).MessageText("-107,500", "107,500").StoredAs(0, 3.28084, 1),
    Box("txtN2fuel", TAVO32_FIELD(N2Fuel)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),
    // Jet: Other (Unknown)
    Box("txt0600d", TAVO32_FIELD(Rs0600_04)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),
    Box("txt0600i", TAVO32_FIELD(Rs0600_09)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),
    Box("txt0600k", TAVO32_FIELD(Rs0600_11)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),
    Boxes("txt0600m", TAVO32_FIELD(Rs0600_13)).Pattern(kGrouped).In(kNotFsfs).When(IsJet).AcceptWord(),

    // Piston: Power
    Box("txtShaftHP", TAVO32_FIELD(ShaftHP)).Pattern(kGrouped).When(IsPiston).Accept(1, 32767)
        .Also(kThrustFromShaftPower | kTotalThrust),
    Box("txtHighRPM", TAVO32_FIELD(HighRPM)).Over(4).Plus(1400).Whole().Pattern(kGrouped).In(kNotFsfs).When(IsPiston)
        .Accept(0, 9590),
    Box("txtHighRPM", TAVO32_FIELD(HighRPM)).Pattern(kGrouped).In(kFsfsOnly).When(IsPiston).Accept(0, 9590),
    // Piston: Propeller; FS5 files hold the diameter in feet, later formats in inches
    Box("txtPropDiam", TAVO32_FIELD(PropDiam)).Times(12).In(kFs5Only).When(IsPiston).Accept(0, 32767),
    Box("txtPropDiam", TAVO32_FIELD(PropDiam)).In(kFs5Only.Others()).When(IsPiston).Accept(0, 32767),
    // Piston: EGT and Oil, in thousandths for FSFS
    Box("txtEGTscalar", TAVO32_FIELD(EGTScalar)).Single().Over(5120).Pattern(kFixed1).In(kNotFsfs).When(IsPiston)
        .Accept(0, 6.399).Message(0, 6.3),
    Box("txtEGTscalar", TAVO32_FIELD(EGTScalar)).Single().Over(1000).Pattern(kFixed1).In(kFsfsOnly).When(IsPiston)
        .Accept(0, 6.399).Message(0, 6.3),
    Box("txtROPressScal", TAVO32_FIELD(ROPressScal)).Single().Over(3).Pattern(kFixed1to3).In(kNotFsfs).When(IsPiston)
        .Accept(0, 9.9),
    Box("txtROPressScal", TAVO32_FIELD(ROPressScal)).Single().Over(1000).Pattern(kFixed1to3).In(kFsfsOnly)
        .When(IsPiston).Accept(0, 9.9),
    Box("txtROTempScal", TAVO32_FIELD(ROTempScal)).Single().Over(4096).Pattern(kFixed1to3).In(kNotFsfs).When(IsPiston)
        .Accept(0, 7.99),
    Box("txtROTempScal", TAVO32_FIELD(ROTempScal)).Single().Over(1000).Pattern(kFixed1to3).In(kFsfsOnly)
        .When(IsPiston).Accept(0, 7.99),
    // Piston: RPM and Unknown
    Box("txtRs0500_28", TAVO32_FIELD(Rs0500_28)).Pattern(kGrouped).In(kFs6Only).When(IsPiston).AcceptWord(),
    Box("txtRs0500_29", TAVO32_FIELD(Rs0500_29)).Pattern(kGrouped).In(kFs6Only).When(IsPiston).AcceptWord(),
    Boxes("txtRs0500_3", TAVO32_FIELD(Rs0500_3)).Pattern(kGrouped).When(IsPiston).AcceptWord(),
    Boxes("txtRs0500_9", TAVO32_FIELD(Rs0500_9)).Pattern(kGrouped).When(IsPiston).AcceptWord(),
    Box("txtRs0500_17", TAVO32_FIELD(Rs0500_17)).Pattern(kGrouped).When(IsPiston).AcceptWord(),
    Boxes("txtRs0500_21", TAVO32_FIELD(Rs0500_21)).Pattern(kGrouped).When(IsPiston).AcceptWord(),
};

// Mixture and propeller options; the auto-pitch option is AutoPitch 3.
void FillPistonOptions(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  // Anything but 1 in AutoMixture selects element 0, and any non-zero PropType selects element 1.
  // The click handlers store by the same element numbers, so the two places must change together.
  ctx.At(Element("optMixType", m.AutoMixture == 1 ? 1 : 0)).SetValue(1);
  ctx.At(Element("optPropType", m.PropType != 0 ? 1 : 0)).SetValue(1);
  ctx.At("chkPropAuto").SetValue(m.AutoPitch == 3 ? 1 : 0);
}

// The members only point at their text, which must last until FillEngineStats returns; string
// literals do.
struct ThrustUnits {
  const char* total;
  const char* loading;
};

// Two engines of 180 HP give a total of 360, and an MGLW of 3600 then gives a loading of 10.0.
// UpdateTotalThrust and UpdatePowerLoading work out the same two boxes after an edit, so a change
// to the formula belongs there too.
void FillEngineStats(FillContext& ctx, ThrustUnits units) {
  const AircraftModel& m = ctx.Model();
  // The product is formed in double, so a large thrust cannot overflow an integer.
  const double total = static_cast<double>(m.N1ThrustMax) * m.NumEngines;
  ctx.Number("txtThrustTotal", total, kGrouped);
  // No engines, or no thrust or power: there is no loading to show.
  if (total == 0) {
    ctx.Text("txtPowerLoad", kUnknown);
  } else {
    ctx.Number("txtPowerLoad", m.MGLW / total, kFixed1);
  }
  ctx.Caption("lblTPower", units.total);
  ctx.Caption("lblPLoad", units.loading);
}

}  // namespace

// The span views a constexpr table that lives as long as the program, so handlers may keep it.
std::span<const Binding> EnginesBindings() { return kEngines; }

// The propeller type and the auto-pitch option together make AutoPitch: 1 fixed pitch,
// 2 constant speed, 3 auto pitch.
void StoreAutoPitch(EditContext& ctx) {
  AircraftModel& m = ctx.model;
  // The check box outranks the option buttons. Without it PropType 0 gives 1 and PropType 1 gives
  // 2, so clearing the box goes back to the type that PropType still holds.
  m.AutoPitch = ctx.form("chkPropAuto").Value() == 1 ? 3 : m.PropType + 1;
}

// The handlers keep a reference to ctx, so ctx must outlive them on the form. Those that change
// the model do nothing while EditingEnabled is off, and call Stored() last, when the model is
// complete.
void RegisterEnginesHandlers(EditContext& ctx) {
  ctx.form.On("optMixType", toolkit::Event::kClick, [&ctx](int index) {
    if (!ctx.model.EditingEnabled) return;
    ctx.model.AutoMixture = index == 1 ? 1 : 0;  // element 1 is "Auto/Man"
    ctx.Stored();
  });
  ctx.form.On("optPropType", toolkit::Event::kClick, [&ctx](int index) {
    if (!ctx.model.EditingEnabled) return;
    // PropType has to be set before StoreAutoPitch reads it.
    ctx.model.PropType = index == 0 ? 0 : 1;  // element 0 is "Fixed Pitch"
    StoreAutoPitch(ctx);
    ctx.Stored();
  });
  ctx.form.On("chkPropAuto", toolkit::Event::kClick, [&ctx](int) {
    if (!ctx.model.EditingEnabled) return;
    StoreAutoPitch(ctx);
    ctx.Stored();
  });
  // These double-clicks only rewrite the display from the model, so they need neither the
  // EditingEnabled check nor Stored().
  ctx.form.On("txtThrustTotal", toolkit::Event::kDblClick, [&ctx](int) { UpdateTotalThrust(ctx); });
  ctx.form.On("txtPowerLoad", toolkit::Event::kDblClick, [&ctx](int) { UpdatePowerLoading(ctx); });
  for (const char* box : {"txtN1SpecFC", "txtN1TempScalar", "txtN2fuel", "txtN2warmup"}) {
    // box is captured by value: the loop variable is gone when the handler runs, but the literal
    // it points to remains.
    ctx.form.On(box, toolkit::Event::kDblClick, [&ctx, box](int) { ShowHelpFor(ctx, box); });
  }
}

void FillEnginesTab(FillContext& ctx, int version) {
  FillBindings(ctx, kEngines, version);
  switch (ctx.Model().EngineType) {
    case 1:
      // Without a held fan thrust there is nothing to multiply or to divide by, so both derived
      // boxes say so and the unit captions stay as they were.
      if (!HasFanThrust(version)) {
        ctx.Text("txtThrustTotal", kUnknown);
        ctx.Text("txtPowerLoad", kUnknown);
        return;
      }
      FillEngineStats(ctx, {"lbs", "lbs/lb.st"});
      return;
    case 0:
      FillPistonOptions(ctx);
      FillEngineStats(ctx, {"HP", "lbs/HP"});
      return;
    default:
      // 2 (no engine), and any type without an on-screen form: the engine
      // frames are hidden and nothing more is shown.
      return;
  }
}

}  // namespace tavo32::tabs
