#include "editor/tabs/binding.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

constexpr const char* kUnknown = "(unknown)";

constexpr Binding kEngines[] = {
    Box("txtNumEngines", TAVO32_FIELD(NumEngines)),
    Boxes("txtEng1Loc", TAVO32_FIELD(Eng1Loc)).Pattern(kGrouped),
    Boxes("txtEng2Loc", TAVO32_FIELD(Eng2Loc)).Pattern(kGrouped),
    Boxes("txtEng3Loc", TAVO32_FIELD(Eng3Loc)).Pattern(kGrouped),
    Boxes("txtEng4Loc", TAVO32_FIELD(Eng4Loc)).Pattern(kGrouped),

    // Jet: Oil
    Box("txtOilPressScal", TAVO32_FIELD(OilPressScal)).Single().Times(6).Over(256).Pattern(kFixed1).When(IsJet),
    Box("txtOilPressLimit1", TAVO32_FIELD(OilPressLimit1)).Times(2.5).Over(256).Pattern(kFixed1).When(IsJet),
    Box("txtOilPressLimit2", TAVO32_FIELD(OilPressLimit2)).Times(2.5).Over(256).Pattern(kFixed1).In(kNotFsfs).When(IsJet),
    Box("txtOilPGaugeScale", TAVO32_FIELD(OilPGaugeScale)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),
    Box("txtOilTempUnit", TAVO32_FIELD(OilTempUnit)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),
    // Jet: Fan (N1); 16384 is 100 % reverse thrust
    Box("txtRevThrust", TAVO32_FIELD(RevThrust)).Over(163.84).In(kNotFsfs).When(IsJet),
    Box("txtN1spool", TAVO32_FIELD(N1Spool)).Single().Over(1000).Pattern(kGrouped1).In(kNotFsfs).When(IsJet),
    Box("txtN1thrustMax", TAVO32_FIELD(N1ThrustMax)).Pattern(kThreeDigits).In(kAboveFs51).When(IsJet),
    Box("txtN1TempScalar", TAVO32_FIELD(N1TempScalar)).Single().Over(256).Pattern(kFixed1or2).In(kAboveFs51).When(IsJet),
    // Jet: Turbine (N2)
    Box("txtN1SpecFC", TAVO32_FIELD(N1SpecFC)).Single().Over(256).Pattern(kFixed1or2).In(kAboveFs51).When(IsJet),
    Box("txtN2warmup", TAVO32_FIELD(N2Warmup)).Single().Over(1000).Pattern(kGrouped1).In(kNotFsfs).When(IsJet),
    Box("txtN2spool", TAVO32_FIELD(N2Spool)).Single().Over(1000).Pattern(kGrouped1).In(kNotFsfs).When(IsJet),
    // Metres shown as feet, to the nearest hundred.
    Box("txtN2flameout", TAVO32_FIELD(N2Flameout)).Times(3.281).Over(100).Whole().ThenTimes(100).Pattern(kGrouped)
        .In(kNotFsfs).When(IsJet),
    Box("txtN2fuel", TAVO32_FIELD(N2Fuel)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),
    // Jet: Other (Unknown)
    Box("txt0600d", TAVO32_FIELD(Rs0600_04)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),
    Box("txt0600i", TAVO32_FIELD(Rs0600_09)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),
    Box("txt0600k", TAVO32_FIELD(Rs0600_11)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),
    Boxes("txt0600m", TAVO32_FIELD(Rs0600_13)).Pattern(kGrouped).In(kNotFsfs).When(IsJet),

    // Piston: Power
    Box("txtShaftHP", TAVO32_FIELD(ShaftHP)).Pattern(kGrouped).When(IsPiston),
    Box("txtHighRPM", TAVO32_FIELD(HighRPM)).Over(4).Plus(1400).Whole().Pattern(kGrouped).In(kNotFsfs).When(IsPiston),
    Box("txtHighRPM", TAVO32_FIELD(HighRPM)).Pattern(kGrouped).In(kFsfsOnly).When(IsPiston),
    // Piston: Propeller; FS5 files hold the diameter in feet, later formats in inches
    Box("txtPropDiam", TAVO32_FIELD(PropDiam)).Times(12).In(kBelowFsfs).When(IsPiston),
    Box("txtPropDiam", TAVO32_FIELD(PropDiam)).In(kAboveFs51).When(IsPiston),
    // Piston: EGT and Oil, in thousandths for FSFS
    Box("txtEGTscalar", TAVO32_FIELD(EGTScalar)).Single().Over(5120).Pattern(kFixed1).In(kNotFsfs).When(IsPiston),
    Box("txtEGTscalar", TAVO32_FIELD(EGTScalar)).Single().Over(1000).Pattern(kFixed1).In(kFsfsOnly).When(IsPiston),
    Box("txtROPressScal", TAVO32_FIELD(ROPressScal)).Single().Over(3).Pattern(kFixed1to3).In(kNotFsfs).When(IsPiston),
    Box("txtROPressScal", TAVO32_FIELD(ROPressScal)).Single().Over(1000).Pattern(kFixed1to3).In(kFsfsOnly)
        .When(IsPiston),
    Box("txtROTempScal", TAVO32_FIELD(ROTempScal)).Single().Over(4096).Pattern(kFixed1to3).In(kNotFsfs).When(IsPiston),
    Box("txtROTempScal", TAVO32_FIELD(ROTempScal)).Single().Over(1000).Pattern(kFixed1to3).In(kFsfsOnly)
        .When(IsPiston),
    // Piston: RPM and Unknown
    Box("txtRs0500_28", TAVO32_FIELD(Rs0500_28)).Pattern(kGrouped).In(kFs6Only).When(IsPiston),
    Box("txtRs0500_29", TAVO32_FIELD(Rs0500_29)).Pattern(kGrouped).In(kFs6Only).When(IsPiston),
    Boxes("txtRs0500_3", TAVO32_FIELD(Rs0500_3)).Pattern(kGrouped).When(IsPiston),
    Boxes("txtRs0500_9", TAVO32_FIELD(Rs0500_9)).Pattern(kGrouped).When(IsPiston),
    Box("txtRs0500_17", TAVO32_FIELD(Rs0500_17)).Pattern(kGrouped).When(IsPiston),
    Boxes("txtRs0500_21", TAVO32_FIELD(Rs0500_21)).Pattern(kGrouped).When(IsPiston),
};

// Mixture and propeller options; the auto-pitch option is AutoPitch 3.
void FillPistonOptions(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  ctx.At(Element("optMixType", m.AutoMixture == 1 ? 1 : 0)).SetValue(1);
  ctx.At(Element("optPropType", m.PropType != 0 ? 1 : 0)).SetValue(1);
  ctx.At("chkPropAuto").SetValue(m.AutoPitch == 3 ? 1 : 0);
}

struct ThrustUnits {
  const char* total;
  const char* loading;
};

void FillEngineStats(FillContext& ctx, ThrustUnits units) {
  const AircraftModel& m = ctx.Model();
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

std::span<const Binding> EnginesBindings() { return kEngines; }

void FillEnginesTab(FillContext& ctx, int version) {
  FillBindings(ctx, kEngines, version);
  switch (ctx.Model().EngineType) {
    case 1:
      if (version <= kVersionFs51) {
        // The FS5 formats hold no fan thrust.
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
