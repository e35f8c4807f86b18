// The controls of frmKorvel and their places: each frame's contents are laid on
// the frame's grid (label, control, unit per row, or a matrix with column
// heads), each tab page is a grid of frames, and the start screen sits on the
// form itself behind SSTab1.
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "editor/window/main_window.h"

namespace tavo32::editor {

using toolkit::Control;
using toolkit::ControlKind;
using toolkit::Form;
using toolkit::kNoIndex;
using toolkit::Placement;

namespace {

using K = ControlKind;
// Shorthand for the tables below. A control outside any array carries this index and its key is
// the bare name, "txtMGTOW", whereas an array element has the key "txtPilotLoc(2)".
constexpr int N = kNoIndex;

// A parent written "@3" is page 3 of SSTab1; "" is the form; anything else a frame key.
Placement Place(const char* parent, int row, int col, int rowSpan = 1, int colSpan = 1) {
  Placement where;
  // A null parent counts as the form itself, the same as "". The text is copied into p, so the
  // caller's pointer has to live only for this call; AddTabButtons passes the c_str() of a local
  // string.
  std::string p = parent ? parent : "";
  // For "@3" the digits after the '@' become page 3 and the parent becomes SSTab1. std::stoi
  // throws when no number follows, so a mistyped page would stop the whole form from being built.
  // In the other branch the page keeps the default of Placement.
  if (!p.empty() && p[0] == '@') {
    where.parent = "SSTab1";
    where.page = std::stoi(p.substr(1));
  } else {
    where.parent = p;
  }
  where.row = row;
  where.col = col;
  where.rowSpan = rowSpan;
  where.colSpan = colSpan;
  return where;
}

// Frames and loose controls at explicit cells.
struct Item {
  K kind;
  // The bare name. AddItem joins it with the index, so "framTab4" and 5 become "framTab4(5)", and
  // that full key is what a child must give as its parent.
  const char* name;
  int index;
  const char* caption;
  const char* parent;
  // Zero-based cell in the parent's own grid, then the extent. Entries may share a cell:
  // framRecipEng and framJetEng both take row 1, column 0 of page 3, and cmdShowEng and cmdHideEng
  // both take row 3, column 4. Code that shows one of such a pair has to hide the other.
  int row, col, rowSpan, colSpan;
  unsigned style;
};

// The form's containers, parents before children.
const Item kFrames[] = {
    // Description
    {K::kFrame, "framDescription", N, "Aircraft", "@0", 1, 0, 1, 3, 0},
    {K::kFrame, "Frame24", N, "Designed for:", "@0", 1, 3, 1, 3, 0},
    {K::kFrame, "framNavigation", N, "Navigation", "@0", 2, 3, 1, 3, 0},
    {K::kFrame, "framFSFSPerf", N, "Performance Specs", "@0", 2, 0, 1, 3, 0},
    {K::kFrame, "framF6Perf", N, "Performance Specs", "@0", 2, 0, 1, 3, 0},
    // General
    {K::kFrame, "Frame23", N, "Gear Type", "@1", 0, 0, 1, 2, 0},
    {K::kFrame, "Frame11", N, "Pilot's ViewPoint", "@1", 0, 2, 1, 2, 0},
    {K::kFrame, "Frame8", N, "Fuel Capacity", "@1", 1, 0, 1, 4, 0},
    {K::kFrame, "framFuelLoc", 0, "Fuel Tank Locations", "@1", 4, 0, 1, 2, 0},
    {K::kFrame, "framFuelLoc", 1, "Fuel Tank Locations", "@1", 4, 0, 1, 2, 0},
    {K::kFrame, "framGearLoc", N, "Gear Locations (Footprint)", "@1", 4, 2, 1, 2, 0},
    {K::kFrame, "framScrapeLoc", N, "Ground Scrape Points", "@1", 5, 0, 1, 4, 0},
    {K::kFrame, "Frame10", N, "Colours", "@1", 0, 4, 7, 2, 0},
    // Airframe
    {K::kFrame, "Frame21", N, "Main Wing Design", "@2", 0, 0, 1, 2, 0},
    {K::kFrame, "Frame6", N, "Stress", "@2", 0, 2, 1, 2, 0},
    {K::kFrame, "Frame4", N, "Weights", "@2", 0, 4, 1, 2, 0},
    {K::kFrame, "Frame3", N, "Drag Coefficients", "@2", 1, 0, 1, 2, 0},
    {K::kFrame, "Frame12", N, "Secondary Controls", "@2", 1, 2, 1, 4, 0},
    {K::kFrame, "framFixedSurf", N, "Fixed Surfaces", "@2", 3, 0, 1, 3, 0},
    {K::kFrame, "framPrimSurf", N, "Primary Control Surfaces", "@2", 3, 3, 1, 3, 0},
    // Engines
    {K::kFrame, "framRecipEng", N, "RECIPROCATING ENGINES", "@3", 1, 0, 4, 4, 0},
    {K::kFrame, "Frame26", N, "Power", "framRecipEng", 0, 0, 1, 1, 0},
    {K::kFrame, "Frame17", N, "EGT", "framRecipEng", 0, 1, 1, 1, 0},
    {K::kFrame, "Frame36", N, "Oil", "framRecipEng", 0, 2, 1, 1, 0},
    {K::kFrame, "Frame25", N, "Mixture", "framRecipEng", 1, 0, 1, 1, 0},
    {K::kFrame, "Frame13", N, "Propeller", "framRecipEng", 1, 1, 1, 1, 0},
    {K::kFrame, "framPropRPM", N, "RPM", "framRecipEng", 1, 2, 1, 1, 0},
    {K::kFrame, "framUnknownProp", N, "Unknown", "framRecipEng", 2, 0, 1, 3, 0},
    {K::kFrame, "framJetEng", N, "JET ENGINES", "@3", 1, 0, 4, 4, 0},
    {K::kFrame, "Frame15", N, "Turbine (N2)", "framJetEng", 0, 0, 1, 1, 0},
    {K::kFrame, "Frame16", N, "Fan (N1)", "framJetEng", 0, 1, 1, 1, 0},
    {K::kFrame, "Frame14", N, "Oil", "framJetEng", 0, 2, 1, 1, 0},
    {K::kFrame, "framUnknownJet", N, "Other (Unknown)", "framJetEng", 1, 0, 1, 3, 0},
    {K::kFrame, "framEngLoc", N, "Engine Locations", "@3", 1, 4, 1, 2, 0},
    {K::kFrame, "framEngStats", N, "", "@3", 2, 4, 1, 2, 0},
    // Miscellaneous
    {K::kFrame, "framTab4", 5, "", "@4", 0, 0, 1, 6, 0},
    {K::kFrame, "framTab4", 0, "Control Scalars", "@4", 3, 0, 1, 2, 0},
    {K::kFrame, "framTab4", 1, "Base Values", "@4", 3, 2, 1, 2, 0},
    {K::kFrame, "framTab4", 7, "Payload Factors", "@4", 3, 4, 1, 2, 0},
    {K::kFrame, "framTab4", 2, "Template Scalars", "@4", 4, 0, 1, 4, 0},
    {K::kFrame, "framTab4", 3, "Bounce Damping", "@4", 4, 4, 1, 2, 0},
    {K::kFrame, "framTab4", 4, "Other Locations/Offsets", "@4", 5, 0, 1, 4, 0},
    {K::kFrame, "framTab4", 6, "", "@4", 5, 4, 1, 2, 0},
    // Reference
    {K::kFrame, "framIdent", N, "Identification Codes", "@5", 0, 0, 2, 3, 0},
    {K::kFrame, "framFileNames", N, "File Names", "@5", 0, 3, 1, 3, 0},
    {K::kFrame, "framConfigOptions", N, "FS6 Config Options", "@5", 1, 3, 1, 3, 0},
    {K::kFrame, "framUnused", N, "Unused ?", "@5", 2, 0, 1, 6, 0},
};

constexpr unsigned kWrap = toolkit::kWordWrap;
// What a click on a lblTab4 label shows is decided by its index in kLinkLabels of main_window.cpp.
// A new link to a group needs an entry there as well as this style.
constexpr unsigned kLinkText = toolkit::kWordWrap | toolkit::kLink;

const char* const kLinkLocations =
    "To view/edit  Fuel Tank, Gear and Ground Scrape locations, click here or on the \"Show Locations\" button "
    "below";
const char* const kLinkSurfaces =
    "To view/edit  the Primary and Secondary Control Surface locations and associated stability factors, click here "
    "or on the \"Show\" button below";
// Two labels use this text, lblTab4(28) in framRecipEng and lblTab4(41) in framJetEng. Those
// frames share one place on the page, so each carries its own copy of the link, and both indices
// lead to kEngineUnknowns.
const char* const kLinkUnknowns =
    "To view/edit  engine parameters with (as yet) unknown usage, click here or on the \"Show Unknown\" button "
    "opposite";

// Buttons, check boxes, option buttons and free labels.
const Item kLoose[] = {
    // Start screen
    {K::kLabel, "lblHdgBg1", N, "Flightwright", "", 1, 0, 1, 1, toolkit::kHeading | toolkit::kShadow | toolkit::kCentred},
    {K::kLabel, "lblHdgFg1", N, "Flightwright", "", 1, 0, 1, 1, toolkit::kHeading | toolkit::kCentred},
    {K::kLabel, "lblTitle1", N,
     "A utility for viewing and editing the airframe and engine dynamics of all aircraft designed for MS Flight "
     "Simulator versions 5.0, 5.0a, 5.1 and 6.0 (FSFW95) and/or FSFS",
     "", 2, 0, 1, 1, kWrap | toolkit::kCentred | toolkit::kEmphasis},
    {K::kLabel, "lblTitle3", N,
     "This program is provided as is: you use it and the files it writes entirely at your own risk, and no liability "
     "is accepted for any loss or damage.",
     "", 3, 0, 1, 1, kWrap | toolkit::kCentred},
    {K::kLabel, "lblTitle12", N, "Tavo32 Version 1.1   28 June 1997.", "", 4, 0, 1, 1, toolkit::kCentred},
    {K::kCommandButton, "cmdAgree", N, "I agree !!", "", 5, 0, 1, 1, toolkit::kCentred | toolkit::kDefaultButton},
    // Description
    {K::kCheckBox, "chkLandMe", N, "Land Me:", "framNavigation", 0, 0, 1, 1, 0},
    {K::kCheckBox, "chkAutoPilot", N, "AutoPilot:", "framNavigation", 0, 1, 1, 1, 0},
    {K::kCheckBox, "chkSelNav", 0, "Nav1:", "framNavigation", 1, 0, 1, 1, 0},
    {K::kCheckBox, "chkSelNav", 1, "Nav2:", "framNavigation", 2, 0, 1, 1, 0},
    {K::kOptionButton, "optNav2", 0, "VOR/OBI", "framNavigation", 2, 1, 1, 1, 0},
    {K::kOptionButton, "optNav2", 1, "RMI/HSI", "framNavigation", 2, 2, 1, 1, 0},
    {K::kLabel, "lblPerfSpecNote", N, "(max 40 chars per line)", "framFSFSPerf", 8, 1, 1, 1, 0},
    {K::kCommandButton, "cmdPrint", N, "&Print", "@0", 9, 1, 1, 1, 0},
    // General
    {K::kOptionButton, "optGearType", 0, "Retractable", "Frame23", 0, 0, 1, 1, 0},
    {K::kOptionButton, "optGearType", 1, "Fixed", "Frame23", 1, 0, 1, 1, 0},
    {K::kCheckBox, "chkWheelSteer", N, "Steerable", "Frame23", 0, 1, 1, 1, 0},
    {K::kCheckBox, "chkWheelBrake", N, "Brakes", "Frame23", 1, 1, 1, 1, 0},
    {K::kLabel, "lblPilotLocNote", N, "(fr.CoG)", "Frame11", 0, 1, 1, 1, 0},
    {K::kLabel, "lblFDen", 0, "Fuel Density/Weight info not available for FSFS aircraft.", "Frame8", 4, 3, 1, 4, kWrap},
    {K::kLabel, "lblFuelLocNote", N, "Fuel Tank locations not available for FSFS aircraft.", "framFuelLoc(1)", 0, 0, 1,
     1, kWrap},
    {K::kLabel, "lblColNote", N, "(click here for notes)", "Frame10", 16, 0, 1, 2, toolkit::kLink},
    {K::kLabel, "lblTab4", 26, kLinkLocations, "@1", 2, 0, 1, 3, kLinkText},
    {K::kCommandButton, "cmdShowLocn", N, "Show &Locations", "@1", 2, 3, 1, 1, 0},
    {K::kCommandButton, "cmdHideLocn", N, "Hide &Locations", "@1", 2, 3, 1, 1, 0},
    // Airframe
    {K::kCheckBox, "chkWinglets", N, "Winglets", "Frame21", 2, 0, 1, 2, 0},
    {K::kCheckBox, "chkSpoilerFit", N, "Spoiler Fitted", "Frame12", 0, 0, 1, 2, 0},
    {K::kCheckBox, "chkFlapFit", N, "Flaps Fitted", "Frame12", 1, 0, 1, 2, 0},
    {K::kCheckBox, "chkCanard", N, "Canard Tail", "framFixedSurf", 4, 2, 1, 2, 0},
    {K::kLabel, "lblTab2", 52, "This design usesFSFS Template values", "framPrimSurf", 1, 1, 1, 3, toolkit::kCentred},
    {K::kLabel, "lblTab4", 29, kLinkSurfaces, "@2", 2, 0, 1, 4, kLinkText},
    {K::kCommandButton, "cmdShowSurfaces", N, "Show", "@2", 2, 4, 1, 1, 0},
    {K::kCommandButton, "cmdHideSurfaces", N, "Hide", "@2", 2, 4, 1, 1, 0},
    // Engines
    {K::kOptionButton, "optMixType", 1, "Auto/Man", "Frame25", 0, 0, 1, 1, 0},
    {K::kOptionButton, "optMixType", 0, "Manual", "Frame25", 1, 0, 1, 1, 0},
    {K::kOptionButton, "optPropType", 1, "Constant Speed", "Frame13", 1, 0, 1, 3, 0},
    {K::kOptionButton, "optPropType", 0, "Fixed Pitch", "Frame13", 2, 0, 1, 3, 0},
    {K::kCheckBox, "chkPropAuto", N, "Auto Pitch Option", "Frame13", 3, 0, 1, 3, 0},
    {K::kLabel, "lblTab4", 28, kLinkUnknowns, "framRecipEng", 3, 0, 1, 3, kLinkText},
    {K::kLabel, "lblTab4", 41, kLinkUnknowns, "framJetEng", 3, 0, 1, 3, kLinkText},
    {K::kCommandButton, "cmdShowEng", N, "Show", "@3", 3, 4, 1, 1, 0},
    {K::kCommandButton, "cmdHideEng", N, "Hide", "@3", 3, 4, 1, 1, 0},
    // Miscellaneous
    {K::kLabel, "lblMiscWarning", 0, "*** WARNING ***", "framTab4(5)", 0, 0, 1, 1, toolkit::kEmphasis | toolkit::kCentred},
    {K::kLabel, "lblMiscWarning", 1,
     "You should ONLY change the values on these tabs if you are prepared for a FlightSim freeze or erratic behaviour "
     "(particularly under AutoPilot) while experimenting for a better flight model.",
     "framTab4(5)", 1, 0, 1, 1, kWrap | toolkit::kCentred},
    {K::kLabel, "lblTab4", 0, "", "@4", 1, 0, 1, 6, kWrap | toolkit::kEmphasis},
    {K::kLabel, "lblTab4", 35, "Click here to edit Template Scalars", "@4", 2, 0, 1, 3, kLinkText},
    {K::kCommandButton, "cmdShowScal", N, "Show", "@4", 2, 3, 1, 1, 0},
    {K::kCommandButton, "cmdHideScal", N, "Hide", "@4", 2, 3, 1, 1, 0},
    {K::kLabel, "lblSecondaryNote", N,
     "Click below to view/edit Secondary Aerodynamics parameters.  These are usually calculated in the design "
     "front-end from the airframe configuration and primary aerodynamics scalars on this tab.",
     "framTab4(6)", 0, 0, 1, 1, kWrap},
    {K::kCommandButton, "cmdSecondary", N, "&Secondary Aerodynamics (1100)", "framTab4(6)", 1, 0, 1, 1, 0},
    // Reference
    {K::kLabel, "lblIDwarning", N,
     "These fields are used internally by FS.  They should not be changed unless you REALLY know what you are doing!",
     "framIdent", 7, 0, 1, 3, kWrap},
    {K::kLabel, "lblFileMsg", N, "", "framFileNames", 4, 0, 1, 3, kWrap},
    {K::kCheckBox, "chkOpt0319", N, "Option 0319:", "framConfigOptions", 0, 0, 1, 1, 0},
    {K::kCheckBox, "chkOpt0322", N, "Option 0322:", "framConfigOptions", 0, 1, 1, 1, 0},
    {K::kCheckBox, "chkOpt0331", N, "Option 0331:", "framConfigOptions", 0, 2, 1, 1, 0},
    {K::kCheckBox, "chkOpt0333", 0, "Option 0333a:", "framConfigOptions", 1, 0, 1, 1, 0},
    {K::kCheckBox, "chkOpt0333", 1, "Option 0333b:", "framConfigOptions", 1, 1, 1, 1, 0},
    {K::kLabel, "lblConfigNote", N, "These options have unknown usage within FS6 at the time of this release.",
     "framConfigOptions", 2, 0, 1, 3, kWrap},
    {K::kLabel, "lblTab4", 16,
     "These items appear to be either superceded or reserved for future use as a third set of fuel tanks.",
     "framUnused", 0, 4, 1, 1, kWrap},
    {K::kLabel, "Label1", 1, "FlightSimulator (FS) and FlightShop (FSFS) are trademarks of their respective owners.",
     "@5", 3, 0, 1, 6, toolkit::kCentred},
};

// A row of label, control and unit, starting at column `col` of the parent grid.
struct Field {
  // Written as Place expects it: a page such as "@0", or a frame key that includes the index, such
  // as "framTab4(7)".
  const char* parent;
  // The cell of the caption label. The control stands one column further right even when there is
  // no label: txtFuelTWeight is listed at column 3 and its box lands in column 4.
  int row, col;
  const char* label;  // nullptr: no caption label
  K kind;
  // The keys of the caption and unit labels are derived from this name and the index. Renaming a
  // field renames its default labels, and an entry under the old name in kNamedCaptions or
  // kNamedUnits stops matching.
  const char* name;
  int index;
  // An empty string differs from nullptr: it still creates the label, without text. txtThrustTotal
  // and txtPowerLoad do so, which gives lblTPower and lblPLoad a place where a unit can be set at
  // run time.
  const char* unit;  // nullptr: no unit label
  unsigned style;
  // The unit label moves right with the span, and the next field of the row has to start beyond
  // it. "File Name:" at column 0 with span 3 covers columns 1 to 3 with its box, so "File Size:"
  // starts at column 4.
  int span;  // columns the control spans
};

// A mark of this file, not a toolkit style: Add removes it from the flags and calls SetLocked
// instead. No toolkit style may use bit 31, or that style would be dropped here and the box locked
// in its place.
constexpr unsigned kRO = 1u << 31;  // read-only box (Locked)
constexpr unsigned kML = toolkit::kMultiLine;

// A frame may hold both fields from here and a matrix, and nothing checks for overlap. The matrix
// of Frame8 fills rows 0 to 2, so "Total Fuel" starts on row 3; framTab4(3) likewise has its
// matrix on rows 0 to 2 and "1169:" on row 3.
const Field kFields[] = {
    // Description
    {"@0", 0, 0, "File Name:", K::kTextBox, "txtFileName", N, nullptr, kRO, 3},
    {"@0", 0, 4, "File Size:", K::kTextBox, "txtFileLen", N, nullptr, kRO, 1},
    {"framDescription", 0, 0, "Name:", K::kTextBox, "txtCraftName", N, nullptr, 0, 1},
    {"framDescription", 1, 0, "Description:", K::kTextBox, "txtDescription", N, nullptr, kML, 1},
    {"Frame24", 0, 0, "FS Version:", K::kTextBox, "txtSimVer", N, nullptr, kRO, 1},
    {"Frame24", 1, 0, "Simulator:", K::kTextBox, "txtSimName", N, nullptr, kRO, 1},
    {"Frame24", 2, 0, "Flight Model:", K::kTextBox, "txtFlightModel", N, nullptr, kRO, 1},
    {"Frame24", 3, 0, "Engine Type:", K::kTextBox, "txtEngModel", N, nullptr, kRO, 1},
    {"framF6Perf", 0, 0, "Specification:", K::kTextBox, "txtF6PerfSpec", N, nullptr, kML, 1},
    // General
    {"Frame11", 1, 0, "R(+)/L(-):", K::kTextBox, "txtPilotLoc", 0, "(in)", 0, 1},
    {"Frame11", 2, 0, "Up(+)/Dn:", K::kTextBox, "txtPilotLoc", 1, "(in)", 0, 1},
    {"Frame11", 3, 0, "Fore(+)/Aft:", K::kTextBox, "txtPilotLoc", 2, "(in)", 0, 1},
    {"Frame8", 3, 0, "Total Fuel", K::kTextBox, "txtFuelTGals", N, "(US gals)", kRO, 1},
    {"Frame8", 3, 3, nullptr, K::kTextBox, "txtFuelTWeight", N, "(lbs)", kRO, 1},
    {"Frame8", 4, 0, "Fuel Density:", K::kTextBox, "txtFuelDen", N, "(lbs/gal)", 0, 1},
    // Airframe
    {"Frame21", 0, 0, "Dihedral", K::kTextBox, "txtDihedral", N, "deg.", 0, 1},
    {"Frame21", 1, 0, "AspectRatio", K::kTextBox, "txtWingAspect", N, nullptr, 0, 1},
    {"Frame21", 3, 0, "Sweep ?", K::kTextBox, "txtWingSweep", N, nullptr, 0, 1},
    {"Frame21", 4, 0, "Other", K::kTextBox, "txtWingOther", N, "in.", 0, 1},
    {"Frame6", 0, 0, "Mmo:", K::kTextBox, "txtMMO", N, "mach", 0, 1},
    {"Frame6", 1, 0, "Crash VS:", K::kTextBox, "txtCrashResist", N, "fpm", 0, 1},
    {"Frame6", 2, 0, "Max AoA:", K::kTextBox, "txtWingLoad", N, "deg.", 0, 1},
    {"Frame6", 3, 0, "Vmo:", K::kTextBox, "txtOSpeed", N, "kIAS", 0, 1},
    {"Frame4", 0, 0, "MGTOW:", K::kTextBox, "txtMGTOW", N, "lbs", 0, 1},
    {"Frame4", 1, 0, "MGLW:", K::kTextBox, "txtMGLW", N, "lbs", 0, 1},
    {"Frame4", 2, 0, "ZFW:", K::kTextBox, "txtZFW", N, "lbs", 0, 1},
    {"Frame3", 0, 0, "ZeroLift:", K::kTextBox, "txtCdZeroLift", N, nullptr, 0, 1},
    {"Frame3", 1, 0, "Induced:", K::kTextBox, "txtCdInduced", N, nullptr, 0, 1},
    {"Frame3", 2, 0, "Flaps:", K::kTextBox, "txtCdFlaps", N, nullptr, 0, 1},
    {"Frame3", 3, 0, "Gear:", K::kTextBox, "txtCdGear", N, nullptr, 0, 1},
    {"Frame3", 4, 0, "Spoiler:", K::kTextBox, "txtCdSpoiler", N, nullptr, 0, 1},
    {"Frame12", 2, 0, "Flap Notches", K::kTextBox, "txtFlapNotches", N, nullptr, 0, 1},
    {"Frame12", 3, 0, "Flap Moment:", K::kTextBox, "txtMomFlap", N, nullptr, 0, 1},
    {"Frame12", 0, 3, "Stall Clean:", K::kTextBox, "txtStallClean", N, "kIAS", 0, 1},
    {"Frame12", 1, 3, "Stall Dirty:", K::kTextBox, "txtStallDirty", N, "kIAS", 0, 1},
    {"Frame12", 2, 3, "Gear Moment:", K::kTextBox, "txtMomGear", N, nullptr, 0, 1},
    // Engines
    {"@3", 0, 0, "Number of Engines:", K::kTextBox, "txtNumEngines", N, nullptr, 0, 1},
    {"Frame26", 0, 0, "Shaft HP:", K::kTextBox, "txtShaftHP", N, nullptr, 0, 1},
    {"Frame26", 1, 0, "High RPM:", K::kTextBox, "txtHighRPM", N, nullptr, 0, 1},
    {"Frame17", 0, 0, "EGT Scalar:", K::kTextBox, "txtEGTscalar", N, nullptr, 0, 1},
    {"Frame36", 0, 0, "Pressure Scalar:", K::kTextBox, "txtROPressScal", N, nullptr, 0, 1},
    {"Frame36", 1, 0, "Temp Scalar:", K::kTextBox, "txtROTempScal", N, nullptr, 0, 1},
    {"Frame13", 0, 0, "Diameter:", K::kTextBox, "txtPropDiam", N, "in.", 0, 1},
    {"framPropRPM", 0, 0, "RPM scalar (min):", K::kTextBox, "txtRs0500_28", N, nullptr, 0, 1},
    {"framPropRPM", 1, 0, "RPM scalar (max):", K::kTextBox, "txtRs0500_29", N, nullptr, 0, 1},
    {"framUnknownProp", 0, 0, "0500(03):", K::kTextBox, "txtRs0500_3", 0, nullptr, 0, 1},
    {"framUnknownProp", 1, 0, "0500(04):", K::kTextBox, "txtRs0500_3", 1, nullptr, 0, 1},
    {"framUnknownProp", 2, 0, "0500(05):", K::kTextBox, "txtRs0500_3", 2, nullptr, 0, 1},
    {"framUnknownProp", 3, 0, "0500(06):", K::kTextBox, "txtRs0500_3", 3, nullptr, 0, 1},
    {"framUnknownProp", 4, 0, "0500(07):", K::kTextBox, "txtRs0500_3", 4, nullptr, 0, 1},
    {"framUnknownProp", 0, 2, "(09):", K::kTextBox, "txtRs0500_9", 0, nullptr, 0, 1},
    {"framUnknownProp", 1, 2, "(10):", K::kTextBox, "txtRs0500_9", 1, nullptr, 0, 1},
    {"framUnknownProp", 2, 2, "(11):", K::kTextBox, "txtRs0500_9", 2, nullptr, 0, 1},
    {"framUnknownProp", 3, 2, "(12):", K::kTextBox, "txtRs0500_9", 3, nullptr, 0, 1},
    {"framUnknownProp", 4, 2, "(13):", K::kTextBox, "txtRs0500_9", 4, nullptr, 0, 1},
    {"framUnknownProp", 5, 2, "(14):", K::kTextBox, "txtRs0500_9", 5, nullptr, 0, 1},
    {"framUnknownProp", 6, 2, "(15):", K::kTextBox, "txtRs0500_9", 6, nullptr, 0, 1},
    {"framUnknownProp", 0, 4, "(17):", K::kTextBox, "txtRs0500_17", N, nullptr, 0, 1},
    {"framUnknownProp", 0, 6, "(20):", K::kTextBox, "txtRs0500_21", 0, nullptr, 0, 1},
    {"framUnknownProp", 1, 6, "(21):", K::kTextBox, "txtRs0500_21", 1, nullptr, 0, 1},
    {"framUnknownProp", 2, 6, "(22):", K::kTextBox, "txtRs0500_21", 2, nullptr, 0, 1},
    {"framUnknownProp", 3, 6, "(23):", K::kTextBox, "txtRs0500_21", 3, nullptr, 0, 1},
    {"framUnknownProp", 4, 6, "(24):", K::kTextBox, "txtRs0500_21", 4, nullptr, 0, 1},
    {"framUnknownProp", 5, 6, "(25):", K::kTextBox, "txtRs0500_21", 5, nullptr, 0, 1},
    {"framUnknownProp", 6, 6, "(26):", K::kTextBox, "txtRs0500_21", 6, nullptr, 0, 1},
    {"Frame15", 0, 0, "Fuel Consumpt Scalar:", K::kTextBox, "txtN1SpecFC", N, nullptr, 0, 1},
    {"Frame15", 1, 0, "Base Consumption:", K::kTextBox, "txtN2fuel", N, nullptr, 0, 1},
    {"Frame15", 2, 0, "Flameout Altitude:", K::kTextBox, "txtN2flameout", N, "ft", 0, 1},
    {"Frame15", 3, 0, "Spool Time:", K::kTextBox, "txtN2spool", N, nullptr, 0, 1},
    {"Frame15", 4, 0, "Warmup Time:", K::kTextBox, "txtN2warmup", N, nullptr, 0, 1},
    {"Frame16", 0, 0, "Thrust:", K::kTextBox, "txtN1thrustMax", N, "lbs", 0, 1},
    {"Frame16", 1, 0, "Reverse Thrust:", K::kTextBox, "txtRevThrust", N, "%", 0, 1},
    {"Frame16", 2, 0, "Spool Time:", K::kTextBox, "txtN1spool", N, nullptr, 0, 1},
    {"Frame16", 3, 0, "Temp/Thrust:", K::kTextBox, "txtN1TempScalar", N, nullptr, 0, 1},
    {"Frame14", 0, 0, "Oil Press Scalar:", K::kTextBox, "txtOilPressScal", N, nullptr, 0, 1},
    {"Frame14", 1, 0, "Press Gauge Scalar:", K::kTextBox, "txtOilPGaugeScale", N, nullptr, 0, 1},
    {"Frame14", 2, 0, "Oil Temp Scalar:", K::kTextBox, "txtOilPressLimit1", N, nullptr, 0, 1},
    {"Frame14", 3, 0, "Oil Temp Scalar 2:", K::kTextBox, "txtOilPressLimit2", N, nullptr, 0, 1},
    {"Frame14", 4, 0, "Temp Gauge Scalar:", K::kTextBox, "txtOilTempUnit", N, nullptr, 0, 1},
    {"framUnknownJet", 0, 0, "0600(04):", K::kTextBox, "txt0600d", N, nullptr, 0, 1},
    {"framUnknownJet", 1, 0, "0600(09):", K::kTextBox, "txt0600i", N, nullptr, 0, 1},
    {"framUnknownJet", 2, 0, "0600(11):", K::kTextBox, "txt0600k", N, nullptr, 0, 1},
    {"framUnknownJet", 0, 2, "0600(13):", K::kTextBox, "txt0600m", 0, nullptr, 0, 1},
    {"framUnknownJet", 1, 2, "0600(14):", K::kTextBox, "txt0600m", 1, nullptr, 0, 1},
    {"framUnknownJet", 2, 2, "0600(15):", K::kTextBox, "txt0600m", 2, nullptr, 0, 1},
    {"framUnknownJet", 0, 4, "(16):", K::kTextBox, "txt0600m", 3, nullptr, 0, 1},
    {"framUnknownJet", 1, 4, "(17):", K::kTextBox, "txt0600m", 4, nullptr, 0, 1},
    {"framUnknownJet", 2, 4, "(18):", K::kTextBox, "txt0600m", 5, nullptr, 0, 1},
    {"framEngStats", 0, 0, "Total Thrust:", K::kTextBox, "txtThrustTotal", N, "", 0, 1},
    {"framEngStats", 1, 0, "Power Loading:", K::kTextBox, "txtPowerLoad", N, "", 0, 1},
    // Miscellaneous
    {"framTab4(1)", 0, 0, "Drag Factor:", K::kTextBox, "txtDragScalar", N, nullptr, 0, 1},
    {"framTab4(1)", 1, 0, "IAS Base:", K::kTextBox, "txt1000d", N, nullptr, 0, 1},
    {"framTab4(1)", 2, 0, "Wing Angle:", K::kTextBox, "txt1000f", N, "deg.", 0, 1},
    {"framTab4(1)", 3, 0, "CDi/Aspect:", K::kTextBox, "txt1000g", N, nullptr, 0, 1},
    {"framTab4(3)", 3, 0, "1169:", K::kTextBox, "txt1100", 69, nullptr, 0, 1},
    {"framTab4(7)", 0, 0, "Payload Moment:", K::kTextBox, "txtMPayload", N, nullptr, 0, 1},
    {"framTab4(7)", 1, 0, "Fuselage Angle:", K::kTextBox, "txtSPayload", N, "deg.", 0, 1},
    // Reference
    {"framIdent", 0, 0, "Registration:", K::kTextBox, "txtRegNum", N, nullptr, 0, 1},
    {"framIdent", 1, 0, "Panel Code:", K::kTextBox, "txtPnlCode", N, nullptr, kRO, 1},
    {"framIdent", 2, 0, "Complex ModID:", K::kTextBox, "txtComplexID", 5, nullptr, 0, 1},
    {"framIdent", 3, 0, "Simple ModID:", K::kTextBox, "txtSimpleID", 5, nullptr, 0, 1},
    {"framIdent", 4, 0, "Crash ModID:", K::kTextBox, "txtCrashID", 5, nullptr, 0, 1},
    {"framIdent", 5, 0, "Dynamics ModID:", K::kTextBox, "txtDynModID", N, nullptr, 0, 1},
    {"framIdent", 6, 0, "PerfSpecs ModID:", K::kTextBox, "txtPerfModID", N, nullptr, 0, 1},
    {"framFileNames", 0, 0, "Air File Name:", K::kTextBox, "txtAIRfileName", N, nullptr, kRO, 1},
    {"framFileNames", 1, 0, "Complex Model:", K::kTextBox, "txtComplexID", 6, nullptr, 0, 1},
    {"framFileNames", 2, 0, "Simple Model:", K::kTextBox, "txtSimpleID", 6, nullptr, 0, 1},
    {"framFileNames", 3, 0, "Crash Model:", K::kTextBox, "txtCrashID", 6, nullptr, 0, 1},
    {"framUnused", 0, 0, "Rec0302 - Fuel:", K::kTextBox, "txtTankCap", 4, nullptr, 0, 1},
    {"framUnused", 0, 2, nullptr, K::kTextBox, "txtTankCap", 5, nullptr, 0, 1},
};

// A matrix frame: column heads on the first row, then one row per entry with its
// row label, one control per column and an optional unit.
struct Cell {
  // An empty cell is written {} and keeps later boxes under their heads. In the "Moment:" row of
  // framFixedSurf it leaves "Main Wing" blank, so txtStabMOI stands under "HorizTail". Cells
  // missing at the end of a row need no such entry.
  const char* name = nullptr;  // nullptr: empty cell
  // With the default, {"txtStabArea"} is a single box, while {"txtTankCap", 2} is element 2 of an
  // array.
  int index = N;
  unsigned style = 0;
};
struct MatrixRow {
  // With nullptr the row's boxes go onto the row above. The first row of a matrix must therefore
  // have a label, or its boxes would land on the column heads.
  const char* label;
  // A name given here must also stand in kNamedCaptions under the row's field. That table is how
  // CaptionLabelKey gets from the field back to the label; the matrix itself is not searched.
  const char* labelName;  // nullptr: lbl<frame>Row(r)
  std::vector<Cell> cells;
  const char* unit;
};
struct Matrix {
  // The full key with its index. It is the parent of everything in the matrix and also the source
  // of the names of its labels.
  const char* frame;
  // Grid row of the column heads; the entries start one row below. With 0, the first entry is on
  // grid row 1.
  int firstRow;
  std::vector<const char*> heads;
  std::vector<MatrixRow> rows;
};

// Rows R/L, Up/Dn, Fore/Aft of location columns, each column an array 0..2.
std::vector<MatrixRow> LocationRows(std::vector<const char*> columns, std::array<const char*, 3> labels,
                                    const char* unit) {
  std::vector<MatrixRow> rows;
  // r is both the matrix row and the array index. For "txtEng2Loc" this gives txtEng2Loc(0) for
  // sideways, (1) for height and (2) for fore and aft, the same order as txtPilotLoc. Code that
  // fills or reads these arrays depends on it.
  for (int r = 0; r < 3; ++r) {
    std::vector<Cell> cells;
    for (auto* column : columns) cells.push_back({column, r});
    // Only the pointers are stored, for the labels as for the column names. They must outlive the
    // static table in Matrices, which string literals do.
    rows.push_back({labels[static_cast<std::size_t>(r)], nullptr, cells, unit});
  }
  return rows;
}

// Built on the first call and kept, so the returned reference stays valid. The rows cannot be
// constexpr tables like kFields because they hold vectors of varying length.
const std::vector<Matrix>& Matrices() {
  // Comes before the matrices because their initialiser reads it.
  static const std::array<const char*, 3> kRlUpFore = {"R/L:", "Up/Dn:", "Fore/Aft:"};
  static const std::vector<Matrix> matrices = {
      {"Frame8",
       0,
       {"Main", "Aux"},
       {{"Left:", nullptr, {{"txtTankCap", 0}, {"txtTankCap", 2}}, "(gals)"},
        {"Right:", nullptr, {{"txtTankCap", 1}, {"txtTankCap", 3}}, "(gals)"}}},
      {"framFuelLoc(0)", 0, {"Main", "Aux"}, LocationRows({"txtFuelMainLoc", "txtFuelAuxLoc"}, kRlUpFore, "(in)")},
      {"framGearLoc",
       0,
       {"Tricycle (Centre)", "Main (Right)"},
       LocationRows({"txtCGear", "txtRGear"}, kRlUpFore, "(in)")},
      {"framScrapeLoc",
       0,
       {"Front", "R.Side", "Rear"},
       LocationRows({"txtNoseScrape", "txtWingScrape", "txtTailScrape"},
                    {"Right(+)/Left(-) of CoG:", "Above(+)/Below CoG:", "Fore(+)/Aft of CoG:"}, "(in)")},
      {"framFixedSurf",
       0,
       {"Main Wing", "HorizTail", "VertTail"},
       {{"Area:", nullptr, {{"txtWingArea", N, kRO}, {"txtStabArea"}, {"txtTailArea"}}, "sq.ft."},
        {"Location:", nullptr, {{"txtWingLocn"}, {"txtStabLocn"}, {"txtTailLocn"}}, "in. F/A CoG"},
        {"Span:", nullptr, {{"txtWingSpan"}, {"txtStabSpan"}}, "in."},
        {"M.Chord:", nullptr, {{"txtWingMChord", N, kRO}}, "in."},
        {"Moment:", nullptr, {{}, {"txtStabMOI"}, {"txtTailMOI"}}, nullptr}}},
      {"framPrimSurf",
       0,
       {"Ailerons && Roll  ", "Elevator && Pitch  ", "Rudder && Yaw  "},
       {{"MOI:", nullptr, {{"txtRollMOI"}, {"txtPitchMOI"}, {"txtYawMOI"}}, nullptr},
        {"Scalar:", nullptr, {{"txtIMroll"}, {"txtIMpitch"}, {"txtIMyaw"}}, nullptr},
        {"Aileron Lift:", "lblTab2(54)", {{"txtAileronLift"}}, nullptr},
        {"Damping:", "lblTab2(45)", {{"txtRollDamper"}}, nullptr},
        {nullptr, nullptr, {{"txtFSRollStab"}, {"txtFSPitchStab"}, {"txtFSYawStab"}}, nullptr}}},
      {"framEngLoc",
       0,
       {"Eng1", "Eng2", "Eng3", "Eng4"},
       LocationRows({"txtEng1Loc", "txtEng2Loc", "txtEng3Loc", "txtEng4Loc"}, kRlUpFore, "in.")},
      {"framTab4(0)",
       0,
       {"Min", "Max"},
       {{"Ctrl1:", nullptr, {{"txtCtrlEffect", 0}, {"txtCtrlEffect", 1}}, "%"},
        {"Ctrl2:", nullptr, {{"txtCtrlEffect", 2}, {"txtCtrlEffect", 3}}, "%"},
        {"Ctrl3:", nullptr, {{"txtCtrlEffect", 4}, {"txtCtrlEffect", 5}}, "%"}}},
      {"framTab4(2)",
       0,
       {"1015 (Drag)", "1018 (AutoP)", "1026 (Weight)", "1056 (RPY1)", "1059 (RPY2)"},
       {{"Scalar:", nullptr, {{"txt1000b", 0}, {"txt1000c", 0}, {"txt1000e", 0}, {"txt1000h", 0}, {"txt1000i"}}, nullptr},
        {"Coeff 1:",
         nullptr,
         {{"txt1000b", 1}, {"txt1000c", 1}, {"txt1000e", 1}, {"txt1000h", 1}, {"txt1000j", 0}},
         nullptr},
        {"Coeff 2:",
         nullptr,
         {{"txt1000b", 2}, {"txt1000c", 2}, {"txt1000e", 2}, {"txt1000h", 2}, {"txt1000j", 1}},
         nullptr}}},
      {"framTab4(3)",
       0,
       {"Min", "Max"},
       {{"Centre Gear:", nullptr, {{"txtMGImpact", 1}, {"txtMGImpact", 0}}, nullptr},
        {"Main Gear:", nullptr, {{"txtCGImpact", 1}, {"txtCGImpact", 0}}, nullptr}}},
      {"framTab4(4)",
       0,
       {"CoG from Rotation", "1158 (Spoil?)"},
       LocationRows({"txt1000a", "txtOtherLoc"}, kRlUpFore, nullptr)},
  };
  return matrices;
}

// Caption and unit labels that the design names; every other one follows the
// lbl<Stem> / lbl<Stem>Unit convention.
struct NamedLabel {
  std::string_view field;
  std::string_view label;
};
// The field is compared with its index included, so txtComplexID(5) and txtComplexID(6) find
// different labels. The last two rows must agree with the label names in the framPrimSurf matrix.
// Raise the array size with each row added, or the initialiser does not compile.
constexpr std::array<NamedLabel, 9> kNamedCaptions = {{
    {"txtFuelDen", "lblFDen(1)"},
    {"txtComplexID(6)", "lblMod(0)"},
    {"txtSimpleID(6)", "lblMod(1)"},
    {"txtCrashID(6)", "lblMod(2)"},
    {"txtComplexID(5)", "lblMod(3)"},
    {"txtSimpleID(5)", "lblMod(4)"},
    {"txtCrashID(5)", "lblMod(5)"},
    {"txtAileronLift", "lblTab2(54)"},
    {"txtRollDamper", "lblTab2(45)"},
}};
// The lblFDen array is spread over several places: (0) is a note in kLoose, (1) the caption of
// txtFuelDen, and (2) and (3) are units here. A new element needs an index that none of them uses.
constexpr std::array<NamedLabel, 4> kNamedUnits = {{
    {"txtFuelDen", "lblFDen(3)"},
    {"txtFuelTWeight", "lblFDen(2)"},
    {"txtThrustTotal", "lblTPower"},
    {"txtPowerLoad", "lblPLoad"},
}};

// Drops the leading lower-case letters: "txtWingSpan" gives "WingSpan" and "framTab4" gives
// "Tab4". A digit ends the prefix too, so "txt1000d" gives "1000d". "Frame8" starts with a capital
// and stays whole, and a name entirely in lower case gives an empty stem.
std::string StemOf(std::string_view name) {
  // The loop below casts to unsigned char because std::islower is undefined for a negative char
  // other than EOF.
  std::size_t start = 0;
  while (start < name.size() && std::islower(static_cast<unsigned char>(name[start]))) ++start;
  return std::string(name.substr(start));
}

// The `auto` parameter makes this a template, so one function serves both tables although their
// arrays differ in size. The first matching row wins.
std::string Lookup(const auto& table, std::string_view key) {
  for (const auto& entry : table) {
    if (entry.field == key) return std::string(entry.label);
  }
  // Empty stands for "no entry", and the callers then use the default key. A row with an empty
  // label would thus count as missing and could not be used to say that a field has no label.
  return {};
}

// The index carries over from the field to its label: "txtPilotLoc(2)" is split into "txtPilotLoc"
// and 2, and comes back as "lblPilotLoc(2)".
std::string DefaultCaptionKey(std::string_view controlKey) {
  auto [name, index] = toolkit::SplitControlKey(controlKey);
  return toolkit::ControlKey("lbl" + StemOf(name), index);
}

// "Unit" is added to the name before the index is put back, so "txtPilotLoc(2)" gives
// "lblPilotLocUnit(2)". Appending it to a finished caption key would put the word after the
// bracket, which is not the form of a key.
std::string DefaultUnitKey(std::string_view controlKey) {
  auto [name, index] = toolkit::SplitControlKey(controlKey);
  return toolkit::ControlKey("lbl" + StemOf(name) + "Unit", index);
}

// AddField uses this to name the label it creates and CaptionLabelKey uses it to find that label
// again, so a change to the naming rule reaches both sides together.
std::string CaptionKeyFor(std::string_view controlKey) {
  auto named = Lookup(kNamedCaptions, controlKey);
  return named.empty() ? DefaultCaptionKey(controlKey) : named;
}

// The same pairing for units, between AddField and UnitLabelKey. "txtFuelTWeight" gives
// "lblFDen(2)" from the table, and "txtMGTOW" gives "lblMGTOWUnit" by the rule.
std::string UnitKeyFor(std::string_view controlKey) {
  auto named = Lookup(kNamedUnits, controlKey);
  return named.empty() ? DefaultUnitKey(controlKey) : named;
}

// Turns the table rows into controls on one form. Items, fields and matrices all end in Add, so
// the handling of keys, captions and the read-only mark exists once. It holds only a reference,
// and the form must outlive it.
class Builder {
 public:
  explicit Builder(Form& form) : form_(form) {}

  // Returns the control that the form has just made, so a caller can go on setting it up, as
  // BuildMainWindowForm does with SetList and SetMaxLength.
  Control& Add(K kind, const std::string& key, const char* caption, Placement where, unsigned styleFlags) {
    auto [name, index] = toolkit::SplitControlKey(key);
    auto& control = form_.Add(kind, name, index, caption ? caption : "", std::move(where), styleFlags & ~kRO);
    // Tests the original flags, since the mark was masked out of what the form received.
    if (styleFlags & kRO) control.SetLocked(true);
    return control;
  }

  void AddItem(const Item& item) {
    Add(item.kind, toolkit::ControlKey(item.name, item.index), item.caption,
        Place(item.parent, item.row, item.col, item.rowSpan, item.colSpan), item.style);
  }

  // Places up to three controls from left to right. txtPilotLoc(0) at row 1, column 0 of Frame11
  // gives the caption in column 0, the box in column 1 and "(in)" in column 2, all on row 1.
  void AddField(const Field& field) {
    const auto key = toolkit::ControlKey(field.name, field.index);
    int col = field.col;
    if (field.label) Add(K::kLabel, CaptionKeyFor(key), field.label, Place(field.parent, field.row, col), 0);
    ++col;
    // A multi-line box takes three grid rows, so txtDescription on row 1 covers rows 1 to 3. A
    // field added below it has to start at row 4 or later.
    const unsigned rows = (field.style & kML) ? 3 : 1;
    Add(field.kind, key, "", Place(field.parent, field.row, col, static_cast<int>(rows), field.span), field.style);
    // Skips all columns the control covers. For txtFuelDen col goes from 0 to 1 to 2, where the
    // unit stands, which leaves column 3 of that row free for the note lblFDen(0).
    col += field.span;
    if (field.unit) Add(K::kLabel, UnitKeyFor(key), field.unit, Place(field.parent, field.row, col), 0);
  }

  // Lays out the heads first, then for each entry its row label, boxes and unit. The labels are
  // named after the frame and not after the fields, so SetFieldVisible on a matrix box leaves them
  // alone, except where kNamedCaptions or CaptionLabelKey names one.
  void AddMatrix(const Matrix& matrix) {
    auto [frameName, frameIndex] = toolkit::SplitControlKey(matrix.frame);
    // The frame's index becomes part of the name: framTab4(0) gives "lblTab40" and framTab4(2)
    // gives "lblTab42". Without it the four framTab4 matrices would all ask for the same keys,
    // such as "lblTab4Col(0)".
    const std::string base = "lbl" + StemOf(frameName) + (frameIndex == N ? "" : std::to_string(frameIndex));
    // Column 0 belongs to the row labels, so head c stands in column c + 1, the same shift as for
    // cell c below.
    for (std::size_t c = 0; c < matrix.heads.size(); ++c) {
      Add(K::kLabel, toolkit::ControlKey(base + "Col", static_cast<int>(c)), matrix.heads[c],
          Place(matrix.frame, matrix.firstRow, static_cast<int>(c) + 1), toolkit::kEmphasis | toolkit::kCentred);
    }
    std::size_t widest = matrix.heads.size();
    // Units share one column to the right of the longest row. In framFixedSurf the widest count is
    // 3, so they stand in column 4 even for "M.Chord:", which has a single box; chkCanard uses the
    // free columns 2 and 3 of that row.
    for (const auto& row : matrix.rows) widest = std::max(widest, row.cells.size());
    for (std::size_t r = 0; r < matrix.rows.size(); ++r) {
      const auto& row = matrix.rows[r];
      // In framPrimSurf, "Damping:" has r = 3 and goes on grid row 4. The unlabelled entry after
      // it has r = 4, so its own row would be 5, and it is moved back to 4. txtFSRollStab then
      // lies in the same cell as txtRollDamper, and only one of them should be visible.
      const int gridRow = matrix.firstRow + 1 + static_cast<int>(r);
      // A row without label shares the cells of the row above (alternative boxes).
      const int placeRow = row.label ? gridRow : gridRow - 1;
      if (row.label) {
        // Numbered by r, not by the grid row, so two entries sharing a grid row could never ask
        // for the same key. A row with a given name leaves its number unused.
        const std::string labelKey =
            row.labelName ? row.labelName : toolkit::ControlKey(base + "Row", static_cast<int>(r));
        Add(K::kLabel, labelKey, row.label, Place(matrix.frame, placeRow, 0), 0);
      }
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const auto& cell = row.cells[c];
        // Skips only the box. The column comes from c, so the cells after a gap keep their place
        // under their heads.
        if (!cell.name) continue;
        Add(K::kTextBox, toolkit::ControlKey(cell.name, cell.index), "",
            Place(matrix.frame, placeRow, static_cast<int>(c) + 1), cell.style);
      }
      // Rows without a unit leave a gap in the numbering: framFixedSurf has lblFixedSurfUnit(0) to
      // (3) and none for "Moment:".
      if (row.unit) {
        Add(K::kLabel, toolkit::ControlKey(base + "Unit", static_cast<int>(r)), row.unit,
            Place(matrix.frame, placeRow, static_cast<int>(widest) + 1), 0);
      }
    }
  }

 private:
  Form& form_;
};

// The tab number is part of the button's name and not an array index, as in "cmdOpen3".
// RegisterHandlers in main_window.cpp puts together the same names, so a change here has to be
// made there too.
void AddTabButtons(Builder& build, int tab) {
  const auto n = std::to_string(tab);
  const std::string page = "@" + n;
  // Below the page contents: the tallest frame, Frame10, starts at row 0 with a span of 7 and ends
  // at row 6. New frames have to stay above row 9.
  constexpr int kButtonRow = 9;
  // Page 0 has the file name in txtFileName instead, and cmdPrint occupies column 1 of this row
  // there, where the title box would lie.
  if (tab > 0) {
    // The index equals the tab, so the array runs from 1 to 5 and txtFileTitle(0) does not exist.
    // A loop that fills the titles has to start at 1.
    build.Add(K::kTextBox, toolkit::ControlKey("txtFileTitle", tab), "", Place(page.c_str(), kButtonRow, 0, 1, 2),
              kRO | toolkit::kCentred | toolkit::kGreyBack);
  }
  // The four buttons take columns 2 to 5, the rest of the page's six columns beside the two of the
  // title box.
  build.Add(K::kCommandButton, "cmdOpen" + n, "&Open .AIR", Place(page.c_str(), kButtonRow, 2), 0);
  build.Add(K::kCommandButton, "cmdSave" + n, "&Save", Place(page.c_str(), kButtonRow, 3), 0);
  build.Add(K::kCommandButton, "cmdHelp" + n, "&Help", Place(page.c_str(), kButtonRow, 4), 0);
  build.Add(K::kCommandButton, "cmdExit" + n, "E&XIT", Place(page.c_str(), kButtonRow, 5), 0);
}

}  // namespace

// The caller owns the result. The builder's reference to the form is used only in here, and the
// form itself does not move when the unique_ptr is returned.
std::unique_ptr<Form> BuildMainWindowForm() {
  auto form = std::make_unique<Form>("frmKorvel", kMainWindowCaption);
  Builder build(*form);

  // Made before the frames, which name it as their parent. It spans rows 0 to 6 of the form, and
  // the start screen lies on rows 1 to 5, so MainWindow::Load has to hide it for that screen to be
  // seen.
  auto& tabs = build.Add(K::kTabControl, "SSTab1", "", Place("", 0, 0, 7, 1), 0);
  // One caption for each page from 0 to 5. The order gives the "@n" parents their meaning, and the
  // number of captions has to agree with kTabCount, which drives the buttons.
  tabs.SetList({"&Description", "&General", "&Airframe", "&Engines", "&Miscellaneous", "&Reference"});

  // Containers come first because all the following steps name them as parents. Among the later
  // steps the cells are explicit, so their order does not affect the position.
  for (const auto& frame : kFrames) build.AddItem(frame);
  for (const auto& item : kLoose) build.AddItem(item);
  for (const auto& field : kFields) build.AddField(field);
  // Keys count from 0 and captions from 1, so txtPerfSpec(7) stands beside "Spec 8:". The label
  // name follows the default rule, which lets CaptionLabelKey find it. Rows 0 to 7 are used;
  // lblPerfSpecNote follows on row 8.
  for (int i = 0; i < 8; ++i) {
    const std::string caption = "Spec " + std::to_string(i + 1) + ":";
    build.Add(K::kLabel, toolkit::ControlKey("lblPerfSpec", i), caption.c_str(), Place("framFSFSPerf", i, 0), 0);
    // The limit set on this box is also stated to the user in the text of lblPerfSpecNote, so the
    // two have to change together.
    build.Add(K::kTextBox, toolkit::ControlKey("txtPerfSpec", i), "", Place("framFSFSPerf", i, 1), 0)
        .SetMaxLength(40);
  }
  // Fills rows 0 to 15 of Frame10, directly above lblColNote on row 16. "lblCol" is what the
  // default rule derives from "cboCol", so each box finds its caption.
  for (int i = 0; i < 16; ++i) {
    const std::string caption = "Colour " + std::to_string(i + 1) + ":";
    build.Add(K::kLabel, toolkit::ControlKey("lblCol", i), caption.c_str(), Place("Frame10", i, 0), 0);
    build.Add(K::kComboBox, toolkit::ControlKey("cboCol", i), "", Place("Frame10", i, 1), 0);
  }
  for (const auto& matrix : Matrices()) build.AddMatrix(matrix);
  for (int tab = 0; tab < kTabCount; ++tab) AddTabButtons(build, tab);
  return form;
}

std::string CaptionLabelKey(const toolkit::Form& form, std::string_view controlKey) {
  // These boxes lie in the "Damping:" row and have no label of their own; the default rule would
  // give keys such as "lblFSRollStab", which are never created. They borrow the label of
  // txtRollDamper, without a Find because the matrix creates it on this form.
  if (controlKey == "txtFSRollStab" || controlKey == "txtFSPitchStab" || controlKey == "txtFSYawStab") {
    return "lblTab2(45)";
  }
  auto key = CaptionKeyFor(controlKey);
  auto [name, index] = toolkit::SplitControlKey(key);
  // The key comes from the naming rule whether or not such a label was made, so its existence is
  // checked here. "txtFuelTWeight" leads to "lblFuelTWeight", which AddField did not create, and
  // the result is empty. SetFieldVisible relies on that to skip the label.
  return form.Find(name, index) ? key : std::string();
}

std::string UnitLabelKey(const toolkit::Form& form, std::string_view controlKey) {
  auto key = UnitKeyFor(controlKey);
  auto [name, index] = toolkit::SplitControlKey(key);
  // Many fields have a caption and no unit: "txtWingAspect" leads to "lblWingAspectUnit", which is
  // not found, and gives an empty string. txtThrustTotal does get "lblTPower", since that label
  // exists even while its text is empty.
  return form.Find(name, index) ? key : std::string();
}

}  // namespace tavo32::editor
