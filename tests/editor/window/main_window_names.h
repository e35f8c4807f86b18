/*
 * Builds the list of control keys that the main window's form must answer to, for a test that
 * looks each one up. A key is the control's name, followed by its index in brackets when it
 * belongs to a control array, as in "framFuelLoc(1)". Single keys are written out, unbroken runs
 * of an array are expanded from a table of ranges, and the numbered buttons of the tabs are put
 * together from their stems. The spelling must match the form's own keys exactly, since the lookup
 * goes by this text.
 */
#pragma once
// Every named control of the main window, as the editor's other code refers to them.
#include <string>
#include <vector>

namespace tavo32::testing {

// Each call builds a new vector and hands it over, so a caller may change its copy freely. The
// order carries no meaning for the lookup.
inline std::vector<std::string> MainWindowControlKeys() {
  // Members of a control array stand here with their index when only some of them are needed, such
  // as "lblTab4(26)" and "lblTab4(28)" without 27. A run without gaps belongs in the ranges below.
  std::vector<std::string> keys = {
      "SSTab1", "lblHdgBg1", "lblHdgFg1", "lblTitle1", "lblTitle3", "lblTitle12", "cmdAgree", "Label1(1)",
      "cmdPrint", "cmdShowLocn", "cmdHideLocn", "cmdShowSurfaces", "cmdHideSurfaces", "cmdShowEng", "cmdHideEng",
      "cmdShowScal", "cmdHideScal", "cmdSecondary",
      // frames
      "framDescription", "Frame24", "framFSFSPerf", "framF6Perf", "framNavigation", "Frame23", "Frame8", "Frame11",
      "Frame10", "framFuelLoc(0)", "framFuelLoc(1)", "framGearLoc", "framScrapeLoc", "Frame21", "Frame6", "Frame4",
      "Frame3", "Frame12", "framFixedSurf", "framPrimSurf", "framRecipEng", "Frame26", "Frame17", "Frame36",
      "Frame25", "Frame13", "framPropRPM", "framUnknownProp", "framJetEng", "Frame15", "Frame16", "Frame14",
      "framUnknownJet", "framEngLoc", "framEngStats", "framIdent", "framFileNames", "framConfigOptions", "framUnused",
      // labels
      "lblColNote", "lblFDen(0)", "lblFDen(1)", "lblFDen(2)", "lblFDen(3)", "lblFileMsg", "lblIDwarning", "lblPLoad",
      "lblRegNum", "lblTPower", "lblTab2(45)", "lblTab2(52)", "lblTab2(54)", "lblTab4(0)", "lblTab4(16)",
      "lblTab4(26)", "lblTab4(28)", "lblTab4(29)", "lblTab4(35)", "lblTab4(41)",
      // check boxes and option buttons
      "chkAutoPilot", "chkCanard", "chkFlapFit", "chkLandMe", "chkOpt0319", "chkOpt0322", "chkOpt0331",
      "chkOpt0333(0)", "chkOpt0333(1)", "chkPropAuto", "chkSelNav(0)", "chkSelNav(1)", "chkSpoilerFit",
      "chkWheelBrake", "chkWheelSteer", "chkWinglets", "optGearType(0)", "optGearType(1)", "optMixType(0)",
      "optMixType(1)", "optNav2(0)", "optNav2(1)", "optPropType(0)", "optPropType(1)",
      // text boxes
      "txt0600d", "txt0600i", "txt0600k", "txt1000d", "txt1000f", "txt1000g", "txt1000i", "txt1000j(0)",
      "txt1000j(1)", "txt1100(69)", "txtAIRfileName", "txtAileronLift", "txtCGImpact(0)", "txtCGImpact(1)",
      "txtCdFlaps", "txtCdGear", "txtCdInduced", "txtCdSpoiler", "txtCdZeroLift", "txtComplexID(5)",
      "txtComplexID(6)", "txtCraftName", "txtCrashID(5)", "txtCrashID(6)", "txtCrashResist", "txtDescription",
      "txtDihedral", "txtDragScalar", "txtDynModID", "txtEGTscalar", "txtEngModel", "txtF6PerfSpec",
      "txtFSPitchStab", "txtFSRollStab", "txtFSYawStab", "txtFileLen", "txtFileName", "txtFlapNotches",
      "txtFlightModel", "txtFuelDen", "txtFuelTGals", "txtFuelTWeight", "txtHighRPM", "txtIMpitch", "txtIMroll",
      "txtIMyaw", "txtMGImpact(0)", "txtMGImpact(1)", "txtMGLW", "txtMGTOW", "txtMMO", "txtMPayload", "txtMomFlap",
      "txtMomGear", "txtN1SpecFC", "txtN1TempScalar", "txtN1spool", "txtN1thrustMax", "txtN2flameout", "txtN2fuel",
      "txtN2spool", "txtN2warmup", "txtNumEngines", "txtOSpeed", "txtOilPGaugeScale", "txtOilPressLimit1",
      "txtOilPressLimit2", "txtOilPressScal", "txtOilTempUnit", "txtPerfModID", "txtPitchMOI", "txtPnlCode",
      "txtPowerLoad", "txtPropDiam", "txtROPressScal", "txtROTempScal", "txtRegNum", "txtRevThrust", "txtRollDamper",
      "txtRollMOI", "txtRs0500_17", "txtRs0500_28", "txtRs0500_29", "txtSPayload", "txtShaftHP", "txtSimName",
      "txtSimVer", "txtSimpleID(5)", "txtSimpleID(6)", "txtStabArea", "txtStabLocn", "txtStabMOI", "txtStabSpan",
      "txtStallClean", "txtStallDirty", "txtTailArea", "txtTailLocn", "txtTailMOI", "txtThrustTotal", "txtWingArea",
      "txtWingAspect", "txtWingLoad", "txtWingLocn", "txtWingMChord", "txtWingOther", "txtWingSpan", "txtWingSweep",
      "txtYawMOI", "txtZFW"};
  // Both ends are included, and a run need not start at 0: {"txtFileTitle", 1, 5} stands for five
  // keys, "txtFileTitle(1)" to "txtFileTitle(5)".
  struct Range {
    const char* name;
    int first, last;
  };
  const Range arrays[] = {
      {"framTab4", 0, 7},       {"lblCol", 0, 15},        {"cboCol", 0, 15},        {"lblMod", 0, 5},
      {"txtFileTitle", 1, 5},   {"txtPerfSpec", 0, 7},    {"txtTankCap", 0, 5},     {"txtPilotLoc", 0, 2},
      {"txtFuelMainLoc", 0, 2}, {"txtFuelAuxLoc", 0, 2},  {"txtCGear", 0, 2},       {"txtRGear", 0, 2},
      {"txtNoseScrape", 0, 2},  {"txtWingScrape", 0, 2},  {"txtTailScrape", 0, 2},  {"txtRs0500_3", 0, 4},
      {"txtRs0500_9", 0, 6},    {"txtRs0500_21", 0, 6},   {"txt0600m", 0, 5},       {"txtEng1Loc", 0, 2},
      {"txtEng2Loc", 0, 2},     {"txtEng3Loc", 0, 2},     {"txtEng4Loc", 0, 2},     {"txtCtrlEffect", 0, 5},
      {"txt1000a", 0, 2},       {"txt1000b", 0, 2},       {"txt1000c", 0, 2},       {"txt1000e", 0, 2},
      {"txt1000h", 0, 2},       {"txtOtherLoc", 0, 2},
  };
  for (const auto& array : arrays) {
    // The brackets are added here, so the table holds bare names. {"lblMod", 0, 5} gives
    // "lblMod(0)" up to "lblMod(5)", six keys.
    for (int i = array.first; i <= array.last; ++i) keys.push_back(std::string(array.name) + "(" + std::to_string(i) + ")");
  }
  // These buttons are separate controls and not an array, so the tab number is joined on without
  // brackets: "cmdOpen0" to "cmdOpen5". Four stems on six tabs make 24 keys, and a change in the
  // number of tabs has to be made here too.
  for (const char* stem : {"cmdOpen", "cmdSave", "cmdHelp", "cmdExit"}) {
    for (int tab = 0; tab < 6; ++tab) keys.push_back(stem + std::to_string(tab));
  }
  return keys;
}

}  // namespace tavo32::testing
