#pragma once
// The one in-memory image of an open aircraft file. Every value is held exactly as the file
// stores it (no unit conversion here); fields a file version does not carry keep their values
// across opens, so nothing is reset except by ClearForOpen.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "aircraft/versions.h"

namespace tavo32 {

// Word helpers for 16-bit file words taken unsigned and for 32-bit values split over two words.
inline constexpr std::int32_t WordToUnsigned(std::int16_t word) { return word < 0 ? word + 65536 : word; }
// Callers pass -32768..65535; anything else wraps modulo 65536.
inline constexpr std::int16_t UnsignedToWord(std::int32_t value) {
  return static_cast<std::int16_t>(value > 32767 ? value - 65536 : value);
}
// low + 65536 * high, low taken unsigned, as a signed 32-bit number.
inline constexpr std::int32_t JoinLong(std::int16_t low, std::int16_t high) {
  const std::uint32_t bits = (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
                             static_cast<std::uint16_t>(low);
  return static_cast<std::int32_t>(bits);
}
struct WordPair {
  std::int16_t low = 0;
  std::int16_t high = 0;
  bool operator==(const WordPair&) const = default;
};
// high = floor(value / 65536), low = value - 65536 * high stored through UnsignedToWord.
inline constexpr WordPair SplitLong(std::int32_t value) {
  const std::int32_t high = value >> 16;  // arithmetic shift: floor division for negatives
  const std::int32_t low = value & 0xFFFF;
  return {UnsignedToWord(low), static_cast<std::int16_t>(high)};
}

// One directory entry of the FS5-family head.
struct SectionDirectoryEntry {
  std::int16_t Id = 0;
  std::int16_t OffsetLow = 0;   // taken unsigned
  std::int16_t OffsetHigh = 0;  // held, never added in
  bool operator==(const SectionDirectoryEntry&) const = default;
};

inline constexpr int kMaxSectionEntries = 5;
inline constexpr int kRawSectionCount = 4;
inline constexpr int kFsfsBlock1Words = 262;

// Flight-model index meaning "the panel code gives no flight model".
inline constexpr int kFlightModelNone = 10;

using Int16x2 = std::array<std::int16_t, 2>;
using Int16x3 = std::array<std::int16_t, 3>;
using Table17 = std::array<std::int16_t, 17>;
using Table33 = std::array<std::int16_t, 33>;
using Grid9x9 = std::array<std::int16_t, 81>;  // nine rows of nine, row after row

// Field names are the file-format names the whole program uses; arrays of the file's
// "directory entry i" (1-based in the format description) are 0-based here: index 0 is entry 1.
struct AircraftModel {
  // --- Identification and text -------------------------------------------------------------
  std::string CraftNameF6;      // FS6 texts keep their terminating NUL, length = record length
  std::string CraftName;        // 30 chars
  std::string DescriptionF6;
  std::uint8_t DescriptionLead = 0;  // FSFS requires 255
  std::string Description;      // 255 chars
  std::string PerfSpecF6;
  std::array<std::string, 8> PerfSpecLines;  // 40 chars each
  std::string RegistrationF6;
  std::string Registration;     // 8 chars
  std::string SimNameF6;
  std::string SimName;          // 28 chars
  std::string ComplexModelFile, SimpleModelFile, CrashModelFile;
  std::int16_t ComplexModelId = 0, SimpleModelId = 0, CrashModelId = 0;
  std::string AirFileName;      // 26 chars: "SIM\" + title + NUL, blank padded
  std::int16_t MainBlockTag = 0;
  std::array<std::int16_t, 21> IdentWords{};  // [0] DynModID, [1] version type word, [19] PerfModID
  std::int16_t IdentTail = 0;
  std::int16_t PanelCode = 0;

  // --- Configuration -----------------------------------------------------------------------
  std::array<std::int16_t, 16> Colours{};
  std::array<std::int16_t, 6> CtrlEffect{};
  std::int16_t AileronSens = 0, ElevatorSens = 0, RudderSens = 0;
  Int16x3 PilotLoc{};
  std::int32_t PayloadMoment = 0;
  std::int16_t FuselageAngle = 0;
  std::array<std::int16_t, 4> TankCap{};  // unsigned gallons
  Int16x2 TankCapOther{};
  std::int32_t FuelMainTotal = 0, FuelAuxTotal = 0, FuelTotal = 0;
  std::uint8_t EngineType = 0;  // 0 reciprocating, 1 turbine, 2 none
  std::int16_t NumEngines = 0;
  std::int16_t FuelDensity = 0;
  std::int16_t RevThrust = 0;
  std::int16_t LandMe = 0;
  std::int16_t FlapNotches = 0;
  std::int32_t Mmo = 0;  // Mach x 2048
  std::int32_t AutoPilot = 0, FlapFit = 0, Opt0319 = 0, Opt0322 = 0, SpoilerFit = 0, WheelSteer = 0,
               Opt0331 = 0, WheelBrake = 0;
  std::int32_t AutoMixture = 0;
  std::int32_t AutoPitch = 0;
  std::int16_t PropType = 0;
  std::array<std::int32_t, 2> Opt0333{};
  std::int32_t NavObiRmi = 0;
  std::array<std::int32_t, 2> NavRadio{};

  // --- Primary aerodynamics ----------------------------------------------------------------
  Int16x3 CoG{};
  std::int32_t RollMOI = 0, PitchMOI = 0, YawMOI = 0;
  std::int32_t RollDamper = 0;
  std::int16_t CdZeroLift = 0, CdFlaps = 0, CdGear = 0, CdSpoiler = 0;
  std::int16_t CdInduced = 0;
  std::int16_t DragFactor = 0;
  Int16x3 DragTemplate{}, AutoPTemplate{}, WeightTemplate{}, Rpy1Template{};
  std::int16_t Rpy2Scalar = 0;
  Int16x2 Rpy2Coeff{};
  std::int16_t StallClean = 0, StallDirty = 0;
  std::int32_t MGLW = 0, MGTOW = 0, ZFW = 0;
  std::int16_t IasAdjust = 0;
  std::int16_t RetractGear = 0;
  std::int16_t Winglets = 0;
  std::int16_t Canard = 0;
  std::int16_t StabArea = 0, TailArea = 0;
  std::int16_t StabMOI = 0, TailMOI = 0;
  std::int16_t StabLocn = 0, TailLocn = 0, WingLocn = 0;
  std::int16_t StabSpan = 0;
  std::int16_t WingSweep = 0;
  std::int16_t WingMChord = 0;
  std::int32_t WingArea = 0;
  std::int16_t Dihedral = 0;
  std::int16_t WingOther = 0;
  std::int16_t WingSpan = 0;
  std::int16_t AspectRatio = 0;
  std::int16_t WingFactor = 0;
  std::int32_t WingCDiAspect = 0;
  std::int16_t CrashResist = 0;
  std::int16_t MaxAoA = 0;
  std::int32_t Vmo = 0;
  std::int16_t AileronScalar = 0, ElevatorScalar = 0, RudderScalar = 0;
  std::int16_t FsRollScalar = 0, FsPitchScalar = 0, FsYawScalar = 0;
  std::int16_t FsRollStab = 0, FsPitchStab = 0, FsYawStab = 0;
  std::int16_t FsfsWord70 = 0, FsfsWord71 = 0, FsfsWord79 = 0;

  // --- Secondary aerodynamics --------------------------------------------------------------
  std::int16_t Stab1 = 0;
  std::int32_t PitchStabMom1 = 0, PitchStabMom2 = 0, PitchStabMom3 = 0;
  std::int16_t PitchStabCompD = 0, PitchStabCompAP = 0, PitchStabComp = 0;
  std::int16_t HStabLift = 0, FlapsLift = 0, AileronLift = 0;
  Int16x3 Stab2{};
  std::int32_t YawStabMom1 = 0, YawStabMom2 = 0, YawStabMom3 = 0, YawStabMom4 = 0, YawStabMom5 = 0;
  std::array<std::int32_t, 2> YawStabMom6{};
  std::int16_t Coef1113 = 0, Coef1115 = 0, Coef1120 = 0;
  std::int16_t WingLift = 0;
  std::int32_t RollStabMom1 = 0;
  Int16x2 Coef1117{}, Coef1140{};
  std::array<std::int32_t, 5> PitchStabMom4to8{};
  Int16x2 Coef1128{}, Coef1138{}, Coef1146{}, Coef1154{};
  std::int16_t FlapMoment = 0, GearMoment = 0;
  std::array<std::int16_t, 4> YawStabComp{};
  Int16x3 Coef1143{};
  std::array<std::int16_t, 4> YawStabCompAP{};
  Int16x3 FuelMainLoc{}, FuelAuxLoc{}, OtherLoc{};
  Int16x3 Eng1Loc{}, Eng2Loc{}, Eng3Loc{}, Eng4Loc{};
  Int16x3 MainGearLoc{}, CentreGearLoc{};
  std::int32_t MGImpactMax = 0, MGImpactMin = 0, CGImpactMax = 0, CGImpactMin = 0;
  std::int16_t Coef1169 = 0;
  Int16x3 TailScrapeLoc{}, NoseScrapeLoc{}, WingScrapeLoc{};
  std::array<std::int16_t, 4> Coef1173{};

  // --- Airframe dynamics template tables ---------------------------------------------------
  Table17 Table0400{}, Table0401{};
  Table33 Table0402{};
  Table17 Table0410{}, Table0411{}, Table0412{}, Table0413{};
  Table17 Table0414{};
  Table17 Table0420{}, Table0421{}, Table0422{}, Table0423{};
  Table17 Table0430{}, Table0431{}, Table0432{}, Table0433{};
  Table17 Table0440{}, Table0441{}, Table0442{}, Table0443{};
  Table17 Table0450{}, Table0451{}, Table0452{}, Table0453{}, Table0454{};
  Table17 Table0460{}, Table0461{}, Table0462{};
  Table17 Table0463{}, Table0464{};
  Table33 Table0470{};
  Table17 Table0471{}, Table0472{};
  Table33 Table04x1{};
  Table17 Table04x2{};
  std::array<std::int16_t, 25> Table04x3{};
  std::array<std::int16_t, 9> Table04x4{};
  std::int16_t Table04End49 = 0;

  // --- Reciprocating engine ----------------------------------------------------------------
  std::int16_t ROPressScal = 0, ROTempScal = 0;
  std::array<std::int16_t, 5> Rs0500_3{};
  std::int16_t HighRPM = 0;
  std::array<std::int16_t, 7> Rs0500_9{};
  std::int16_t ShaftHP = 0;
  std::int16_t Rs0500_17 = 0;
  std::int16_t PropDiam = 0;
  std::int16_t EGTScalar = 0;
  std::array<std::int16_t, 7> Rs0500_21{};
  std::int16_t PropTypeF6 = 0;
  std::int16_t Rs0500_28 = 0, Rs0500_29 = 0;
  Table17 Table0501{}, Table0502{};
  Table17 Table05x1{}, Table05x4{}, Table05x5{};
  Grid9x9 Table0503{}, Table0504{};

  // --- Turbine engine ----------------------------------------------------------------------
  std::int16_t OilPressScal = 0;
  std::int16_t OilPressLimit1 = 0, OilPressLimit2 = 0;
  std::int16_t Rs0600_04 = 0;
  std::int16_t OilTempUnit = 0;
  std::int16_t N2Warmup = 0, N2Spool = 0, N1Spool = 0;
  std::int16_t Rs0600_09 = 0;
  std::int16_t OilPGaugeScale = 0;
  std::int16_t Rs0600_11 = 0;
  std::int16_t N2Fuel = 0;
  std::array<std::int16_t, 6> Rs0600_13{};
  std::int16_t N2Flameout = 0;
  std::int16_t N1ThrustRaw = 0;
  std::int16_t N1TempScalar = 0, N1SpecFC = 0;
  Table17 Table0601{}, Table0602{}, Table0603{}, Table0604{}, Table0605{}, Table0606{};

  // --- Autopilot ---------------------------------------------------------------------------
  std::array<std::int16_t, 84 * 4> AutoPilotTable{};  // 84 rows: value 1, value 2, flag 1, flag 2
  std::array<std::int16_t, 18> AutoPilotLimits{};     // 4 rows of 4, then maximum, minimum
  std::int32_t Rec1202 = 0;

  // --- File image kept for rewriting (FS5 family) ------------------------------------------
  std::int32_t HeaderLength = 0;
  std::int16_t SectionCount = 0;
  Int16x3 DirectoryHead{};
  std::array<SectionDirectoryEntry, kMaxSectionEntries> SectionEntry{};  // [0] is entry 1
  std::array<std::int32_t, kMaxSectionEntries> SectionOffset{};
  std::array<std::int32_t, kMaxSectionEntries> SectionSize{};
  // Raw copies of sections 1..4 ([0] is section 1): 2 x w(i) bytes starting one byte before
  // the section's offset.
  std::array<std::vector<std::uint8_t>, kRawSectionCount> SectionData;
  std::array<std::int16_t, 8> Fs5TailWords{};

  // FSFS
  std::int16_t FsfsFlag1 = 0;
  std::int16_t FsfsBlock1Word = 0;
  std::int32_t FsfsSeed1 = 0;
  std::array<std::int16_t, kFsfsBlock1Words> FsfsWords{};
  std::int32_t FsfsBlock2Length = 0;  // read unsigned: 0..65535
  std::int16_t FsfsBlock2High = 0;
  std::int32_t FsfsSeed2 = 0;
  std::vector<std::int16_t> FsfsWords2;
  bool FsfsTrailerFlag = false;
  std::vector<std::uint8_t> FsfsTail;

  // --- Derived values and state ------------------------------------------------------------
  int FileVersion = kVersionUnsupported;
  int FlightModel = 0;
  std::int32_t N1ThrustMax = 0;
  bool EditingEnabled = false;

  // Empties the FS6 name, description and simulator texts, blanks the eight performance
  // lines and zeroes PanelCode, Winglets and PropTypeF6 (which FSFS files lack); nothing else.
  // Called once the version is known, before the reader runs.
  void ClearForOpen();
  // Unsigned sums of the main and auxiliary tank capacities.
  void RecomputeFuelTotals();
  // Applies the flight-model rule (panel code, engine count, a few refining coefficients),
  // stores the result in FlightModel and returns it; kFlightModelNone when the panel code
  // gives no flight model.
  int DeriveFlightModel();
};

// The flight-model rule as a pure function of the values it reads.
int FlightModelFor(const AircraftModel& model);

// The aircraft's name as a file of `version` holds it: FS6 records keep their own.
const std::string& CraftNameOf(const AircraftModel& model, int version);

// Cuts `text` to `width` characters or pads it with blanks on the right.
std::string FitFixedText(const std::string& text, std::size_t width);

}  // namespace tavo32
