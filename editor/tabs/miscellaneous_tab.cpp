#include "editor/tabs/binding.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

// The boxes are filled for every version, hidden or not, unless a row says otherwise.
constexpr Binding kMiscellaneous[] = {
    // Control Scalars: per cent of 1024
    Boxes("txtCtrlEffect", TAVO32_FIELD(CtrlEffect)).Times(100).Over(1024).Whole(),
    // Base Values
    Box("txtDragScalar", TAVO32_FIELD(DragFactor)).In(kNotFsfs),
    Box("txt1000d", TAVO32_FIELD(IasAdjust)),
    Box("txt1000f", TAVO32_FIELD(WingFactor)).Single().Over(182).Pattern(kFixed2).In(kFs6Only),
    Box("txt1000g", TAVO32_FIELD(WingCDiAspect)).Pattern(kGrouped).In(kFs6Only),
    // Template Scalars
    Boxes("txt1000b", TAVO32_FIELD(DragTemplate)).Pattern(kGrouped),
    Boxes("txt1000c", TAVO32_FIELD(AutoPTemplate)).Pattern(kGrouped),
    Boxes("txt1000e", TAVO32_FIELD(WeightTemplate)).Pattern(kGrouped),
    Boxes("txt1000h", TAVO32_FIELD(Rpy1Template)).Pattern(kGrouped),
    Box("txt1000i", TAVO32_FIELD(Rpy2Scalar)).Pattern(kGrouped),
    Boxes("txt1000j", TAVO32_FIELD(Rpy2Coeff)).Pattern(kGrouped).In(kAboveFs50),
    // Bounce Damping: element 0 is the maximum, 1 the minimum
    Box("txtMGImpact", TAVO32_FIELD(MGImpactMax)).Elements(0, 1).Pattern(kGrouped),
    Box("txtMGImpact", TAVO32_FIELD(MGImpactMin)).Elements(1, 1).Pattern(kGrouped),
    Box("txtCGImpact", TAVO32_FIELD(CGImpactMax)).Elements(0, 1).Pattern(kGrouped),
    Box("txtCGImpact", TAVO32_FIELD(CGImpactMin)).Elements(1, 1).Pattern(kGrouped),
    Box("txt1100", TAVO32_FIELD(Coef1169)).Elements(69, 1).Pattern(kGrouped),
    // Other Locations/Offsets
    Boxes("txt1000a", TAVO32_FIELD(CoG)),
    Boxes("txtOtherLoc", TAVO32_FIELD(OtherLoc)).Pattern(kGrouped),
    // Payload Factors
    Box("txtMPayload", TAVO32_FIELD(PayloadMoment)).Pattern(kGrouped),
    Box("txtSPayload", TAVO32_FIELD(FuselageAngle)).Single().Over(182).Pattern(kFixed2),
};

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

std::span<const Binding> MiscellaneousBindings() { return kMiscellaneous; }

void FillMiscellaneousTab(FillContext& ctx, int version) {
  SetNote(ctx, version);
  FillBindings(ctx, kMiscellaneous, version);
}

}  // namespace tavo32::tabs
