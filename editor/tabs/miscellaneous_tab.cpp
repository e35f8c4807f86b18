#include "aircraft/numeric.h"
#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::tabs {
namespace {

void BounceDampingRule(EditContext& ctx, const Binding& row, int i);

constexpr std::string_view kLongMax = "2,100,000,000";

// The boxes are filled for every version, hidden or not, unless a row says otherwise.
constexpr Binding kMiscellaneous[] = {
    // Control Scalars: per cent of 1024
    Boxes("txtCtrlEffect", TAVO32_FIELD(CtrlEffect)).Times(100).Over(1024).Whole().Accept(-3200, 3199)
        .Message(-3200, 3190),
    // Base Values
    Box("txtDragScalar", TAVO32_FIELD(DragFactor)).In(kNotFsfs).AcceptWord(),
    Box("txt1000d", TAVO32_FIELD(IasAdjust)).AcceptWord(),
    Box("txt1000f", TAVO32_FIELD(WingFactor)).Single().Over(182).Pattern(kFixed2).In(kFs6Only).Accept(-180, 180),
    Box("txt1000g", TAVO32_FIELD(WingCDiAspect)).Pattern(kGrouped).In(kFs6Only).AcceptWord(),
    // Template Scalars
    Boxes("txt1000b", TAVO32_FIELD(DragTemplate)).Pattern(kGrouped).AcceptWord(),
    Boxes("txt1000c", TAVO32_FIELD(AutoPTemplate)).Pattern(kGrouped).AcceptWord(),
    Boxes("txt1000e", TAVO32_FIELD(WeightTemplate)).Pattern(kGrouped).AcceptWord(),
    Boxes("txt1000h", TAVO32_FIELD(Rpy1Template)).Pattern(kGrouped).AcceptWord(),
    Box("txt1000i", TAVO32_FIELD(Rpy2Scalar)).Pattern(kGrouped).AcceptWord(),
    Boxes("txt1000j", TAVO32_FIELD(Rpy2Coeff)).Pattern(kGrouped).In(kNotFs50Blocks).AcceptWord(),
    // Bounce Damping: element 0 is the maximum, 1 the minimum
    // (the FS5 formats hold the minimum in an unsigned word)
    Box("txtMGImpact", TAVO32_FIELD(MGImpactMax)).Elements(0, 1).Pattern(kGrouped).Accept(0, 2100000000)
        .MessageText("", kLongMax).Rule(BounceDampingRule),
    Box("txtMGImpact", TAVO32_FIELD(MGImpactMin)).Elements(1, 1).Pattern(kGrouped).In(kFs5Only).Accept(0, 65535)
        .MessageText("", "65,535").Rule(BounceDampingRule),
    Box("txtMGImpact", TAVO32_FIELD(MGImpactMin)).Elements(1, 1).Pattern(kGrouped).In(kFs5Only.Others())
        .Accept(0, 2100000000).MessageText("", kLongMax).Rule(BounceDampingRule),
    Box("txtCGImpact", TAVO32_FIELD(CGImpactMax)).Elements(0, 1).Pattern(kGrouped).Accept(0, 2100000000)
        .MessageText("", kLongMax).Rule(BounceDampingRule),
    Box("txtCGImpact", TAVO32_FIELD(CGImpactMin)).Elements(1, 1).Pattern(kGrouped).In(kFs5Only).Accept(0, 65535)
        .MessageText("", "65,535").Rule(BounceDampingRule),
    Box("txtCGImpact", TAVO32_FIELD(CGImpactMin)).Elements(1, 1).Pattern(kGrouped).In(kFs5Only.Others())
        .Accept(0, 2100000000).MessageText("", kLongMax).Rule(BounceDampingRule),
    Box("txt1100", TAVO32_FIELD(Coef1169)).Elements(69, 1).Pattern(kGrouped).AcceptWord(),
    // Other Locations/Offsets
    Boxes("txt1000a", TAVO32_FIELD(CoG)).AcceptWord(),
    Boxes("txtOtherLoc", TAVO32_FIELD(OtherLoc)).Pattern(kGrouped).AcceptWord(),
    // Payload Factors
    Box("txtMPayload", TAVO32_FIELD(PayloadMoment)).Pattern(kGrouped).Accept(-2100000000, 2100000000),
    Box("txtSPayload", TAVO32_FIELD(FuselageAngle)).Single().Over(182).Pattern(kFixed2).Accept(-180, 180),
};

const std::span<const Binding> kTables[] = {kMiscellaneous};

// Each bounce-damping pair stores both elements once the edited one has passed its check:
// Max := element 0, Min := element 1. The partner is stored only when its own text is a
// number inside its own accepted range (a value refused earlier may still stand there);
// otherwise it keeps its model value.
void BounceDampingRule(EditContext& ctx, const Binding& row, int i) {
  AircraftModel& m = ctx.model;
  if (!m.EditingEnabled) return;
  if (!ApplyNumericRule(ctx, row, i, ctx.form.At(row.Key(i)).Text())) return;
  const int partnerIndex = row.index + i == 0 ? 1 : 0;
  int element = 0;
  const Binding* partner = RuleRow(kTables, row.control, partnerIndex, m.FileVersion, &element);
  if (partner == nullptr) return;
  const auto x = TypedNumber(ctx, ctx.form(row.control, partnerIndex).Text());
  if (!x || *x < partner->rule.min || *x > partner->rule.max) return;
  StoreValue(ctx, *partner, element, StoredValue(*partner, *x));
}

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

void RegisterMiscellaneousHandlers(EditContext& ctx) {
  ctx.form.On("txtCGImpact", toolkit::Event::kDblClick,
              [&ctx](int index) { ShowHelpFor(ctx, toolkit::ControlKey("txtCGImpact", index)); });
}

void FillMiscellaneousTab(FillContext& ctx, int version) {
  SetNote(ctx, version);
  FillBindings(ctx, kMiscellaneous, version);
}

}  // namespace tavo32::tabs
