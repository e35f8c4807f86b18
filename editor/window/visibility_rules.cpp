#include "editor/window/visibility_rules.h"

#include <string>

#include "editor/window/main_window.h"

namespace tavo32::editor {

namespace {

constexpr int kFsfs = 59;
constexpr int kFs6 = 60;

void Show(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool visible) {
  SetVisible(form, keys, visible);
}

void ShowFields(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool visible) {
  for (auto key : keys) SetFieldVisible(form, key, visible);
}

void DescriptionTab(toolkit::Form& form, const VisibilityInputs& in) {
  Show(form, {"framFSFSPerf"}, in.version == kFsfs);
  Show(form, {"framF6Perf", "framNavigation"}, in.version == kFs6);
  Show(form, {"optNav2(0)", "optNav2(1)"}, in.version == kFs6 && in.nav2);
}

void GeneralTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = in.version == kFsfs;
  Show(form, {"chkWheelSteer", "chkWheelBrake"}, in.version == kFs6);
  Show(form, {"txtFuelDen", "txtFuelTWeight", "lblFDen(1)", "lblFDen(2)", "lblFDen(3)"}, !fsfs);
  Show(form, {"lblFDen(0)"}, fsfs);
  for (int i = 0; i < 16; ++i) {
    const bool inUse = in.colours[static_cast<std::size_t>(i)] < 0;
    form("cboCol", i).SetVisible(inUse);
    form("lblCol", i).SetVisible(inUse);
  }
  if (form("cmdHideLocn").Visible()) {
    Show(form, {"framFuelLoc(0)"}, !fsfs);
    Show(form, {"framFuelLoc(1)"}, fsfs);
  }
}

void AirframeTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = in.version == kFsfs;
  const bool fsfsTemplate = fsfs && in.fsfsFlag1 == -1;
  ShowFields(form, {"txtWingSweep", "txtWingOther"}, !fsfs);
  Show(form, {"txtStabMOI", "txtTailMOI"}, !fsfs);
  Show(form, {"txtRollMOI", "txtPitchMOI", "txtYawMOI"}, !fsfsTemplate);
  Show(form, {"lblTab2(52)"}, fsfsTemplate);
  Show(form, {"txtAileronLift", "lblTab2(54)", "txtRollDamper"}, !fsfs);
  Show(form, {"txtFSRollStab", "txtFSPitchStab", "txtFSYawStab"}, fsfs);
  form("lblTab2", 45).SetCaption(fsfs ? "Stability:" : "Damping:");
  Show(form, {"chkSpoilerFit", "chkFlapFit"}, in.version == kFs6);
  ShowFields(form, {"txtFlapNotches"}, in.version == kFs6);
  ShowFields(form, {"txtCrashResist", "txtWingLoad", "txtOSpeed"}, !fsfs);
}

void EnginesTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = in.version == kFsfs;
  Show(form, {"framRecipEng"}, in.engineType == 0);
  Show(form, {"framJetEng"}, in.engineType == 1);
  Show(form, {"framEngLoc", "framEngStats"}, in.engineType == 0 || in.engineType == 1);
  for (int engine = 1; engine <= 4; ++engine) {
    const std::string name = "txtEng" + std::to_string(engine) + "Loc";
    for (int i = 0; i < 3; ++i) form(name, i).SetVisible(in.numEngines >= engine);
  }
  Show(form, {"txtRs0500_28", "txtRs0500_29"}, in.version == kFs6);
  // A hidden jet box takes its caption and unit with it, so no label is left
  // standing beside an empty place.
  ShowFields(form,
             {"txtOilPressLimit2", "txt0600d", "txtOilPGaugeScale", "txtOilTempUnit", "txtRevThrust", "txtN1spool"},
             !fsfs);
  ShowFields(form,
             {"txtN2warmup", "txtN2spool", "txtN2flameout", "txtN2fuel", "txt0600i", "txt0600k", "txt0600m(0)",
              "txt0600m(1)", "txt0600m(2)", "txt0600m(3)", "txt0600m(4)", "txt0600m(5)"},
             !fsfs);
  ShowFields(form, {"txtN1thrustMax", "txtN1TempScalar", "txtN1SpecFC"}, in.version > 51);
}

void MiscellaneousTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = in.version == kFsfs;
  if (fsfs) {
    for (int i = 0; i <= 7; ++i) form("framTab4", i).SetVisible(false);
    Show(form, {"lblTab4(35)", "cmdShowScal", "cmdHideScal"}, false);
  } else {
    for (int i = 3; i <= 7; ++i) form("framTab4", i).SetVisible(true);
    Show(form, {"lblTab4(35)"}, true);
    // After an FSFS file both buttons are hidden; bring back the one that
    // matches the group's frames so the group stays reachable by button too.
    if (!form("cmdShowScal").Visible() && !form("cmdHideScal").Visible()) {
      Show(form, {"cmdShowScal"}, true);
      Show(form, {"framTab4(0)", "framTab4(1)", "framTab4(2)"}, false);
    }
  }
  Show(form, {"txtDragScalar"}, !fsfs);
  ShowFields(form, {"txt1000f", "txt1000g"}, in.version > kFsfs);
  Show(form, {"txt1000j(0)", "txt1000j(1)"}, in.version > 49);
}

void ReferenceTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = in.version == kFsfs;
  const bool fs5 = in.version >= 49 && in.version <= 51;
  Show(form, {"framFileNames", "framUnused"}, !fsfs);
  ShowFields(form, {"txtAIRfileName"}, fs5);
  ShowFields(form, {"txtComplexID(6)", "txtSimpleID(6)", "txtCrashID(6)"}, in.version == kFs6);
  ShowFields(form, {"txtRegNum"}, !fsfs);
  ShowFields(form, {"txtComplexID(5)", "txtSimpleID(5)", "txtCrashID(5)"}, fs5);
  ShowFields(form, {"txtDynModID", "txtPerfModID"}, in.version != kFs6);
  Show(form, {"lblIDwarning"}, in.version != kFs6);
  Show(form, {"framConfigOptions"}, in.version == kFs6);
}

}  // namespace

void ApplyVisibilityRules(toolkit::Form& form, const VisibilityInputs& inputs) {
  DescriptionTab(form, inputs);
  GeneralTab(form, inputs);
  AirframeTab(form, inputs);
  EnginesTab(form, inputs);
  MiscellaneousTab(form, inputs);
  ReferenceTab(form, inputs);
}

void ApplyEnablingRules(toolkit::Form& form, int flapFit, int spoilerFit, int retractGear) {
  SetEnabled(form, {"txtFlapNotches", "txtMomFlap", "txtCdFlaps"}, flapFit != 0);
  SetEnabled(form, {"txtCdSpoiler"}, spoilerFit != 0);
  SetEnabled(form, {"txtMomGear", "txtCdGear"}, retractGear != 0);
}

}  // namespace tavo32::editor
