/*
 * Shows and edits the airframe values through one table of binding rows, each tying a control to a
 * model field. Filling walks the rows from stored to shown value, and an edit runs the same row
 * backwards, so one scale serves both directions. Where versions keep a value in different fields
 * or units, a control has several rows with version sets that do not overlap. Wing area and mean
 * chord are derived values, so their rows accept no edits and clicks on them explain which boxes
 * to change instead.
 */
#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::tabs {
namespace {

// Knots per Mach used to show an FS6 Vmo (stored as Mach x 85000).
constexpr double kKnotsPerMach = 661.6729;

// FSFS aircraft on a standard Flight Shop template carry no moments of inertia.
bool HasOwnInertia(const AircraftModel& m) { return !(m.FileVersion == kVersionFsfs && m.FsfsFlag1 == -1); }

// Accept limits the shown number, and the result must then also fit the field. With Over(182), 179
// is stored as 32578, within a signed word. CrashResist runs the other way: 3276700 divided by 100
// is 32767. Over(-2048) also flips the sign, so typing 0.5 for txtMomGear stores -1024. An FS6 Vmo
// of 42500 is Mach 0.5 and shows as about 331 knots. When(HasOwnInertia) holds back only the
// filling; the edit rule stays in force. A second row for a control needs a version set disjoint
// from the first, or both would apply.
constexpr Binding kAirframe[] = {
    // Main Wing Design
    Box("txtDihedral", TAVO32_FIELD(Dihedral)).Over(182).Pattern(kFixed2).Accept(-180, 179),
    Box("txtWingAspect", TAVO32_FIELD(AspectRatio)).Over(100).Pattern(kFixed2).Accept(0, 327)
        .Also(kWingRecalculation),
    CheckBox("chkWinglets", TAVO32_FIELD(Winglets)).Editable(),
    Box("txtWingSweep", TAVO32_FIELD(WingSweep)).In(kNotFsfs).AcceptWord(),
    Box("txtWingOther", TAVO32_FIELD(WingOther)).In(kNotFsfs).AcceptWord(),
    // Stress
    Box("txtMMO", TAVO32_FIELD(Mmo)).Over(2048).Pattern(kFixed2).Accept(0, 32),
    // The full product: stored values above 327 exceed 16 bits once scaled.
    Box("txtCrashResist", TAVO32_FIELD(CrashResist)).Times(100).Pattern(kGrouped).In(kNotFsfs).Accept(0, 3276700),
    Box("txtWingLoad", TAVO32_FIELD(MaxAoA)).Over(182).Pattern(kGrouped2).In(kNotFsfs).Accept(-180, 179),
    Box("txtOSpeed", TAVO32_FIELD(Vmo)).Times(kKnotsPerMach).Over(85000).Pattern(kGrouped).In(kFs6Only)
        .Accept(0, 2100000000),
    Box("txtOSpeed", TAVO32_FIELD(Vmo)).Pattern(kGrouped).In(kFs5Only).Accept(0, 32767),
    // Weights
    Box("txtMGTOW", TAVO32_FIELD(MGTOW)).Pattern(kGrouped).Accept(0, 4200000000),
    Box("txtMGLW", TAVO32_FIELD(MGLW)).Pattern(kGrouped).Accept(0, 4200000000).Also(kTotalThrust | kFuelWeight),
    Box("txtZFW", TAVO32_FIELD(ZFW)).Pattern(kGrouped).Accept(0, 4200000000).Also(kFuelWeight),
    // Drag Coefficients
    Box("txtCdZeroLift", TAVO32_FIELD(CdZeroLift)).Single().Over(2048).Pattern(kFixed1to3).Accept(0, 15.9),
    Box("txtCdInduced", TAVO32_FIELD(CdInduced)).Single().Over(8192).Pattern(kFixed1to3).Accept(0, 3.9),
    Box("txtCdFlaps", TAVO32_FIELD(CdFlaps)).Single().Over(2048).Pattern(kFixed1to3).Accept(0, 15.9),
    Box("txtCdGear", TAVO32_FIELD(CdGear)).Single().Over(2048).Pattern(kFixed1to3).Accept(0, 15.9),
    Box("txtCdSpoiler", TAVO32_FIELD(CdSpoiler)).Single().Over(2048).Pattern(kFixed1to3).Accept(0, 15.9),
    // Secondary Controls
    CheckBox("chkSpoilerFit", TAVO32_FIELD(SpoilerFit)).In(kFs6Only).Editable().Also(kEnabling),
    CheckBox("chkFlapFit", TAVO32_FIELD(FlapFit)).In(kFs6Only).Editable().Also(kEnabling),
    Box("txtFlapNotches", TAVO32_FIELD(FlapNotches)).Accept(0, 20),
    Box("txtMomFlap", TAVO32_FIELD(FlapMoment)).Single().Over(2048).Pattern(kFixed1to3).Accept(-16, 15.99),
    Box("txtStallClean", TAVO32_FIELD(StallClean)).Accept(0, 32767),
    Box("txtStallDirty", TAVO32_FIELD(StallDirty)).Accept(0, 32767),
    Box("txtMomGear", TAVO32_FIELD(GearMoment)).Single().Over(-2048).Pattern(kFixed1to3).Accept(-16, 15.99),
    // Fixed Surfaces
    Box("txtWingArea", TAVO32_FIELD(WingArea)).Pattern(kGrouped),
    Box("txtWingLocn", TAVO32_FIELD(WingLocn)).AcceptWord(),
    Box("txtWingSpan", TAVO32_FIELD(WingSpan)).Pattern(kGrouped).Accept(0, 32767).Also(kWingRecalculation),
    Box("txtWingMChord", TAVO32_FIELD(WingMChord)),
    Box("txtStabArea", TAVO32_FIELD(StabArea)).Pattern(kGrouped).Accept(0, 32767),
    Box("txtStabLocn", TAVO32_FIELD(StabLocn)).Pattern(kGrouped).AcceptWord(),
    Box("txtStabSpan", TAVO32_FIELD(StabSpan)).Pattern(kGrouped).Accept(0, 32767),
    Box("txtTailArea", TAVO32_FIELD(TailArea)).Pattern(kGrouped).Accept(0, 32767),
    Box("txtTailLocn", TAVO32_FIELD(TailLocn)).Pattern(kGrouped).AcceptWord(),
    CheckBox("chkCanard", TAVO32_FIELD(Canard)).Editable(),
    Box("txtStabMOI", TAVO32_FIELD(StabMOI)).Pattern(kGrouped).In(kNotFsfs).AcceptWord(),
    Box("txtTailMOI", TAVO32_FIELD(TailMOI)).Pattern(kGrouped).In(kNotFsfs).AcceptWord(),
    // Primary Control Surfaces
    Box("txtRollMOI", TAVO32_FIELD(RollMOI)).Pattern(kGrouped).When(HasOwnInertia).Accept(0, 2100000000),
    Box("txtPitchMOI", TAVO32_FIELD(PitchMOI)).Pattern(kGrouped).When(HasOwnInertia).Accept(0, 2100000000),
    Box("txtYawMOI", TAVO32_FIELD(YawMOI)).Pattern(kGrouped).When(HasOwnInertia).Accept(0, 2100000000),
    Box("txtIMroll", TAVO32_FIELD(FsRollScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly).Accept(0, 10),
    Box("txtIMroll", TAVO32_FIELD(AileronScalar)).Single().Over(6000).Pattern(kFixed1or2).In(kNotFsfs)
        .Accept(-5.46, 5.46),
    Box("txtIMpitch", TAVO32_FIELD(FsPitchScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly).Accept(0, 10),
    Box("txtIMpitch", TAVO32_FIELD(ElevatorScalar)).Single().Over(6000).Pattern(kFixed1or2).In(kNotFsfs)
        .Accept(-5.46, 5.46),
    Box("txtIMyaw", TAVO32_FIELD(FsYawScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly).Accept(0, 10),
    Box("txtIMyaw", TAVO32_FIELD(RudderScalar)).Single().Over(6000).Pattern(kFixed1or2).In(kNotFsfs)
        .Accept(-5.46, 5.46),
    Box("txtAileronLift", TAVO32_FIELD(AileronLift)).Pattern(kGrouped).In(kNotFsfs).AcceptWord(),
    Box("txtRollDamper", TAVO32_FIELD(RollDamper)).Pattern(kGrouped).In(kNotFsfs).AcceptWord(),
    Box("txtFSRollStab", TAVO32_FIELD(FsRollStab)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly)
        .Accept(0, 10),
    Box("txtFSPitchStab", TAVO32_FIELD(FsPitchStab)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly)
        .Accept(0, 10),
    Box("txtFSYawStab", TAVO32_FIELD(FsYawStab)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly)
        .Accept(0, 10),
};

}  // namespace

// The span covers a static table and stays valid for the whole run. Changing a row's factor or
// divisor here changes how typed values are stored as well as how they are shown, because no row
// of this tab states a StoredAs conversion.
std::span<const Binding> AirframeBindings() { return kAirframe; }

// Nothing is filled beyond the rows. `version` selects them by their version sets, while
// HasOwnInertia reads FileVersion from the model, so the two should agree. Otherwise the inertia
// boxes would be judged by a different version than the rest of the tab.
void FillAirframeTab(FillContext& ctx, int version) { FillBindings(ctx, kAirframe, version); }

// The handlers keep a reference to `ctx`, so it must outlive the form's use of them. They only
// show messages or help and leave the model alone. Edits of the boxes are not wired here; their
// rules are in the rows.
void RegisterAirframeHandlers(EditContext& ctx) {
  // The wing's area and mean chord follow from span and aspect ratio; clicking says so,
  // whether or not editing is on.
  ctx.form.On("txtWingArea", toolkit::Event::kClick, [&ctx](int) {
    // Area is not stored from this box: an edit of txtWingSpan or txtWingAspect carries
    // kWingRecalculation, which sets it. By the formula in the message, a span of 36 with an
    // aspect ratio of 7.2 gives 1296 / 7.2 = 180.
    ctx.boxes.ShowStatusBox(
        "Change the Span (below) or the Aspect Ratio (above) to effect a change in the Wing Area. "
        "[Area = Span^2/Aspect]");
  });
  ctx.form.On("txtWingMChord", toolkit::Event::kClick, [&ctx](int) {
    // The same recalculation sets the chord. With the span of 36 and the ratio of 7.2, the formula
    // gives 5.
    ctx.boxes.ShowStatusBox(
        "Change the Span or the Aspect Ratio (above) to effect a change of the Mean Chord. [Mean Chord = Span/Aspect]");
  });
  // Bound to the double click, which leaves the single click free for placing the cursor in this
  // editable box.
  ctx.form.On("txtZFW", toolkit::Event::kDblClick, [&ctx](int) { ShowHelpFor(ctx, "txtZFW"); });
  // Of the lblTab2 labels only the template note has a topic; the others do nothing.
  ctx.form.On("lblTab2", toolkit::Event::kClick, [&ctx](int index) {
    // The index tested and the index inside the help key name the same label, so a renumbered
    // label needs both changed.
    if (index == 52) ShowHelpFor(ctx, "lblTab2(52)");
  });
}

}  // namespace tavo32::tabs
