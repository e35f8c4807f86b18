#include "editor/tabs/tab_fillers.h"

#include "aircraft/numeric.h"

namespace tavo32::tabs {
namespace {

// The note that stands in for the tab's frames, which FSFS files do not fill.
void SetNote(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  if (version == kVersionFsfs) {
    ctx.Caption("lblTab4(0)", m.FsfsFlag1 == -1
                                  ? "This aircraft uses a standard FSFS Template which is not available in the "
                                    "AIR file for editing."
                                  : "Primary and Secondary Aerodynamic data cannot be edited for this FSFS "
                                    "aircraft in this version of Tavo.");
    return;
  }
  ctx.Caption("lblTab4(0)", "");
}

}  // namespace

void FillMiscellaneousTab(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  const bool fsfs = version == kVersionFsfs;
  SetNote(ctx, version);

  for (int i = 0; i < 6; ++i) {
    const double percent = m.CtrlEffect[static_cast<std::size_t>(i)] / 1024.0 * 100.0;
    ctx.Number(Element("txtCtrlEffect", i), static_cast<double>(RoundHalfEven(percent)), kPlain);
  }
  ctx.Number("txtMPayload", m.PayloadMoment, kGrouped);
  ctx.Number("txtSPayload", SingleQuotient(m.FuselageAngle, 182), kFixed2);
  FillElements(ctx, "txt1000a", m.CoG, kPlain);

  if (!fsfs) ctx.Number("txtDragScalar", m.DragFactor, kPlain);

  FillElements(ctx, "txt1000b", m.DragTemplate, kGrouped);
  FillElements(ctx, "txt1000c", m.AutoPTemplate, kGrouped);
  ctx.Number("txt1000d", m.IasAdjust, kPlain);
  FillElements(ctx, "txt1000e", m.WeightTemplate, kGrouped);

  const bool fs6 = version > kVersionFsfs;
  if (fs6) {
    ctx.Number("txt1000f", SingleQuotient(m.WingFactor, 182), kFixed2);
    ctx.Number("txt1000g", m.WingCDiAspect, kGrouped);
  }

  FillElements(ctx, "txt1000h", m.Rpy1Template, kGrouped);
  ctx.Number("txt1000i", m.Rpy2Scalar, kGrouped);
  const bool rpy2Coefficients = version > kVersionFs50;
  if (rpy2Coefficients) FillElements(ctx, "txt1000j", m.Rpy2Coeff, kGrouped);

  ctx.Number("txtMGImpact(0)", m.MGImpactMax, kGrouped);
  ctx.Number("txtMGImpact(1)", m.MGImpactMin, kGrouped);
  ctx.Number("txtCGImpact(0)", m.CGImpactMax, kGrouped);
  ctx.Number("txtCGImpact(1)", m.CGImpactMin, kGrouped);
  ctx.Number("txt1100(69)", m.Coef1169, kGrouped);
  FillElements(ctx, "txtOtherLoc", m.OtherLoc, kGrouped);
}

}  // namespace tavo32::tabs
