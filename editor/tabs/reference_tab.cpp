#include "editor/tabs/binding.h"
#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

constexpr const char* kModelFilesNote =
    "These .MDL file names must be changed if you wish to change the visual model which is to be used with "
    "this dynamic model.";
constexpr const char* kAirFileNameNote =
    "This file name will be automatically changed by Tavo when you save your changes to a different file name.";

// FSFS files carry the two identifiers in directory entries 1 and 2.
void* DynamicsIdOfEntry1(AircraftModel& m) { return &m.SectionEntry[0].Id; }
void* PerfSpecsIdOfEntry2(AircraftModel& m) { return &m.SectionEntry[1].Id; }

constexpr Binding kReference[] = {
    // Identification Codes
    TextBox("txtRegNum", TAVO32_FIELD(RegistrationF6)).In(kFs6Only),
    TextBox("txtRegNum", TAVO32_FIELD(Registration)).In(kFs5Only),
    Box("txtPnlCode", TAVO32_FIELD(FlightModel)).In(kFsfsOnly),
    Box("txtPnlCode", TAVO32_FIELD(PanelCode)).In(kNotFsfs),
    Box("txtComplexID", TAVO32_FIELD(ComplexModelId)).Elements(5, 1).In(kNotFs6),
    Box("txtSimpleID", TAVO32_FIELD(SimpleModelId)).Elements(5, 1).In(kNotFs6),
    Box("txtCrashID", TAVO32_FIELD(CrashModelId)).Elements(5, 1).In(kNotFs6),
    Box("txtDynModID", Int16Slot("SectionEntry[0].Id", DynamicsIdOfEntry1)).In(kFsfsOnly),
    Box("txtDynModID", TAVO32_FIELD(IdentWords)).Element(0).In(kFs5Only),
    Box("txtPerfModID", Int16Slot("SectionEntry[1].Id", PerfSpecsIdOfEntry2)).In(kFsfsOnly),
    Box("txtPerfModID", TAVO32_FIELD(IdentWords)).Element(19).In(kFs5Only),
    // File Names
    TextBox("txtAIRfileName", TAVO32_FIELD(AirFileName)).In(kFs5Only),
    TextBox("txtComplexID", TAVO32_FIELD(ComplexModelFile)).Elements(6, 1).In(kFs6Only),
    TextBox("txtSimpleID", TAVO32_FIELD(SimpleModelFile)).Elements(6, 1).In(kFs6Only),
    TextBox("txtCrashID", TAVO32_FIELD(CrashModelFile)).Elements(6, 1).In(kFs6Only),
    // FS6 Config Options
    CheckBox("chkOpt0319", TAVO32_FIELD(Opt0319)).In(kFs6Only),
    CheckBox("chkOpt0322", TAVO32_FIELD(Opt0322)).In(kFs6Only),
    CheckBox("chkOpt0331", TAVO32_FIELD(Opt0331)).In(kFs6Only),
    CheckBoxes("chkOpt0333", TAVO32_FIELD(Opt0333)).In(kFs6Only),
    // Unused ?: the signed words of a third pair of tanks
    Box("txtTankCap", TAVO32_FIELD(TankCapOther)).Elements(4, 2).In(kNotFsfs),
};

void FillFileNameNote(FillContext& ctx, int version) {
  if (version == kVersionFs6) {
    ctx.Caption("lblFileMsg", kModelFilesNote);
  } else if (version != kVersionFsfs) {
    ctx.Caption("lblFileMsg", kAirFileNameNote);
  }
}

}  // namespace

std::span<const Binding> ReferenceBindings() { return kReference; }

void FillReferenceTab(FillContext& ctx, int version) {
  FillFileNameNote(ctx, version);
  FillBindings(ctx, kReference, version);
}

}  // namespace tavo32::tabs
