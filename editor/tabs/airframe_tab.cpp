#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

// Knots per Mach used to show an FS6 Vmo (stored as Mach x 85000).
constexpr double kKnotsPerMach = 661.6729;

}  // namespace

void FillAirframeTab(FillContext& ctx, int version) {
  AircraftModel& m = ctx.Model();
  const bool fsfs = version == kVersionFsfs;
  const bool fs6 = version == kVersionFs6;

  ctx.Number("txtWingArea", m.WingArea, kGrouped);
  ctx.Number("txtWingLocn", m.WingLocn, kPlain);
  ctx.Number("txtWingSpan", m.WingSpan, kGrouped);
  ctx.Number("txtWingMChord", m.WingMChord, kPlain);
  ctx.Number("txtDihedral", m.Dihedral / 182.0, kFixed2);
  ctx.Number("txtWingAspect", m.AspectRatio / 100.0, kFixed2);
  ctx.Check("chkWinglets", m.Winglets);

  if (!fsfs) {
    ctx.Number("txtWingSweep", m.WingSweep, kPlain);
    ctx.Number("txtWingOther", m.WingOther, kPlain);
  }

  ctx.Number("txtStabArea", m.StabArea, kGrouped);
  ctx.Number("txtStabLocn", m.StabLocn, kGrouped);
  ctx.Number("txtStabSpan", m.StabSpan, kGrouped);
  ctx.Number("txtTailArea", m.TailArea, kGrouped);
  ctx.Number("txtTailLocn", m.TailLocn, kGrouped);
  ctx.Check("chkCanard", m.Canard);

  if (!fsfs) {
    ctx.Number("txtTailMOI", m.TailMOI, kGrouped);
    ctx.Number("txtStabMOI", m.StabMOI, kGrouped);
  }

  const bool fsfsTemplate = fsfs && m.FsfsFlag1 == -1;
  if (!fsfsTemplate) {
    ctx.Number("txtRollMOI", m.RollMOI, kGrouped);
    ctx.Number("txtPitchMOI", m.PitchMOI, kGrouped);
    ctx.Number("txtYawMOI", m.YawMOI, kGrouped);
  }

  if (fsfs) {
    ctx.Number("txtFSRollStab", SingleQuotient(m.FsRollStab, 1000), kFixed1or2);
    ctx.Number("txtFSPitchStab", SingleQuotient(m.FsPitchStab, 1000), kFixed1or2);
    ctx.Number("txtFSYawStab", SingleQuotient(m.FsYawStab, 1000), kFixed1or2);
  } else {
    ctx.Number("txtRollDamper", m.RollDamper, kGrouped);
    ctx.Number("txtAileronLift", m.AileronLift, kGrouped);
  }

  if (fs6) {
    ctx.Check("chkSpoilerFit", m.SpoilerFit);
    ctx.Check("chkFlapFit", m.FlapFit);
  } else {
    // Older formats have no such flags: flaps and spoilers count as fitted.
    m.SpoilerFit = 1;
    m.FlapFit = 1;
  }

  ctx.Number("txtFlapNotches", m.FlapNotches, kPlain);
  ctx.Number("txtMomFlap", SingleQuotient(m.FlapMoment, 2048), kFixed1to3);
  ctx.Number("txtStallClean", m.StallClean, kPlain);
  ctx.Number("txtStallDirty", m.StallDirty, kPlain);
  ctx.Number("txtMomGear", SingleQuotient(m.GearMoment, -2048), kFixed1to3);

  ctx.Number("txtCdZeroLift", SingleQuotient(m.CdZeroLift, 2048), kFixed1to3);
  ctx.Number("txtCdInduced", SingleQuotient(m.CdInduced, 8192), kFixed1to3);
  ctx.Number("txtCdFlaps", SingleQuotient(m.CdFlaps, 2048), kFixed1to3);
  ctx.Number("txtCdGear", SingleQuotient(m.CdGear, 2048), kFixed1to3);
  ctx.Number("txtCdSpoiler", SingleQuotient(m.CdSpoiler, 2048), kFixed1to3);

  ctx.Number("txtMGLW", m.MGLW, kGrouped);
  ctx.Number("txtMGTOW", m.MGTOW, kGrouped);
  ctx.Number("txtZFW", m.ZFW, kGrouped);

  if (!fsfs) {
    // The full product: stored values above 327 exceed 16 bits when scaled.
    ctx.Number("txtCrashResist", m.CrashResist * 100.0, kGrouped);
    ctx.Number("txtWingLoad", m.MaxAoA / 182.0, kGrouped2);
    ctx.Number("txtOSpeed", fs6 ? m.Vmo / 85.0 / 1000.0 * kKnotsPerMach : static_cast<double>(m.Vmo), kGrouped);
  }

  ctx.Number("txtMMO", m.Mmo / 2048.0, kFixed2);

  if (fsfs) {
    ctx.Number("txtIMroll", SingleQuotient(m.FsRollScalar, 1000), kFixed1or2);
    ctx.Number("txtIMpitch", SingleQuotient(m.FsPitchScalar, 1000), kFixed1or2);
    ctx.Number("txtIMyaw", SingleQuotient(m.FsYawScalar, 1000), kFixed1or2);
  } else {
    ctx.Number("txtIMroll", SingleQuotient(m.AileronScalar, 6000), kFixed1or2);
    ctx.Number("txtIMpitch", SingleQuotient(m.ElevatorScalar, 6000), kFixed1or2);
    ctx.Number("txtIMyaw", SingleQuotient(m.RudderScalar, 6000), kFixed1or2);
  }
}

}  // namespace tavo32::tabs
