/*
 * Sets which controls of the form are visible, and which are enabled, from a few values of the
 * open aircraft. ApplyVisibilityRules passes the same inputs to one helper per tab, and the
 * helpers keep no state of their own. Two of them also read the form's present visibility, so that
 * a group the user has opened or closed keeps its state from one file to the next.
 * ApplyEnablingRules works apart from this and touches the enabled state alone.
 */
#include "editor/window/visibility_rules.h"

#include <string>

#include "aircraft/versions.h"
#include "editor/window/main_window.h"

namespace tavo32::editor {

namespace {

// Versions that carry a few fields only some of them store.
constexpr VersionSet kN1ThrustVersions = VersionsWith(&VersionTraits::hasFanThrust);
constexpr VersionSet kRpy2CoefficientVersions = VersionsWith(&VersionTraits::fs50Blocks).Others();

void Show(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool visible) {
  SetVisible(form, keys, visible);
}

// Goes through SetFieldVisible so that a box's caption and unit follow it; Show is for controls
// and frames that are switched by their own keys.
void ShowFields(toolkit::Form& form, std::initializer_list<std::string_view> keys, bool visible) {
  for (auto key : keys) SetFieldVisible(form, key, visible);
}

void DescriptionTab(toolkit::Form& form, const VisibilityInputs& in) {
  Show(form, {"framFSFSPerf"}, IsFsfsVersion(in.version));
  Show(form, {"framF6Perf", "framNavigation"}, HasFs6Records(in.version));
  Show(form, {"optNav2(0)", "optNav2(1)"}, HasFs6Records(in.version) && in.nav2);
}

void GeneralTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = IsFsfsVersion(in.version);
  Show(form, {"chkWheelSteer", "chkWheelBrake"}, HasFs6Records(in.version));
  Show(form, {"txtFuelDen", "txtFuelTWeight", "lblFDen(1)", "lblFDen(2)", "lblFDen(3)"}, !fsfs);
  Show(form, {"lblFDen(0)"}, fsfs);
  for (int i = 0; i < 16; ++i) {
    // The sign alone decides: -1 shows the combo box and label of that slot, while 0 or 5 hides
    // both.
    const bool inUse = in.colours[static_cast<std::size_t>(i)] < 0;
    form("cboCol", i).SetVisible(inUse);
    form("lblCol", i).SetVisible(inUse);
  }
  // The two frames exclude each other by version. They are chosen only while the hide button is
  // visible, that is while the group is open; doing it unconditionally would open a closed group.
  if (form("cmdHideLocn").Visible()) {
    Show(form, {"framFuelLoc(0)"}, !fsfs);
    Show(form, {"framFuelLoc(1)"}, fsfs);
  }
}

void AirframeTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = IsFsfsVersion(in.version);
  // The flag counts only together with an FSFS version. A -1 under another version leaves the
  // three moment boxes visible and lblTab2(52) hidden.
  const bool fsfsTemplate = fsfs && in.fsfsFlag1 == -1;
  ShowFields(form, {"txtWingSweep", "txtWingOther"}, !fsfs);
  Show(form, {"txtStabMOI", "txtTailMOI"}, !fsfs);
  Show(form, {"txtRollMOI", "txtPitchMOI", "txtYawMOI"}, !fsfsTemplate);
  Show(form, {"lblTab2(52)"}, fsfsTemplate);
  Show(form, {"txtAileronLift", "lblTab2(54)", "txtRollDamper"}, !fsfs);
  Show(form, {"txtFSRollStab", "txtFSPitchStab", "txtFSYawStab"}, fsfs);
  // One label serves both kinds of row, so its caption has to change together with the boxes
  // switched above.
  form("lblTab2", 45).SetCaption(fsfs ? "Stability:" : "Damping:");
  Show(form, {"chkSpoilerFit", "chkFlapFit"}, HasFs6Records(in.version));
  ShowFields(form, {"txtFlapNotches"}, HasFs6Records(in.version));
  ShowFields(form, {"txtCrashResist", "txtWingLoad", "txtOSpeed"}, !fsfs);
}

void EnginesTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = IsFsfsVersion(in.version);
  Show(form, {"framRecipEng"}, in.engineType == 0);
  Show(form, {"framJetEng"}, in.engineType == 1);
  // Any type other than 0 and 1 hides these two frames as well as both engine frames.
  Show(form, {"framEngLoc", "framEngStats"}, in.engineType == 0 || in.engineType == 1);
  for (int engine = 1; engine <= 4; ++engine) {
    const std::string name = "txtEng" + std::to_string(engine) + "Loc";
    // With numEngines 2, the three boxes each of txtEng1Loc and txtEng2Loc show and those of
    // engines 3 and 4 hide. A count of 0 hides all twelve.
    for (int i = 0; i < 3; ++i) form(name, i).SetVisible(in.numEngines >= engine);
  }
  Show(form, {"txtRs0500_28", "txtRs0500_29"}, HasFs6Records(in.version));
  // A hidden jet box takes its caption and unit with it, so no label is left
  // standing beside an empty place.
  ShowFields(form,
             {"txtOilPressLimit2", "txt0600d", "txtOilPGaugeScale", "txtOilTempUnit", "txtRevThrust", "txtN1spool"},
             !fsfs);
  ShowFields(form,
             {"txtN2warmup", "txtN2spool", "txtN2flameout", "txtN2fuel", "txt0600i", "txt0600k", "txt0600m(0)",
              "txt0600m(1)", "txt0600m(2)", "txt0600m(3)", "txt0600m(4)", "txt0600m(5)"},
             !fsfs);
  ShowFields(form, {"txtN1thrustMax", "txtN1TempScalar", "txtN1SpecFC"}, kN1ThrustVersions.Contains(in.version));
}

void MiscellaneousTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = IsFsfsVersion(in.version);
  if (fsfs) {
    for (int i = 0; i <= 7; ++i) form("framTab4", i).SetVisible(false);
    Show(form, {"lblTab4(35)", "cmdShowScal", "cmdHideScal"}, false);
  } else {
    // Frames 0 to 2 are left out on purpose: they belong to the group behind the two buttons, and
    // showing them here would open it on each file.
    for (int i = 3; i <= 7; ++i) form("framTab4", i).SetVisible(true);
    Show(form, {"lblTab4(35)"}, true);
    // After an FSFS file both buttons are hidden; bring back the one that
    // matches the group's frames so the group stays reachable by button too.
    if (!form("cmdShowScal").Visible() && !form("cmdHideScal").Visible()) {
      // The group comes back closed, matching the hidden frames the FSFS branch left. If either
      // button is still visible this is skipped, so going from one non-FSFS file to another keeps
      // the group as it was.
      Show(form, {"cmdShowScal"}, true);
      Show(form, {"framTab4(0)", "framTab4(1)", "framTab4(2)"}, false);
    }
  }
  Show(form, {"txtDragScalar"}, !fsfs);
  ShowFields(form, {"txt1000f", "txt1000g"}, HasFs6Records(in.version));
  Show(form, {"txt1000j(0)", "txt1000j(1)"}, kRpy2CoefficientVersions.Contains(in.version));
}

void ReferenceTab(toolkit::Form& form, const VisibilityInputs& in) {
  const bool fsfs = IsFsfsVersion(in.version);
  const bool fs5 = IsFs5Version(in.version);
  Show(form, {"framFileNames", "framUnused"}, !fsfs);
  ShowFields(form, {"txtAIRfileName"}, fs5);
  ShowFields(form, {"txtComplexID(6)", "txtSimpleID(6)", "txtCrashID(6)"}, HasFs6Records(in.version));
  ShowFields(form, {"txtRegNum"}, !fsfs);
  ShowFields(form, {"txtComplexID(5)", "txtSimpleID(5)", "txtCrashID(5)"}, fs5);
  // This is the inverse of the test for the (6) boxes, so one of the two sets shows whatever the
  // version.
  ShowFields(form, {"txtDynModID", "txtPerfModID"}, !HasFs6Records(in.version));
  Show(form, {"lblIDwarning"}, !HasFs6Records(in.version));
  Show(form, {"framConfigOptions"}, HasFs6Records(in.version));
}

}  // namespace

// Rules set their controls both ways, not just to hidden, so that what one file hid can return for
// the next. A new rule needs to do the same.
void ApplyVisibilityRules(toolkit::Form& form, const VisibilityInputs& inputs) {
  DescriptionTab(form, inputs);
  GeneralTab(form, inputs);
  AirframeTab(form, inputs);
  EnginesTab(form, inputs);
  MiscellaneousTab(form, inputs);
  ReferenceTab(form, inputs);
}

// Each call sets all three groups, so pass the current value of all three flags even when just one
// has changed.
void ApplyEnablingRules(toolkit::Form& form, int flapFit, int spoilerFit, int retractGear) {
  SetEnabled(form, {"txtFlapNotches", "txtMomFlap", "txtCdFlaps"}, flapFit != 0);
  SetEnabled(form, {"txtCdSpoiler"}, spoilerFit != 0);
  SetEnabled(form, {"txtMomGear", "txtCdGear"}, retractGear != 0);
}

}  // namespace tavo32::editor
