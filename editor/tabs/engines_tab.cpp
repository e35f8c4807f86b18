#include "editor/tabs/tab_fillers.h"

#include "aircraft/numeric.h"

namespace tavo32::tabs {
namespace {

constexpr const char* kUnknown = "(unknown)";

struct ThrustUnits {
  const char* total;
  const char* loading;
};

void FillEngineLocations(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  const std::array<const Int16x3*, 4> locations = {&m.Eng1Loc, &m.Eng2Loc, &m.Eng3Loc, &m.Eng4Loc};
  for (int engine = 1; engine <= 4; ++engine) {
    const std::string name = "txtEng" + std::to_string(engine) + "Loc";
    FillElements(ctx, name, *locations[static_cast<std::size_t>(engine - 1)], kGrouped);
  }
}

void FillJet(FillContext& ctx, int version) {
  AircraftModel& m = ctx.Model();
  const bool fsfs = version == kVersionFsfs;

  ctx.Number("txtOilPressScal", SingleQuotient(m.OilPressScal * 6, 256), kFixed1);
  ctx.Number("txtOilPressLimit1", m.OilPressLimit1 * 2.5 / 256.0, kFixed1);

  if (!fsfs) {
    ctx.Number("txtOilPressLimit2", m.OilPressLimit2 * 2.5 / 256.0, kFixed1);
    ctx.Number("txt0600d", m.Rs0600_04, kGrouped);
    ctx.Number("txtOilPGaugeScale", m.OilPGaugeScale, kGrouped);
    ctx.Number("txtOilTempUnit", m.OilTempUnit, kGrouped);
    ctx.Number("txtRevThrust", m.RevThrust / 163.84, kPlain);  // 16384 is 100 %
    ctx.Number("txtN1spool", SingleQuotient(m.N1Spool, 1000), kGrouped1);
  }

  const bool fanThrust = version > kVersionFs51;
  if (fanThrust) {
    m.N1ThrustMax = fsfs ? WordToUnsigned(m.N1ThrustRaw)
                         : static_cast<std::int32_t>(RoundHalfEven(m.N1ThrustRaw / 256.0 * 35.0) * 100);
    ctx.Number("txtN1thrustMax", m.N1ThrustMax, kThreeDigits);
    ctx.Number("txtN1TempScalar", SingleQuotient(m.N1TempScalar, 256), kFixed1or2);
    ctx.Number("txtN1SpecFC", SingleQuotient(m.N1SpecFC, 256), kFixed1or2);
  }

  if (!fsfs) {
    ctx.Number("txtN2warmup", SingleQuotient(m.N2Warmup, 1000), kGrouped1);
    ctx.Number("txtN2spool", SingleQuotient(m.N2Spool, 1000), kGrouped1);
    // Metres shown as feet, to the nearest hundred.
    ctx.Number("txtN2flameout", static_cast<double>(RoundHalfEven(m.N2Flameout * 3.281 / 100.0) * 100), kGrouped);
    ctx.Number("txtN2fuel", m.N2Fuel, kGrouped);
    ctx.Number("txt0600i", m.Rs0600_09, kGrouped);
    ctx.Number("txt0600k", m.Rs0600_11, kGrouped);
    FillElements(ctx, "txt0600m", m.Rs0600_13, kGrouped);
  }
}

void FillReciprocating(FillContext& ctx, int version) {
  AircraftModel& m = ctx.Model();
  const bool fsfs = version == kVersionFsfs;

  ctx.Number("txtShaftHP", m.ShaftHP, kGrouped);
  m.N1ThrustMax = m.ShaftHP;
  ctx.Number("txtHighRPM", fsfs ? m.HighRPM : static_cast<double>(RoundHalfEven(m.HighRPM / 4.0 + 1400.0)),
             kGrouped);
  ctx.At(Element("optMixType", m.AutoMixture == 1 ? 1 : 0)).SetValue(1);
  // FS5 files hold the diameter in feet, later formats in inches.
  ctx.Number("txtPropDiam", version < kVersionFsfs ? m.PropDiam * 12.0 : static_cast<double>(m.PropDiam), kPlain);
  ctx.At(Element("optPropType", m.PropType != 0 ? 1 : 0)).SetValue(1);
  ctx.At("chkPropAuto").SetValue(m.AutoPitch == 3 ? 1 : 0);

  const float egtScale = fsfs ? 1000.0f : 5120.0f;
  const float pressScale = fsfs ? 1000.0f : 3.0f;
  const float tempScale = fsfs ? 1000.0f : 4096.0f;
  ctx.Number("txtEGTscalar", SingleQuotient(m.EGTScalar, egtScale), kFixed1);
  ctx.Number("txtROPressScal", SingleQuotient(m.ROPressScal, pressScale), kFixed1to3);
  ctx.Number("txtROTempScal", SingleQuotient(m.ROTempScal, tempScale), kFixed1to3);

  if (version == kVersionFs6) {
    ctx.Number("txtRs0500_28", m.Rs0500_28, kGrouped);
    ctx.Number("txtRs0500_29", m.Rs0500_29, kGrouped);
  }
  FillElements(ctx, "txtRs0500_3", m.Rs0500_3, kGrouped);
  FillElements(ctx, "txtRs0500_9", m.Rs0500_9, kGrouped);
  ctx.Number("txtRs0500_17", m.Rs0500_17, kGrouped);
  FillElements(ctx, "txtRs0500_21", m.Rs0500_21, kGrouped);
}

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

void FillEnginesTab(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  ctx.Number("txtNumEngines", m.NumEngines, kPlain);
  FillEngineLocations(ctx);

  switch (m.EngineType) {
    case 1:
      FillJet(ctx, version);
      if (version <= kVersionFs51) {
        ctx.Text("txtThrustTotal", kUnknown);
        ctx.Text("txtPowerLoad", kUnknown);
        return;
      }
      FillEngineStats(ctx, {"lbs", "lbs/lb.st"});
      return;
    case 0:
      FillReciprocating(ctx, version);
      FillEngineStats(ctx, {"HP", "lbs/HP"});
      return;
    default:
      // 2 (no engine), and any type without an on-screen form: the engine
      // frames are hidden and nothing more is shown.
      return;
  }
}

}  // namespace tavo32::tabs
