#include "editor/tabs/binding.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

// Knots per Mach used to show an FS6 Vmo (stored as Mach x 85000).
constexpr double kKnotsPerMach = 661.6729;

// FSFS aircraft on a standard Flight Shop template carry no moments of inertia.
bool HasOwnInertia(const AircraftModel& m) { return !(m.FileVersion == kVersionFsfs && m.FsfsFlag1 == -1); }

constexpr Binding kAirframe[] = {
    // Main Wing Design
    Box("txtDihedral", TAVO32_FIELD(Dihedral)).Over(182).Pattern(kFixed2),
    Box("txtWingAspect", TAVO32_FIELD(AspectRatio)).Over(100).Pattern(kFixed2),
    CheckBox("chkWinglets", TAVO32_FIELD(Winglets)),
    Box("txtWingSweep", TAVO32_FIELD(WingSweep)).In(kNotFsfs),
    Box("txtWingOther", TAVO32_FIELD(WingOther)).In(kNotFsfs),
    // Stress
    Box("txtMMO", TAVO32_FIELD(Mmo)).Over(2048).Pattern(kFixed2),
    // The full product: stored values above 327 exceed 16 bits once scaled.
    Box("txtCrashResist", TAVO32_FIELD(CrashResist)).Times(100).Pattern(kGrouped).In(kNotFsfs),
    Box("txtWingLoad", TAVO32_FIELD(MaxAoA)).Over(182).Pattern(kGrouped2).In(kNotFsfs),
    Box("txtOSpeed", TAVO32_FIELD(Vmo)).Times(kKnotsPerMach).Over(85000).Pattern(kGrouped).In(kFs6Only),
    Box("txtOSpeed", TAVO32_FIELD(Vmo)).Pattern(kGrouped).In(kFs5Only),
    // Weights
    Box("txtMGTOW", TAVO32_FIELD(MGTOW)).Pattern(kGrouped),
    Box("txtMGLW", TAVO32_FIELD(MGLW)).Pattern(kGrouped),
    Box("txtZFW", TAVO32_FIELD(ZFW)).Pattern(kGrouped),
    // Drag Coefficients
    Box("txtCdZeroLift", TAVO32_FIELD(CdZeroLift)).Single().Over(2048).Pattern(kFixed1to3),
    Box("txtCdInduced", TAVO32_FIELD(CdInduced)).Single().Over(8192).Pattern(kFixed1to3),
    Box("txtCdFlaps", TAVO32_FIELD(CdFlaps)).Single().Over(2048).Pattern(kFixed1to3),
    Box("txtCdGear", TAVO32_FIELD(CdGear)).Single().Over(2048).Pattern(kFixed1to3),
    Box("txtCdSpoiler", TAVO32_FIELD(CdSpoiler)).Single().Over(2048).Pattern(kFixed1to3),
    // Secondary Controls
    CheckBox("chkSpoilerFit", TAVO32_FIELD(SpoilerFit)).In(kFs6Only),
    CheckBox("chkFlapFit", TAVO32_FIELD(FlapFit)).In(kFs6Only),
    Box("txtFlapNotches", TAVO32_FIELD(FlapNotches)),
    Box("txtMomFlap", TAVO32_FIELD(FlapMoment)).Single().Over(2048).Pattern(kFixed1to3),
    Box("txtStallClean", TAVO32_FIELD(StallClean)),
    Box("txtStallDirty", TAVO32_FIELD(StallDirty)),
    Box("txtMomGear", TAVO32_FIELD(GearMoment)).Single().Over(-2048).Pattern(kFixed1to3),
    // Fixed Surfaces
    Box("txtWingArea", TAVO32_FIELD(WingArea)).Pattern(kGrouped),
    Box("txtWingLocn", TAVO32_FIELD(WingLocn)),
    Box("txtWingSpan", TAVO32_FIELD(WingSpan)).Pattern(kGrouped),
    Box("txtWingMChord", TAVO32_FIELD(WingMChord)),
    Box("txtStabArea", TAVO32_FIELD(StabArea)).Pattern(kGrouped),
    Box("txtStabLocn", TAVO32_FIELD(StabLocn)).Pattern(kGrouped),
    Box("txtStabSpan", TAVO32_FIELD(StabSpan)).Pattern(kGrouped),
    Box("txtTailArea", TAVO32_FIELD(TailArea)).Pattern(kGrouped),
    Box("txtTailLocn", TAVO32_FIELD(TailLocn)).Pattern(kGrouped),
    CheckBox("chkCanard", TAVO32_FIELD(Canard)),
    Box("txtStabMOI", TAVO32_FIELD(StabMOI)).Pattern(kGrouped).In(kNotFsfs),
    Box("txtTailMOI", TAVO32_FIELD(TailMOI)).Pattern(kGrouped).In(kNotFsfs),
    // Primary Control Surfaces
    Box("txtRollMOI", TAVO32_FIELD(RollMOI)).Pattern(kGrouped).When(HasOwnInertia),
    Box("txtPitchMOI", TAVO32_FIELD(PitchMOI)).Pattern(kGrouped).When(HasOwnInertia),
    Box("txtYawMOI", TAVO32_FIELD(YawMOI)).Pattern(kGrouped).When(HasOwnInertia),
    Box("txtIMroll", TAVO32_FIELD(FsRollScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly),
    Box("txtIMroll", TAVO32_FIELD(AileronScalar)).Single().Over(6000).Pattern(kFixed1or2).In(kNotFsfs),
    Box("txtIMpitch", TAVO32_FIELD(FsPitchScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly),
    Box("txtIMpitch", TAVO32_FIELD(ElevatorScalar)).Single().Over(6000).Pattern(kFixed1or2).In(kNotFsfs),
    Box("txtIMyaw", TAVO32_FIELD(FsYawScalar)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly),
    Box("txtIMyaw", TAVO32_FIELD(RudderScalar)).Single().Over(6000).Pattern(kFixed1or2).In(kNotFsfs),
    Box("txtAileronLift", TAVO32_FIELD(AileronLift)).Pattern(kGrouped).In(kNotFsfs),
    Box("txtRollDamper", TAVO32_FIELD(RollDamper)).Pattern(kGrouped).In(kNotFsfs),
    Box("txtFSRollStab", TAVO32_FIELD(FsRollStab)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly),
    Box("txtFSPitchStab", TAVO32_FIELD(FsPitchStab)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly),
    Box("txtFSYawStab", TAVO32_FIELD(FsYawStab)).Single().Over(1000).Pattern(kFixed1or2).In(kFsfsOnly),
};

}  // namespace

std::span<const Binding> AirframeBindings() { return kAirframe; }

void FillAirframeTab(FillContext& ctx, int version) { FillBindings(ctx, kAirframe, version); }

}  // namespace tavo32::tabs
