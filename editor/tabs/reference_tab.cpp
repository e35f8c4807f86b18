#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::tabs {
namespace {

// FS5 registrations: at most 7 characters and a NUL in a field of 8.
void Fs5RegistrationRule(EditContext& ctx, const Binding& row, int i) {
  if (!ctx.model.EditingEnabled) return;
  const std::string text = FileText(ctx.form.At(row.Key(i)).Text());
  if (text.size() > 7) ctx.boxes.ShowWarningBox("Registration Number truncated to 7 characters for FS5!");
  BoundText(row, ctx.model, i) = FitFixedText(text.substr(0, 7) + '\0', 8);
  ctx.Stored();
}

// The performance-specs identifier takes whole numbers, and after every change of its text
// the box shows the stored value again, also while editing is off.
void PerfModIdRule(EditContext& ctx, const Binding& row, int i) {
  ApplyNumericRule(ctx, row, i, ctx.form.At(row.Key(i)).Text());
  ctx.form.At(row.Key(i)).SetText(ctx.locale.Plain(static_cast<double>(BoundValue(row, ctx.model, i))));
}

// An FS5 file names its complex visual model twice: in the identification block and in the
// directory entry of section 1, and a file whose two differ does not open (error 5001). The
// edit keeps both the same, so a saved file reads back.
void ComplexModelIdRule(EditContext& ctx, const Binding& row, int i) {
  if (ApplyNumericRule(ctx, row, i, ctx.form.At(row.Key(i)).Text())) {
    ctx.model.SectionEntry[0].Id = ctx.model.ComplexModelId;
  }
}

// Identification words: any number whose whole form fits the word (no range of their own).
constexpr double kAny = 1e300;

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
    TextBox("txtRegNum", TAVO32_FIELD(RegistrationF6)).In(kFs6Only).Rule(TerminatedTextRule),
    TextBox("txtRegNum", TAVO32_FIELD(Registration)).In(kFs5Only).Rule(Fs5RegistrationRule),
    Box("txtPnlCode", TAVO32_FIELD(FlightModel)).In(kFsfsOnly),
    Box("txtPnlCode", TAVO32_FIELD(PanelCode)).In(kNotFsfs),
    // (FSFS files fill the model ids too, but the boxes stay hidden and take no edits)
    Box("txtComplexID", TAVO32_FIELD(ComplexModelId)).Elements(5, 1).In(kFs5Only).Accept(-kAny, kAny)
        .Rule(ComplexModelIdRule),
    Box("txtComplexID", TAVO32_FIELD(ComplexModelId)).Elements(5, 1).In(kFsfsOnly),
    Box("txtSimpleID", TAVO32_FIELD(SimpleModelId)).Elements(5, 1).In(kFs5Only).Accept(-kAny, kAny),
    Box("txtSimpleID", TAVO32_FIELD(SimpleModelId)).Elements(5, 1).In(kFsfsOnly),
    Box("txtCrashID", TAVO32_FIELD(CrashModelId)).Elements(5, 1).In(kFs5Only).Accept(-kAny, kAny),
    Box("txtCrashID", TAVO32_FIELD(CrashModelId)).Elements(5, 1).In(kFsfsOnly),
    Box("txtDynModID", Int16Slot("SectionEntry[0].Id", DynamicsIdOfEntry1)).In(kFsfsOnly).Accept(-kAny, kAny),
    Box("txtDynModID", TAVO32_FIELD(IdentWords)).Element(0).In(kFs5Only).Accept(-kAny, kAny),
    Box("txtPerfModID", Int16Slot("SectionEntry[1].Id", PerfSpecsIdOfEntry2)).In(kFsfsOnly).Accept(-kAny, kAny)
        .Rule(PerfModIdRule),
    Box("txtPerfModID", TAVO32_FIELD(IdentWords)).Element(19).In(kFs5Only).Accept(-kAny, kAny).Rule(PerfModIdRule),
    // File Names
    TextBox("txtAIRfileName", TAVO32_FIELD(AirFileName)).In(kFs5Only),
    TextBox("txtComplexID", TAVO32_FIELD(ComplexModelFile)).Elements(6, 1).In(kFs6Only).Rule(TerminatedTextRule),
    TextBox("txtSimpleID", TAVO32_FIELD(SimpleModelFile)).Elements(6, 1).In(kFs6Only).Rule(TerminatedTextRule),
    TextBox("txtCrashID", TAVO32_FIELD(CrashModelFile)).Elements(6, 1).In(kFs6Only).Rule(TerminatedTextRule),
    // FS6 Config Options
    CheckBox("chkOpt0319", TAVO32_FIELD(Opt0319)).In(kFs6Only).Editable(),
    CheckBox("chkOpt0322", TAVO32_FIELD(Opt0322)).In(kFs6Only).Editable(),
    CheckBox("chkOpt0331", TAVO32_FIELD(Opt0331)).In(kFs6Only).Editable(),
    CheckBoxes("chkOpt0333", TAVO32_FIELD(Opt0333)).In(kFs6Only).Editable(),
    // Unused ?: the signed words of a third pair of tanks
    Box("txtTankCap", TAVO32_FIELD(TankCapOther)).Elements(4, 2).In(kNotFsfs).Rule(TankCapacityRule),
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
