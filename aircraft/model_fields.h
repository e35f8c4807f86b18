/*
 * Keeps one list of the model's field names as a macro and expands it into a function that hands a
 * visitor each name with a reference to the field itself. The list takes another macro, X, as its
 * argument and applies it to one name after another, so other code can expand the same list in its
 * own way. The visitor sees the fields in list order, which makes the output of a dump or
 * comparison follow the declarations in model.h.
 */
#pragma once
// Every field of AircraftModel under its own name, in declaration order, for code that walks
// the whole model (the JSON dump, model comparisons). Add a field here when adding it to the
// model; tests/aircraft/model_fields_test.cpp fails until every field is listed once, in order.

#include "aircraft/model.h"

// The list is one logical line: each row but the last must end in a backslash with nothing after
// it, or the macro stops there and the remaining names fall outside it. A misspelt name fails to
// compile once VisitModelFields is instantiated, but a forgotten one compiles without a word, and
// a dump or comparison would then silently skip that field.
#define TAVO32_MODEL_FIELDS(X) \
  X(CraftNameF6) X(CraftName) X(DescriptionF6) X(DescriptionLead) X(Description) X(PerfSpecF6) \
  X(PerfSpecLines) X(RegistrationF6) X(Registration) X(SimNameF6) X(SimName) X(ComplexModelFile) \
  X(SimpleModelFile) X(CrashModelFile) X(ComplexModelId) X(SimpleModelId) X(CrashModelId) \
  X(AirFileName) X(MainBlockTag) X(IdentWords) X(IdentTail) X(PanelCode) X(Colours) X(CtrlEffect) \
  X(AileronSens) X(ElevatorSens) X(RudderSens) X(PilotLoc) X(PayloadMoment) X(FuselageAngle) \
  X(TankCap) X(TankCapOther) X(FuelMainTotal) X(FuelAuxTotal) X(FuelTotal) X(EngineType) \
  X(NumEngines) X(FuelDensity) X(RevThrust) X(LandMe) X(FlapNotches) X(Mmo) X(AutoPilot) X(FlapFit) \
  X(Opt0319) X(Opt0322) X(SpoilerFit) X(WheelSteer) X(Opt0331) X(WheelBrake) X(AutoMixture) \
  X(AutoPitch) X(PropType) X(Opt0333) X(NavObiRmi) X(NavRadio) X(CoG) X(RollMOI) X(PitchMOI) \
  X(YawMOI) X(RollDamper) X(CdZeroLift) X(CdFlaps) X(CdGear) X(CdSpoiler) X(CdInduced) \
  X(DragFactor) X(DragTemplate) X(AutoPTemplate) X(WeightTemplate) X(Rpy1Template) X(Rpy2Scalar) \
  X(Rpy2Coeff) X(StallClean) X(StallDirty) X(MGLW) X(MGTOW) X(ZFW) X(IasAdjust) X(RetractGear) \
  X(Winglets) X(Canard) X(StabArea) X(TailArea) X(StabMOI) X(TailMOI) X(StabLocn) X(TailLocn) \
  X(WingLocn) X(StabSpan) X(WingSweep) X(WingMChord) X(WingArea) X(Dihedral) X(WingOther) \
  X(WingSpan) X(AspectRatio) X(WingFactor) X(WingCDiAspect) X(CrashResist) X(MaxAoA) X(Vmo) \
  X(AileronScalar) X(ElevatorScalar) X(RudderScalar) X(FsRollScalar) X(FsPitchScalar) \
  X(FsYawScalar) X(FsRollStab) X(FsPitchStab) X(FsYawStab) X(FsfsWord70) X(FsfsWord71) \
  X(FsfsWord79) X(Stab1) X(PitchStabMom1) X(PitchStabMom2) X(PitchStabMom3) X(PitchStabCompD) \
  X(PitchStabCompAP) X(PitchStabComp) X(HStabLift) X(FlapsLift) X(AileronLift) X(Stab2) \
  X(YawStabMom1) X(YawStabMom2) X(YawStabMom3) X(YawStabMom4) X(YawStabMom5) X(YawStabMom6) \
  X(Coef1113) X(Coef1115) X(Coef1120) X(WingLift) X(RollStabMom1) X(Coef1117) X(Coef1140) \
  X(PitchStabMom4to8) X(Coef1128) X(Coef1138) X(Coef1146) X(Coef1154) X(FlapMoment) X(GearMoment) \
  X(YawStabComp) X(Coef1143) X(YawStabCompAP) X(FuelMainLoc) X(FuelAuxLoc) X(OtherLoc) X(Eng1Loc) \
  X(Eng2Loc) X(Eng3Loc) X(Eng4Loc) X(MainGearLoc) X(CentreGearLoc) X(MGImpactMax) X(MGImpactMin) \
  X(CGImpactMax) X(CGImpactMin) X(Coef1169) X(TailScrapeLoc) X(NoseScrapeLoc) X(WingScrapeLoc) \
  X(Coef1173) X(Table0400) X(Table0401) X(Table0402) X(Table0410) X(Table0411) X(Table0412) \
  X(Table0413) X(Table0414) X(Table0420) X(Table0421) X(Table0422) X(Table0423) X(Table0430) \
  X(Table0431) X(Table0432) X(Table0433) X(Table0440) X(Table0441) X(Table0442) X(Table0443) \
  X(Table0450) X(Table0451) X(Table0452) X(Table0453) X(Table0454) X(Table0460) X(Table0461) \
  X(Table0462) X(Table0463) X(Table0464) X(Table0470) X(Table0471) X(Table0472) X(Table04x1) \
  X(Table04x2) X(Table04x3) X(Table04x4) X(Table04End49) X(ROPressScal) X(ROTempScal) X(Rs0500_3) \
  X(HighRPM) X(Rs0500_9) X(ShaftHP) X(Rs0500_17) X(PropDiam) X(EGTScalar) X(Rs0500_21) \
  X(PropTypeF6) X(Rs0500_28) X(Rs0500_29) X(Table0501) X(Table0502) X(Table05x1) X(Table05x4) \
  X(Table05x5) X(Table0503) X(Table0504) X(OilPressScal) X(OilPressLimit1) X(OilPressLimit2) \
  X(Rs0600_04) X(OilTempUnit) X(N2Warmup) X(N2Spool) X(N1Spool) X(Rs0600_09) X(OilPGaugeScale) \
  X(Rs0600_11) X(N2Fuel) X(Rs0600_13) X(N2Flameout) X(N1ThrustRaw) X(N1TempScalar) X(N1SpecFC) \
  X(Table0601) X(Table0602) X(Table0603) X(Table0604) X(Table0605) X(Table0606) X(AutoPilotTable) \
  X(AutoPilotLimits) X(Rec1202) X(HeaderLength) X(SectionCount) X(DirectoryHead) X(SectionEntry) \
  X(SectionOffset) X(SectionSize) X(SectionData) X(Fs5TailWords) X(FsfsFlag1) X(FsfsBlock1Word) \
  X(FsfsSeed1) X(FsfsWords) X(FsfsBlock2Length) X(FsfsBlock2High) X(FsfsSeed2) X(FsfsWords2) \
  X(FsfsTrailerFlag) X(FsfsTail) X(FileVersion) X(FlightModel) X(N1ThrustMax) X(EditingEnabled)

namespace tavo32 {

// Calls visit(name, field) for every field of the model.
template <class Model, class Visitor>
void VisitModelFields(Model& model, Visitor&& visit) {
// The # operator turns the name into a string literal, so the text passed to the visitor cannot
// drift from the member it goes with. The semicolon is part of the macro because the list puts
// nothing between its entries.
#define TAVO32_VISIT_FIELD(field) visit(#field, model.field);
  // X(CraftName) becomes visit("CraftName", model.CraftName); and so on down the list. The visitor
  // must accept strings, integers of several widths, bool, arrays and vectors, so it is usually a
  // generic lambda or an overload set. A const model gives const fields, since Model is deduced.
  TAVO32_MODEL_FIELDS(TAVO32_VISIT_FIELD)
#undef TAVO32_VISIT_FIELD
}

}  // namespace tavo32
