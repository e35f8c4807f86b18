// The report layouts as data. Each fixed line names its value source in the
// FS5, FSFS and FS6 layouts; table groups name their model arrays.
#include "report/report_layout.h"

#include "aircraft/flight_models.h"

namespace tavo32::report {
namespace {

// The three sources of a FixedLine stand for FS5, FSFS and FS6, in that order. kNoLine and kNa are
// different kinds and cannot be swapped: row 0400, "Tables Not Avail.", has kNoLine for FS5 and
// FS6, whose tables are listed in kAirframeTables, and kNa for FSFS, which has no column in a
// TableGroup. Rows 05xx and 06xx follow the same pattern. The kAutopilot rows use kNoLine for FS5
// and FSFS, the two layouts for which SectionWritten leaves their section out anyway.
constexpr ValueSource kNoLine{ValueKind::kNoLine};
// Fills the column of a layout that has no value for the row, so that each row names a source for
// all three layouts and none is left to a default. Rows 0300a and 0300g mirror each other: 0300a
// reads a box in FS5 and FS6 and has kNa for FSFS, while 0300g reads a model field in FSFS and has
// kNa in the other two. A row added for one version needs kNa or kNoLine in the remaining columns.
constexpr ValueSource kNa{ValueKind::kNotAvailable};
// Carries neither a box key nor a field reader; the kind alone has to tell the report what to
// write. Row 1030 uses it in all three columns, so a change to how this kind is turned into text
// reaches every layout at once.
constexpr ValueSource kRetractGear{ValueKind::kRetractGear};
// Also a kind without key or reader. Row 0313 uses it for FS5 and FS6 and has kNa for FSFS. The
// source does not record which column it came from, so a difference between FS5 and FS6 would need
// a second kind, in the way kMainWindowBoxNot50 stands beside kMainWindowBox.
constexpr ValueSource kRevThrust{ValueKind::kRevThrust};
// Used in one place, the FSFS column of row 0003, "Specification". The same row reads the box
// txtF6PerfSpec for FS6 and has kNa for FS5, so the three layouts take three different routes to
// this line, and a change to one of them leaves the others alone.
constexpr ValueSource kPerfSpecLines{ValueKind::kPerfSpecLines};
// Names a control of the main window by its key, with the array index in parentheses, such as
// "txtTankCap(2)" in row 0302c. The key is plain text, so the compiler cannot catch a wrong name
// or index; renaming a control means searching these tables too. One box may feed several rows:
// txtMMO serves row 0316 in all three layouts and row 1050 in FS5 and FSFS. Use FIELD or ELEM
// instead where the row should take the number from the model and not from a box.
constexpr ValueSource Box(const char* key) { return {ValueKind::kMainWindowBox, key}; }
// Names a box of the calculated-values window. For most rows of Section 11 the index is the row
// code less 1100: row 1116 reads "txt1100(16)". Rows 1106, 1107 and 1114 use named boxes instead.
// The prefix does not tell which window owns a box: row 1169 reads "txt1100(69)" through Box,
// while 1173 reads "txt1100(73)" through Calc, so check the window before copying a row.
// CalcBoxText is documented to read empty for an unknown key, which means a typing error here
// shows up as a blank value and not as a failure.
constexpr ValueSource Calc(const char* key) { return {ValueKind::kCalcBox, key}; }
// The FS5 layout serves FS5.0 files as well as later FS5 ones, and this kind lets a single row
// treat FS5.0 apart without a fourth column. Rows 1060 and 1061 use it for FS5; their FS6 column
// reads the same boxes, txt1000j(0) and txt1000j(1), through plain Box because the distinction has
// no meaning there. The TableGroup rows make the same split with kNotFs50.
constexpr ValueSource BoxAfterFs50(const char* key) { return {ValueKind::kMainWindowBoxNot50, key}; }

// Makes a kField source with a null key and a reader that fetches one member when it is given a
// model. The lambda captures nothing, so the tables hold no model and serve whichever file is
// open. The return type is spelled out so that members of different integer types share one
// signature and keep their value: a signed 16-bit -1 stays -1, an unsigned 65535 stays 65535. A
// member with a fraction would lose it. As the name is pasted after "m.", a misspelt member stops
// the build, unlike a misspelt box key.
#define FIELD(name) \
  ValueSource { ValueKind::kField, nullptr, [](const AircraftModel& m) -> std::int64_t { return m.name; } }
// The same as FIELD for one element of an array member: ELEM(CoG, 1) reads m.CoG[1]. The index is
// written into the lambda as a constant and is not checked against the array when the report runs,
// so the member must be long enough for the highest index used. AutoPilotLimits is read at 16 and
// 17 and therefore needs at least 18 elements; NavRadio and Opt0333 need two, CoG three.
#define ELEM(name, i) \
  ValueSource { \
    ValueKind::kField, nullptr, [](const AircraftModel& m) -> std::int64_t { return m.name[i]; } \
  }
// Gives a table group access to a whole array of the model. The span points into the model and
// copies nothing, so it may be used only while that model exists and its array has not been moved
// or resized. The member has to be contiguous storage of std::int16_t; an array of arrays would
// not convert, so a record holding several curves must be kept flat. The length comes from the
// member itself, and no row has to repeat it.
#define TABLE(name) [](const AircraftModel& m) { return std::span<const std::int16_t>(m.name); }

// "Section 00 - Identification"
const FixedLine kIdentification[] = {
    {"0001", "Aircraft Name: ", Box("txtCraftName"), Box("txtCraftName"), Box("txtCraftName")},
    {"0002", "Description:   ", Box("txtDescription"), Box("txtDescription"), Box("txtDescription")},
    {"0003", "Specification: ", kNa, kPerfSpecLines, Box("txtF6PerfSpec")},
    {"0004", "Registration:  ", Box("txtRegNum"), kNa, Box("txtRegNum")},
};

// "Section 01 - Reference Files"
const FixedLine kReferenceFiles[] = {
    {"0100", "Simulator:     ", Box("txtSimName"), Box("txtSimName"), Box("txtSimName")},
    {"0101", "Complex Model: ", kNa, kNa, Box("txtComplexID(6)")},
    {"0102", "Simple Model:  ", kNa, kNa, Box("txtSimpleID(6)")},
    {"0103", "Crash Model:   ", kNa, kNa, Box("txtCrashID(6)")},
};

// "Section 03 - Configuration"
const FixedLine kConfiguration[] = {
    {"0300a", "Control 1 Min:  ", Box("txtCtrlEffect(0)"), kNa, Box("txtCtrlEffect(0)")},
    {"0300b", "Control 1 Max:  ", Box("txtCtrlEffect(1)"), kNa, Box("txtCtrlEffect(1)")},
    {"0300c", "Control 2 Min:  ", Box("txtCtrlEffect(2)"), kNa, Box("txtCtrlEffect(2)")},
    {"0300d", "Control 2 Max:  ", Box("txtCtrlEffect(3)"), kNa, Box("txtCtrlEffect(3)")},
    {"0300e", "Control 3 Min:  ", Box("txtCtrlEffect(4)"), kNa, Box("txtCtrlEffect(4)")},
    {"0300f", "Control 3 Max:  ", Box("txtCtrlEffect(5)"), kNa, Box("txtCtrlEffect(5)")},
    {"0300g", "Aileron  Sens:  ", kNa, FIELD(AileronSens), kNa},
    {"0300h", "Elevator Sens:  ", kNa, FIELD(ElevatorSens), kNa},
    {"0300i", "Rudder   Sens:  ", kNa, FIELD(RudderSens), kNa},
    {"0301a", "Pilot Locn RL:  ", Box("txtPilotLoc(0)"), Box("txtPilotLoc(0)"), Box("txtPilotLoc(0)")},
    {"0301b", "Pilot Locn UD:  ", Box("txtPilotLoc(1)"), Box("txtPilotLoc(1)"), Box("txtPilotLoc(1)")},
    {"0301c", "Pilot Locn FA:  ", Box("txtPilotLoc(2)"), Box("txtPilotLoc(2)"), Box("txtPilotLoc(2)")},
    {"0301d", "Payload Moment: ", Box("txtMPayload"), kNa, Box("txtMPayload")},
    {"0301e", "Fuselage Angle: ", Box("txtSPayload"), kNa, Box("txtSPayload")},
    {"0302a", "L.Main Fuel:    ", Box("txtTankCap(0)"), Box("txtTankCap(0)"), Box("txtTankCap(0)")},
    {"0302b", "R.Main Fuel:    ", Box("txtTankCap(1)"), Box("txtTankCap(1)"), Box("txtTankCap(1)")},
    {"0302c", "L.Aux Fuel:     ", Box("txtTankCap(2)"), Box("txtTankCap(2)"), Box("txtTankCap(2)")},
    {"0302d", "R.Aux Fuel:     ", Box("txtTankCap(3)"), Box("txtTankCap(3)"), Box("txtTankCap(3)")},
    {"0302e", "Other Fuel1:    ", Box("txtTankCap(4)"), kNa, Box("txtTankCap(4)")},
    {"0302f", "Other Fuel2:    ", Box("txtTankCap(5)"), kNa, Box("txtTankCap(5)")},
    {"0310", "Engine Type:    ", FIELD(EngineType), FIELD(EngineType), FIELD(EngineType)},
    {"0311", "Engines:        ", Box("txtNumEngines"), Box("txtNumEngines"), Box("txtNumEngines")},
    {"0312", "Fuel Density:   ", Box("txtFuelDen"), kNa, Box("txtFuelDen")},
    {"0313", "Reverse Thrust: ", kRevThrust, kNa, kRevThrust},
    {"0314", "Land Me:        ", kNa, kNa, FIELD(LandMe)},
    {"0315", "Flap Notches:   ", kNa, kNa, FIELD(FlapNotches)},
    {"0316", "Mmo:            ", Box("txtMMO"), Box("txtMMO"), Box("txtMMO")},
    {"0317", "Autopilot:      ", kNa, kNa, FIELD(AutoPilot)},
    {"0318", "Flaps:          ", kNa, kNa, FIELD(FlapFit)},
    {"0319", "?:              ", kNa, kNa, FIELD(Opt0319)},
    {"0321", "Auto Mixture:   ", kNa, kNa, FIELD(AutoMixture)},
    {"0322", "?:              ", kNa, kNa, FIELD(Opt0322)},
    {"0327", "Spoiler:        ", kNa, kNa, FIELD(SpoilerFit)},
    {"0328", "Steering:       ", kNa, kNa, FIELD(WheelSteer)},
    {"0330", "Auto Pitch:     ", kNa, kNa, FIELD(AutoPitch)},
    {"0331", "?:              ", kNa, kNa, FIELD(Opt0331)},
    {"0332", "Brakes:         ", kNa, kNa, FIELD(WheelBrake)},
    {"0333a", "?:              ", kNa, kNa, ELEM(Opt0333, 0)},
    {"0333b", "?:              ", kNa, kNa, ELEM(Opt0333, 1)},
    {"0334", "Nav OBI/RMI:    ", kNa, kNa, FIELD(NavObiRmi)},
    {"0335a", "Nav1 Radio:     ", kNa, kNa, ELEM(NavRadio, 0)},
    {"0335b", "Nav2 Radio:     ", kNa, kNa, ELEM(NavRadio, 1)},
};

// "Section 10 - Primary Aerodynamics"
const FixedLine kPrimaryAerodynamics[] = {
    {"1001", "Panel Code:     ", FIELD(PanelCode), FIELD(PanelCode), FIELD(PanelCode)},
    {"1002", "CoG RL:         ", ELEM(CoG, 0), kNa, ELEM(CoG, 0)},
    {"1003", "CoG UD:         ", ELEM(CoG, 1), kNa, ELEM(CoG, 1)},
    {"1004", "CoG FA:         ", ELEM(CoG, 2), kNa, ELEM(CoG, 2)},
    {"1005", "Roll MoI:       ", Box("txtRollMOI"), Box("txtRollMOI"), Box("txtRollMOI")},
    {"1006", "Roll Damper:    ", Box("txtRollDamper"), kNa, Box("txtRollDamper")},
    {"1007", "Pitch MoI:      ", Box("txtPitchMOI"), Box("txtPitchMOI"), Box("txtPitchMOI"), "Pitch MoI:       "},
    {"1008", "Yaw MoI:        ", Box("txtYawMOI"), Box("txtYawMOI"), Box("txtYawMOI")},
    {"1009", "CD ZeroLift:    ", Box("txtCdZeroLift"), Box("txtCdZeroLift"), Box("txtCdZeroLift")},
    {"1010", "Drag Factor:    ", FIELD(DragFactor), kNa, FIELD(DragFactor)},
    {"1011", "CD Flaps:       ", Box("txtCdFlaps"), Box("txtCdFlaps"), Box("txtCdFlaps")},
    {"1012", "CD Gear:        ", Box("txtCdGear"), Box("txtCdGear"), Box("txtCdGear")},
    {"1013", "CD Induced:     ", Box("txtCdInduced"), Box("txtCdInduced"), Box("txtCdInduced")},
    {"1014", "CD Spoiler:     ", Box("txtCdSpoiler"), Box("txtCdSpoiler"), Box("txtCdSpoiler")},
    {"1015", "Drag Scalar:    ", Box("txt1000b(0)"), kNa, Box("txt1000b(0)")},
    {"1016", "Drag Coeff1:    ", Box("txt1000b(1)"), kNa, Box("txt1000b(1)")},
    {"1017", "Drag Coeff2:    ", Box("txt1000b(2)"), kNa, Box("txt1000b(2)")},
    {"1018", "AutoP Scalar:   ", Box("txt1000c(0)"), kNa, Box("txt1000c(0)")},
    {"1019", "AutoP Coeff1:   ", Box("txt1000c(1)"), kNa, Box("txt1000c(1)")},
    {"1020", "AutoP Coeff2:   ", Box("txt1000c(2)"), kNa, Box("txt1000c(2)")},
    {"1021", "StallSpd Clean: ", FIELD(StallClean), FIELD(StallClean), FIELD(StallClean)},
    {"1022", "StallSpd Dirty: ", FIELD(StallDirty), FIELD(StallDirty), FIELD(StallDirty)},
    {"1023", "MGLW:           ", Box("txtMGLW"), Box("txtMGLW"), Box("txtMGLW")},
    {"1024", "MGTOW:          ", Box("txtMGTOW"), Box("txtMGTOW"), Box("txtMGTOW")},
    {"1025", "IAS Adjust:     ", FIELD(IasAdjust), kNa, FIELD(IasAdjust)},
    {"1026", "IAS Scalar:     ", Box("txt1000e(0)"), kNa, Box("txt1000e(0)")},
    {"1027", "IAS? Coeff1:    ", Box("txt1000e(1)"), kNa, Box("txt1000e(1)")},
    {"1028", "IAS? Coeff2:    ", Box("txt1000e(2)"), kNa, Box("txt1000e(2)")},
    {"1029", "ZFW:            ", Box("txtZFW"), Box("txtZFW"), Box("txtZFW")},
    {"1030", "Retract Gear:   ", kRetractGear, kRetractGear, kRetractGear},
    {"1031", "Winglets:       ", FIELD(Winglets), FIELD(Winglets), FIELD(Winglets)},
    {"1033", "Canard Tail:    ", FIELD(Canard), FIELD(Canard), FIELD(Canard)},
    {"1032", "HorStab Area:   ", Box("txtStabArea"), Box("txtStabArea"), Box("txtStabArea")},
    {"1034", "HorStab MoI:    ", Box("txtStabMOI"), kNa, Box("txtStabMOI")},
    {"1035", "HorStab Locn:   ", Box("txtStabLocn"), Box("txtStabLocn"), Box("txtStabLocn")},
    {"1036", "HorStab Span:   ", Box("txtStabSpan"), Box("txtStabSpan"), Box("txtStabSpan")},
    {"1037", "VerTail Area:   ", Box("txtTailArea"), Box("txtTailArea"), Box("txtTailArea")},
    {"1038", "VerTail MoI:    ", Box("txtTailMOI"), kNa, Box("txtTailMOI")},
    {"1039", "VerTail Locn:   ", Box("txtTailLocn"), Box("txtTailLocn"), Box("txtTailLocn")},
    {"1040", "Sweep?/Rudder:  ", FIELD(WingSweep), kNa, FIELD(WingSweep)},
    {"1041", "Wing Locn FA:   ", FIELD(WingLocn), FIELD(WingLocn), FIELD(WingLocn)},
    {"1042", "Wing MChord:    ", FIELD(WingMChord), FIELD(WingMChord), FIELD(WingMChord)},
    {"1043", "Wing Area:      ", Box("txtWingArea"), Box("txtWingArea"), Box("txtWingArea")},
    {"1044", "Wing Dihedral:  ", Box("txtDihedral"), Box("txtDihedral"), Box("txtDihedral")},
    {"1045", "Wing (other?):  ", FIELD(WingOther), kNa, FIELD(WingOther)},
    {"1046", "Wing Span:      ", Box("txtWingSpan"), Box("txtWingSpan"), Box("txtWingSpan")},
    {"1047", "Wing (factor?): ", kNa, kNa, FIELD(WingFactor)},
    {"1048", "WingCDi/Aspect: ", kNa, kNa, Box("txt1000g")},
    {"1049", "Crash Resist:   ", Box("txtCrashResist"), kNa, Box("txtCrashResist")},
    {"1050", "Wing Mmo (FS5): ", Box("txtMMO"), Box("txtMMO"), kNa},
    {"1051", "Wing Max AoA:   ", Box("txtWingLoad"), kNa, Box("txtWingLoad")},
    {"1052", "Wing Vmo:       ", Box("txtOSpeed"), kNa, Box("txtOSpeed")},
    {"1053", "Aileron Scalar: ", Box("txtIMroll"), Box("txtIMroll"), Box("txtIMroll")},
    {"1054", "Elevator Scalar:", Box("txtIMpitch"), Box("txtIMpitch"), Box("txtIMpitch")},
    {"1055", "Rudder Scalar:  ", Box("txtIMyaw"), Box("txtIMyaw"), Box("txtIMyaw")},
    {"1056", "RPY1 Scalar:    ", Box("txt1000h(0)"), kNa, Box("txt1000h(0)")},
    {"1057", "RPY1 Coeff1:    ", Box("txt1000h(1)"), kNa, Box("txt1000h(1)")},
    {"1058", "RPY1 Coeff2:    ", Box("txt1000h(2)"), kNa, Box("txt1000h(2)")},
    {"1059", "RPY2 Scalar:    ", Box("txt1000i"), kNa, Box("txt1000i")},
    {"1060", "RPY2 Coeff1:    ", BoxAfterFs50("txt1000j(0)"), kNa, Box("txt1000j(0)")},
    {"1061", "RPY2 Coeff2:    ", BoxAfterFs50("txt1000j(1)"), kNa, Box("txt1000j(1)")},
};

// "Section 11 - Secondary Aerodynamics"
const FixedLine kSecondaryAerodynamics[] = {
    {"1101", "Stability 1:      ", Calc("txt1100(1)"), kNa, Calc("txt1100(1)")},
    {"1102", "Pitch Stab Mom 1: ", Calc("txt1100(2)"), kNa, Calc("txt1100(2)")},
    {"1103", "PitchStabComp(D): ", Calc("txt1100(3)"), kNa, Calc("txt1100(3)")},
    {"1104", "Pitch Stab Mom 2: ", Calc("txt1100(4)"), kNa, Calc("txt1100(4)")},
    {"1105", "PitchStabComp(AP):", Calc("txt1100(5)"), kNa, Calc("txt1100(5)")},
    {"1106", "HorStab Lift:     ", Calc("txtHStabLift"), kNa, Calc("txtHStabLift")},
    {"1107", "Flaps Lift:       ", Calc("txtFlapsLift"), kNa, Calc("txtFlapsLift")},
    {"1108", "Stability 2:      ", Calc("txt1100(8)"), kNa, Calc("txt1100(8)")},
    {"1109", "?:                ", Calc("txt1100(9)"), kNa, Calc("txt1100(9)")},
    {"1110", "?:                ", Calc("txt1100(10)"), kNa, Calc("txt1100(10)")},
    {"1111", "Aileron Lift:     ", Box("txtAileronLift"), kNa, Box("txtAileronLift")},
    {"1112", "Yaw Stab Mom 1:   ", Calc("txt1100(12)"), kNa, Calc("txt1100(12)")},
    {"1113", "?:                ", Calc("txt1100(13)"), kNa, Calc("txt1100(13)")},
    {"1114", "Wing Lift:        ", Calc("txtWingLift"), kNa, Calc("txtWingLift")},
    {"1115", "?:                ", Calc("txt1100(15)"), kNa, Calc("txt1100(15)")},
    {"1116", "Roll Stab Mom 1:  ", Calc("txt1100(16)"), kNa, Calc("txt1100(16)")},
    {"1117", "?:                ", Calc("txt1100(17)"), kNa, Calc("txt1100(17)")},
    {"1118", "?:                ", Calc("txt1100(18)"), kNa, Calc("txt1100(18)")},
    {"1119", "Yaw Stab Mom 2:   ", Calc("txt1100(19)"), kNa, Calc("txt1100(19)")},
    {"1120", "?:                ", Calc("txt1100(20)"), kNa, Calc("txt1100(20)")},
    {"1121", "Pitch Stab Mom 3: ", Calc("txt1100(21)"), kNa, Calc("txt1100(21)")},
    {"1122", "Pitch Stab Comp:  ", Calc("txt1100(22)"), kNa, Calc("txt1100(22)")},
    {"1123", "Pitch Stab Mom 4: ", Calc("txt1100(23)"), kNa, Calc("txt1100(23)")},
    {"1124", "Pitch Stab Mom 5: ", Calc("txt1100(24)"), kNa, Calc("txt1100(24)")},
    {"1125", "Pitch Stab Mom 6: ", Calc("txt1100(25)"), kNa, Calc("txt1100(25)")},
    {"1126", "Pitch Stab Mom 7: ", Calc("txt1100(26)"), kNa, Calc("txt1100(26)")},
    {"1127", "Pitch Stab Mom 8: ", Calc("txt1100(27)"), kNa, Calc("txt1100(27)")},
    {"1128", "(FS6 only):       ", kNa, kNa, Calc("txt1100(28)")},
    {"1129", "(FS6 only):       ", kNa, kNa, Calc("txt1100(29)")},
    {"1130", "Flap Moment:      ", Box("txtMomFlap"), Box("txtMomFlap"), Box("txtMomFlap")},
    {"1131", "Gear Moment:      ", Box("txtMomGear"), Box("txtMomGear"), Box("txtMomGear")},
    {"1132", "Yaw Stab Mom 3:   ", Calc("txt1100(32)"), kNa, Calc("txt1100(32)")},
    {"1133", "Yaw Stab Comp:    ", Calc("txt1100(33)"), kNa, Calc("txt1100(33)")},
    {"1134", "?:                ", Calc("txt1100(34)"), kNa, Calc("txt1100(34)")},
    {"1135", "?:                ", Calc("txt1100(35)"), kNa, Calc("txt1100(35)")},
    {"1136", "?:                ", Calc("txt1100(36)"), kNa, Calc("txt1100(36)")},
    {"1137", "Yaw Stab Mom 4:   ", Calc("txt1100(37)"), kNa, Calc("txt1100(37)")},
    {"1138", "(FS6 only):       ", kNa, kNa, Calc("txt1100(38)")},
    {"1139", "(FS6 only):       ", kNa, kNa, Calc("txt1100(39)")},
    {"1140", "?:                ", Calc("txt1100(40)"), kNa, Calc("txt1100(40)")},
    {"1141", "?:                ", Calc("txt1100(41)"), kNa, Calc("txt1100(41)")},
    {"1142", "Yaw Stab Mom 5:   ", Calc("txt1100(42)"), kNa, Calc("txt1100(42)")},
    {"1143", "?:                ", Calc("txt1100(43)"), kNa, Calc("txt1100(43)")},
    {"1144", "Yaw Stab Comp:    ", Calc("txt1100(44)"), kNa, Calc("txt1100(44)")},
    {"1145", "?:                ", Calc("txt1100(45)"), kNa, Calc("txt1100(45)")},
    {"1146", "(FS6 only):       ", kNa, kNa, Calc("txt1100(46)")},
    {"1147", "(FS6 only):       ", kNa, kNa, Calc("txt1100(47)")},
    {"1148", "Yaw Stab Comp(AP):", Calc("txt1100(48)"), kNa, Calc("txt1100(48)")},
    {"1149", "?:                ", Calc("txt1100(49)"), kNa, Calc("txt1100(49)")},
    {"1150", "Yaw Stab Comp(D): ", Calc("txt1100(50)"), kNa, Calc("txt1100(50)")},
    {"1151", "?:                ", Calc("txt1100(51)"), kNa, Calc("txt1100(51)")},
    {"1152", "Yaw Stab Mom 6:   ", Calc("txt1100(52)"), kNa, Calc("txt1100(52)")},
    {"1153", "Yaw Stab Mom 7:   ", Calc("txt1100(53)"), kNa, Calc("txt1100(53)")},
    {"1154", "(FS6 only):       ", kNa, kNa, Calc("txt1100(54)")},
    {"1155", "(FS6 only):       ", kNa, kNa, Calc("txt1100(55)")},
    {"1156a", "MainFuel Loc RL:  ", Box("txtFuelMainLoc(0)"), kNa, Box("txtFuelMainLoc(0)")},
    {"1156b", "MainFuel Loc UD:  ", Box("txtFuelMainLoc(1)"), kNa, Box("txtFuelMainLoc(1)")},
    {"1156c", "MainFuel Loc FA:  ", Box("txtFuelMainLoc(2)"), kNa, Box("txtFuelMainLoc(2)")},
    {"1157a", "AuxFuel Loc RL:   ", Box("txtFuelAuxLoc(0)"), kNa, Box("txtFuelAuxLoc(0)")},
    {"1157b", "AuxFuel Loc UD:   ", Box("txtFuelAuxLoc(1)"), kNa, Box("txtFuelAuxLoc(1)")},
    {"1157c", "AuxFuel Loc FA:   ", Box("txtFuelAuxLoc(2)"), kNa, Box("txtFuelAuxLoc(2)")},
    {"1158a", "Other? Loc RL:    ", Box("txtOtherLoc(0)"), kNa, Box("txtOtherLoc(0)")},
    {"1158b", "Other? Loc UD:    ", Box("txtOtherLoc(1)"), kNa, Box("txtOtherLoc(1)")},
    {"1158c", "Other? Loc FA:    ", Box("txtOtherLoc(2)"), kNa, Box("txtOtherLoc(2)")},
    {"1159a", "Engine1 Loc RL:   ", Box("txtEng1Loc(0)"), Box("txtEng1Loc(0)"), Box("txtEng1Loc(0)")},
    {"1159b", "Engine1 Loc UD:   ", Box("txtEng1Loc(1)"), Box("txtEng1Loc(1)"), Box("txtEng1Loc(1)")},
    {"1159c", "Engine1 Loc FA:   ", Box("txtEng1Loc(2)"), Box("txtEng1Loc(2)"), Box("txtEng1Loc(2)")},
    {"1160a", "Engine2 Loc RL:   ", Box("txtEng2Loc(0)"), Box("txtEng2Loc(0)"), Box("txtEng2Loc(0)")},
    {"1160b", "Engine2 Loc UD:   ", Box("txtEng2Loc(1)"), Box("txtEng2Loc(1)"), Box("txtEng2Loc(1)")},
    {"1160c", "Engine2 Loc FA:   ", Box("txtEng2Loc(2)"), Box("txtEng2Loc(2)"), Box("txtEng2Loc(2)")},
    {"1161a", "Engine3 Loc RL:   ", Box("txtEng3Loc(0)"), Box("txtEng3Loc(0)"), Box("txtEng3Loc(0)")},
    {"1161b", "Engine3 Loc UD:   ", Box("txtEng3Loc(1)"), Box("txtEng3Loc(1)"), Box("txtEng3Loc(1)")},
    {"1161c", "Engine3 Loc FA:   ", Box("txtEng3Loc(2)"), Box("txtEng3Loc(2)"), Box("txtEng3Loc(2)")},
    {"1162a", "Engine4 Loc RL:   ", Box("txtEng4Loc(0)"), Box("txtEng4Loc(0)"), Box("txtEng4Loc(0)")},
    {"1162b", "Engine4 Loc UD:   ", Box("txtEng4Loc(1)"), Box("txtEng4Loc(1)"), Box("txtEng4Loc(1)")},
    {"1162c", "Engine4 Loc FA:   ", Box("txtEng4Loc(2)"), Box("txtEng4Loc(2)"), Box("txtEng4Loc(2)")},
    {"1163a", "MGear Loc RL:     ", Box("txtRGear(0)"), Box("txtRGear(0)"), Box("txtRGear(0)")},
    {"1163b", "MGear Loc UD:     ", Box("txtRGear(1)"), Box("txtRGear(1)"), Box("txtRGear(1)")},
    {"1163c", "MGear Loc FA:     ", Box("txtRGear(2)"), Box("txtRGear(2)"), Box("txtRGear(2)")},
    {"1164a", "CGear Loc RL:     ", Box("txtCGear(0)"), Box("txtCGear(0)"), Box("txtCGear(0)")},
    {"1164b", "CGear Loc UD:     ", Box("txtCGear(1)"), Box("txtCGear(1)"), Box("txtCGear(1)")},
    {"1164c", "CGear Loc FA:     ", Box("txtCGear(2)"), Box("txtCGear(2)"), Box("txtCGear(2)")},
    {"1165", "Bounce CG Max:    ", Box("txtMGImpact(0)"), kNa, Box("txtMGImpact(0)")},
    {"1166", "Bounce CG Min:    ", Box("txtMGImpact(1)"), kNa, Box("txtMGImpact(1)")},
    {"1167", "Bounce MG Max:    ", Box("txtCGImpact(0)"), kNa, Box("txtCGImpact(0)")},
    {"1168", "Bounce MG Min:    ", Box("txtCGImpact(1)"), kNa, Box("txtCGImpact(1)")},
    {"1169", "?:                ", Box("txt1100(69)"), kNa, Box("txt1100(69)")},
    {"1170a", "Tail Scrape RL:   ", Box("txtTailScrape(0)"), Box("txtTailScrape(0)"), Box("txtTailScrape(0)")},
    {"1170b", "Tail Scrape UD:   ", Box("txtTailScrape(1)"), Box("txtTailScrape(1)"), Box("txtTailScrape(1)")},
    {"1170c", "Tail Scrape FA:   ", Box("txtTailScrape(2)"), Box("txtTailScrape(2)"), Box("txtTailScrape(2)")},
    {"1171a", "Nose Scrape RL:   ", Box("txtNoseScrape(0)"), Box("txtNoseScrape(0)"), Box("txtNoseScrape(0)")},
    {"1171b", "Nose Scrape UD:   ", Box("txtNoseScrape(1)"), Box("txtNoseScrape(1)"), Box("txtNoseScrape(1)")},
    {"1171c", "Nose Scrape FA:   ", Box("txtNoseScrape(2)"), Box("txtNoseScrape(2)"), Box("txtNoseScrape(2)")},
    {"1172a", "RWing Scrape RL:  ", Box("txtWingScrape(0)"), Box("txtWingScrape(0)"), Box("txtWingScrape(0)")},
    {"1172b", "RWing Scrape UD:  ", Box("txtWingScrape(1)"), Box("txtWingScrape(1)"), Box("txtWingScrape(1)")},
    {"1172c", "RWing Scrape FA:  ", Box("txtWingScrape(2)"), Box("txtWingScrape(2)"), Box("txtWingScrape(2)")},
    {"1173", "? max:            ", Calc("txt1100(73)"), kNa, Calc("txt1100(73)")},
    {"1174", "? min:            ", Calc("txt1100(74)"), kNa, Calc("txt1100(74)")},
    {"1175", "? max:            ", Calc("txt1100(75)"), kNa, Calc("txt1100(75)")},
    {"1176", "? min:            ", Calc("txt1100(76)"), kNa, Calc("txt1100(76)")},
};

// "Section 04 - Airframe Dynamics Template"
const FixedLine kAirframeTemplate[] = {
    {"0400", "Tables Not Avail. ", kNoLine, kNa, kNoLine},
};

// "Section 05 - Reciprocating Engine Template"
const FixedLine kRecipTemplate[] = {
    {"0500-01", "OilPress Scalar: ", Box("txtROPressScal"), Box("txtROPressScal"), Box("txtROPressScal")},
    {"0500-02", "OilTemp Warmup:  ", Box("txtROTempScal"), Box("txtROTempScal"), Box("txtROTempScal")},
    {"0500-03", "?:               ", Box("txtRs0500_3(0)"), kNa, Box("txtRs0500_3(0)")},
    {"0500-04", "?:               ", Box("txtRs0500_3(1)"), kNa, Box("txtRs0500_3(1)")},
    {"0500-05", "?:               ", Box("txtRs0500_3(2)"), kNa, Box("txtRs0500_3(2)")},
    {"0500-06", "?:               ", Box("txtRs0500_3(3)"), kNa, Box("txtRs0500_3(3)")},
    {"0500-07", "?:               ", Box("txtRs0500_3(4)"), kNa, Box("txtRs0500_3(4)")},
    {"0500-08", "High RPM:        ", Box("txtHighRPM"), Box("txtHighRPM"), Box("txtHighRPM")},
    {"0500-09", "?:               ", Box("txtRs0500_9(0)"), kNa, Box("txtRs0500_9(0)")},
    {"0500-10", "?:               ", Box("txtRs0500_9(1)"), kNa, Box("txtRs0500_9(1)")},
    {"0500-11", "?:               ", Box("txtRs0500_9(2)"), kNa, Box("txtRs0500_9(2)")},
    {"0500-12", "?:               ", Box("txtRs0500_9(3)"), kNa, Box("txtRs0500_9(3)")},
    {"0500-13", "?:               ", Box("txtRs0500_9(4)"), kNa, Box("txtRs0500_9(4)")},
    {"0500-14", "?:               ", Box("txtRs0500_9(5)"), kNa, Box("txtRs0500_9(5)")},
    {"0500-15", "?:               ", Box("txtRs0500_9(6)"), kNa, Box("txtRs0500_9(6)")},
    {"0500-16", "Shaft HP:        ", Box("txtShaftHP"), Box("txtShaftHP"), Box("txtShaftHP")},
    {"0500-17", "?:               ", Box("txtRs0500_17"), kNa, Box("txtRs0500_17")},
    {"0500-18", "Prop Diam:       ", Box("txtPropDiam"), Box("txtPropDiam"), Box("txtPropDiam")},
    {"0500-19", "EGT Scalar:      ", Box("txtEGTscalar"), Box("txtEGTscalar"), Box("txtEGTscalar")},
    {"0500-20", "?:               ", Box("txtRs0500_21(0)"), kNa, Box("txtRs0500_21(0)")},
    {"0500-21", "?:               ", Box("txtRs0500_21(1)"), kNa, Box("txtRs0500_21(1)")},
    {"0500-22", "?:               ", Box("txtRs0500_21(2)"), kNa, Box("txtRs0500_21(2)")},
    {"0500-23", "?:               ", Box("txtRs0500_21(3)"), kNa, Box("txtRs0500_21(3)")},
    {"0500-24", "?:               ", Box("txtRs0500_21(4)"), kNa, Box("txtRs0500_21(4)")},
    {"0500-25", "?:               ", Box("txtRs0500_21(5)"), kNa, Box("txtRs0500_21(5)")},
    {"0500-26", "?:               ", Box("txtRs0500_21(6)"), kNa, Box("txtRs0500_21(6)")},
    {"0500-27", "Prop Type:       ", kNa, FIELD(PropTypeF6), FIELD(PropTypeF6)},
    {"0500-28", "?:               ", kNa, kNa, Box("txtRs0500_28")},
    {"0500-29", "?:               ", kNa, kNa, Box("txtRs0500_29")},
    {"05xx", "Recip Tables n/a.", kNoLine, kNa, kNoLine},
};

// "Section 06 - Turbine Engine Template"
const FixedLine kTurbineTemplate[] = {
    {"0600-01", "OilPress Scalar: ", Box("txtOilPressScal"), Box("txtOilPressScal"), Box("txtOilPressScal")},
    {"0600-02", "OilTemp Scalar1: ", Box("txtOilPressLimit1"), Box("txtOilPressLimit1"), Box("txtOilPressLimit1")},
    {"0600-03", "OilTemp Scalar2: ", Box("txtOilPressLimit2"), kNa, Box("txtOilPressLimit2")},
    {"0600-04", "?:               ", Box("txt0600d"), kNa, Box("txt0600d")},
    {"0600-05", "OilTempG Scalar: ", Box("txtOilTempUnit"), kNa, Box("txtOilTempUnit")},
    {"0600-06", "N2 Warmup:       ", Box("txtN2warmup"), kNa, Box("txtN2warmup")},
    {"0600-07", "N2 Spool:        ", Box("txtN2spool"), kNa, Box("txtN2spool")},
    {"0600-08", "N1 Spool:        ", Box("txtN1spool"), kNa, Box("txtN1spool")},
    {"0600-09", "?:               ", Box("txt0600i"), kNa, Box("txt0600i")},
    {"0600-10", "OilPresG Scalar: ", Box("txtOilPGaugeScale"), kNa, Box("txtOilPGaugeScale")},
    {"0600-11", "?:               ", Box("txt0600k"), kNa, Box("txt0600k")},
    {"0600-12", "Fuel Consumpt:   ", Box("txtN2fuel"), kNa, Box("txtN2fuel")},
    {"0600-13", "?:               ", Box("txt0600m(0)"), kNa, Box("txt0600m(0)")},
    {"0600-14", "?:               ", Box("txt0600m(1)"), kNa, Box("txt0600m(1)")},
    {"0600-15", "?:               ", Box("txt0600m(2)"), kNa, Box("txt0600m(2)")},
    {"0600-16", "?:               ", Box("txt0600m(3)"), kNa, Box("txt0600m(3)")},
    {"0600-17", "?:               ", Box("txt0600m(4)"), kNa, Box("txt0600m(4)")},
    {"0600-18", "?:               ", Box("txt0600m(5)"), kNa, Box("txt0600m(5)")},
    {"0600-19", "Flameout Alt:    ", Box("txtN2flameout"), kNa, Box("txtN2flameout")},
    {"0600-20", "N1 Thrust:       ", kNa, Box("txtN1thrustMax"), Box("txtN1thrustMax")},
    {"0600-21", "N1 Temp/Thrust:  ", kNa, Box("txtN1TempScalar"), Box("txtN1TempScalar")},
    {"0600-22", "FuelCon Scalar:  ", kNa, Box("txtN1SpecFC"), Box("txtN1SpecFC")},
    {"06xx", "Turbine Tables n/a", kNoLine, kNa, kNoLine},
};

// "Section 12 - Autopilot Dynamics"
const FixedLine kAutopilot[] = {
    {"1305", "? max:   ", kNoLine, kNoLine, ELEM(AutoPilotLimits, 16)},
    {"1306", "? min:   ", kNoLine, kNoLine, ELEM(AutoPilotLimits, 17)},
    {"1401", "?:       ", kNoLine, kNoLine, FIELD(Rec1202)},
};

#undef FIELD
#undef ELEM

using W = TableWhen;

// The first condition of a row is for FS5 files, the second for FS6. Rows A01 to A28 serve both,
// though 0414 has kAllNotAvailable for FS6. A29 to A32 are for FS5 alone and A33 to A37 for FS6
// alone, the last under kFlightModel9. An FS5 file thus gets 32 groups, or 29 when it is FS5.0,
// which drops 04x2, 04x3 and 04x4; an FS6 file gets 32, and 33 when the condition on 0472 holds.
// The A numbers follow the row order, so a row put in the middle would break their sequence.
const TableGroup kAirframeTables[] = {
    {"0400-", "A01-", TABLE(Table0400), W::kAlways, W::kAlways},
    {"0401-", "A02-", TABLE(Table0401), W::kAlways, W::kAlways},
    {"0402-", "A03-", TABLE(Table0402), W::kAlways, W::kAlways},
    {"0410-", "A04-", TABLE(Table0410), W::kAlways, W::kAlways},
    {"0411-", "A05-", TABLE(Table0411), W::kAlways, W::kAlways},
    {"0412-", "A06-", TABLE(Table0412), W::kAlways, W::kAlways},
    {"0413-", "A07-", TABLE(Table0413), W::kAlways, W::kAlways},
    {"0414-", "A08-", TABLE(Table0414), W::kAlways, W::kAllNotAvailable},
    {"0420-", "A09-", TABLE(Table0420), W::kAlways, W::kAlways},
    {"0421-", "A10-", TABLE(Table0421), W::kAlways, W::kAlways},
    {"0422-", "A11-", TABLE(Table0422), W::kAlways, W::kAlways},
    {"0423-", "A12-", TABLE(Table0423), W::kAlways, W::kAlways},
    {"0430-", "A13-", TABLE(Table0430), W::kAlways, W::kAlways},
    {"0431-", "A14-", TABLE(Table0431), W::kAlways, W::kAlways},
    {"0432-", "A15-", TABLE(Table0432), W::kAlways, W::kAlways},
    {"0433-", "A16-", TABLE(Table0433), W::kAlways, W::kAlways},
    {"0440-", "A17-", TABLE(Table0440), W::kAlways, W::kAlways},
    {"0441-", "A18-", TABLE(Table0441), W::kAlways, W::kAlways},
    {"0442-", "A19-", TABLE(Table0442), W::kAlways, W::kAlways},
    {"0443-", "A20-", TABLE(Table0443), W::kAlways, W::kAlways},
    {"0450-", "A21-", TABLE(Table0450), W::kAlways, W::kAlways},
    {"0451-", "A22-", TABLE(Table0451), W::kAlways, W::kAlways},
    {"0452-", "A23-", TABLE(Table0452), W::kAlways, W::kAlways},
    {"0453-", "A24-", TABLE(Table0453), W::kAlways, W::kAlways},
    {"0454-", "A25-", TABLE(Table0454), W::kAlways, W::kAlways},
    {"0460-", "A26-", TABLE(Table0460), W::kAlways, W::kAlways},
    {"0461-", "A27-", TABLE(Table0461), W::kAlways, W::kAlways},
    {"0462-", "A28-", TABLE(Table0462), W::kAlways, W::kAlways},
    {"04x1-", "A29-", TABLE(Table04x1), W::kAlways, W::kNever},
    // FS5.0 files carry no 04x2 to 04x4 tables.
    {"04x2-", "A30-", TABLE(Table04x2), W::kNotFs50, W::kNever},
    {"04x3-", "A31-", TABLE(Table04x3), W::kNotFs50, W::kNever},
    {"04x4-", "A32-", TABLE(Table04x4), W::kNotFs50, W::kNever},
    {"0463-", "A33-", TABLE(Table0463), W::kNever, W::kAlways},
    {"0464-", "A34-", TABLE(Table0464), W::kNever, W::kAlways},
    {"0470-", "A35-", TABLE(Table0470), W::kNever, W::kAlways},
    {"0471-", "A36-", TABLE(Table0471), W::kNever, W::kAlways},
    {"0472-", "A37-", TABLE(Table0472), W::kNever, W::kFlightModel9},
};

// Here too the first condition is for FS5 and the second for FS6. FS5 uses all seven rows; FS6
// skips 05x1, 05x4 and 05x5 and keeps 0501, 0502, 0503 and 0504. The R numbers are fixed per row
// and not counted per file, so in FS6 the first labels present are R02 and R03. The last two rows
// are built differently: they give a bare "R" in place of a numbered label and set a further
// field, 6 for 0503 and 15 for 0504, which the other rows leave at its default.
const TableGroup kPistonTables[] = {
    {"05x1-", "R01-", TABLE(Table05x1), W::kAlways, W::kNever},
    {"0501-", "R02-", TABLE(Table0501), W::kAlways, W::kAlways},
    {"0502-", "R03-", TABLE(Table0502), W::kAlways, W::kAlways},
    {"05x4-", "R04-", TABLE(Table05x4), W::kAlways, W::kNever},
    {"05x5-", "R05-", TABLE(Table05x5), W::kAlways, W::kNever},
    {"0503-", "R", TABLE(Table0503), W::kAlways, W::kAlways, 6},
    {"0504-", "R", TABLE(Table0504), W::kAlways, W::kAlways, 15},
};

// The plainest of the three group tables: each row applies to FS5 and FS6 alike, and record and
// label numbers run side by side, 0601 with J01 up to 0606 with J06. The conditions are still
// written out because the rows share their type with the airframe and piston groups, where they do
// differ. A record that exists in one version only would get kNever in the other column, as 05x1
// does.
const TableGroup kTurbineTables[] = {
    {"0601-", "J01-", TABLE(Table0601), W::kAlways, W::kAlways},
    {"0602-", "J02-", TABLE(Table0602), W::kAlways, W::kAlways},
    {"0603-", "J03-", TABLE(Table0603), W::kAlways, W::kAlways},
    {"0604-", "J04-", TABLE(Table0604), W::kAlways, W::kAlways},
    {"0605-", "J05-", TABLE(Table0605), W::kAlways, W::kAlways},
    {"0606-", "J06-", TABLE(Table0606), W::kAlways, W::kAlways},
};

#undef TABLE

using S = SectionWhen;
using T = SectionTables;

// The order of the rows is the order in which ReportSections hands them out, and it does not
// follow the section numbers: 09 comes before 10, and 04, 05 and 06 come after 11. Sort them by
// number and the sequence changes for every caller. Each row joins a title, the condition tested
// by SectionWritten, the fixed lines and the kind of tables. Section 02 has tables but no fixed
// lines; Section 09 has neither, so its title is all it contributes. The lines are views of the
// arrays above, which live as long as the program.
const ReportSection kSections[] = {
    {"Section 00 - Identification", S::kAlways, kIdentification, T::kNone, false},
    {"Section 01 - Reference Files", S::kAlways, kReferenceFiles, T::kNone, false},
    {"Section 02 - Colours", S::kAlways, {}, T::kColours, false},
    {"Section 03 - Configuration", S::kAlways, kConfiguration, T::kNone, false},
    {"Section 09 - FSFS Aerodynamics", S::kFsfsOnly, {}, T::kNone, false},
    {"Section 10 - Primary Aerodynamics", S::kAlways, kPrimaryAerodynamics, T::kNone, false},
    {"Section 11 - Secondary Aerodynamics", S::kAlways, kSecondaryAerodynamics, T::kNone, false},
    {"Section 04 - Airframe Dynamics Template", S::kAlways, kAirframeTemplate, T::kAirframe, false},
    {"Section 05 - Reciprocating Engine Template", S::kPistonModels, kRecipTemplate, T::kPiston, false},
    {"Section 06 - Turbine Engine Template", S::kTurbineModels, kTurbineTemplate, T::kTurbine, false},
    {"Section 12 - Autopilot Dynamics", S::kAutopilotModels, kAutopilot, T::kAutopilot, true},
};

}  // namespace

// Decides for a whole section, before any of its rows is looked at; the sources and table
// conditions inside the section are a second, separate filter. Each condition uses only the
// arguments it needs: for an FSFS layout, Section 09 is written whatever the flight model is,
// while Sections 05 and 06 depend on the flight model and ignore the layout. That is why the
// templates of 05 and 06 fill their FSFS column as well.
bool SectionWritten(const ReportSection& section, ReportLayout layout, int flightModel) {
  switch (section.when) {
    case S::kAlways: return true;
    // True for one layout only: Section 09 appears in an FSFS report and in neither of the other
    // two, even though it has no rows that could have marked the difference themselves.
    case S::kFsfsOnly: return layout == ReportLayout::kFsfs;
    // The layout is deliberately absent from this test and the next. With a piston flight model
    // Section 05 is written in all three layouts, and the columns of kRecipTemplate then settle
    // the differences: row 05xx, for instance, has a source other than kNoLine for FSFS alone.
    case S::kPistonModels: return IsPistonModel(flightModel);
    case S::kTurbineModels: return IsTurbineModel(flightModel);
    // Both conditions must hold. The layout is tested first, so for FS5 and FSFS the answer is
    // false without the flight model being examined. This agrees with kAutopilot, whose first two
    // columns are kNoLine throughout; opening the section to another layout would mean filling the
    // matching column too.
    case S::kAutopilotModels: return layout == ReportLayout::kFs6 && HasAutopilotRecords(flightModel);
  }
  // Reached only when the condition holds a value that none of the cases names; such a section is
  // left out. The switch has no default on purpose of this line: a compiler that warns about
  // unhandled enumerators can then point here when SectionWhen grows.
  return false;
}

// Returns all eleven sections, including those that do not apply to the open file, so a caller has
// to ask SectionWritten about each one. The span views a constant array with static lifetime: it
// stays valid for the whole run, can be kept, and takes its length from the array, so a new row
// needs no change here.
std::span<const ReportSection> ReportSections() { return kSections; }
// The rows come unfiltered, with FS5-only and FS6-only groups side by side. The caller has to
// apply the condition for its version to each row; taking them all would mix 04x1 to 04x4 with
// 0463 to 0472, which no single version uses together.
std::span<const TableGroup> AirframeTableGroups() { return kAirframeTables; }
// Unfiltered as well: three of the seven rows have kNever for FS6. The caller must also allow for
// the two rows with the bare "R" label and the extra number, which cannot be handled like a row
// with a complete label.
std::span<const TableGroup> PistonTableGroups() { return kPistonTables; }
// No row here is limited to a version, so the conditions never remove one. Whether the turbine
// section is written at all is settled earlier, by SectionWritten and the flight model.
std::span<const TableGroup> TurbineTableGroups() { return kTurbineTables; }

}  // namespace tavo32::report
