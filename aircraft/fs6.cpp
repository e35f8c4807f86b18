/*
 * Turns FS6 aircraft files into model fields and back, treating a file as a run of records, each
 * an int32 identifier, an int32 length and that many data bytes. Both directions look records up
 * in one table, kRecords, which ties an identifier to its field slots or its text member. ReadFs6
 * walks the records from offset 0, stores the known ones and then refreshes the values derived
 * from them; unknown ones are stepped over and not kept. WriteFs6 gets its records from
 * Fs6RecordOrder, which goes by flight model and engine type and not by what the file held.
 * Fs6UnfitFields has to be asked before a write, because the writer itself narrows Mmo without a
 * check.
 */
#include "aircraft/fs6.h"

#include <algorithm>
#include <iterator>

#include "aircraft/errors.h"
#include "aircraft/flight_models.h"
#include "aircraft/layout.h"
#include "aircraft/numeric.h"

namespace tavo32 {
namespace {

using S = FieldSlot;

// --- Record layouts ------------------------------------------------------------------------

constexpr S kColours[] = {TAVO32_SLOT(Colours, 0)};
constexpr S kCtrlEffect[] = {TAVO32_SLOT(CtrlEffect, 0)};
// Slot offsets count from the first data byte, behind the eight bytes of identifier and length, so
// PayloadMoment at 6 sits 14 bytes into the record.
constexpr S kPilot[] = {TAVO32_SLOT(PilotLoc, 0), TAVO32_SLOT(PayloadMoment, 6), TAVO32_SLOT(FuselageAngle, 10)};
constexpr S kTanks[] = {TAVO32_SLOT(TankCap, 0), TAVO32_SLOT(TankCapOther, 8)};
// A value outside the range makes ReadSlots return the error number: for 0x0310 that is 6000 + 3 *
// 100 + 1 * 10 + 0 = 6310. The digits add up in decimal, so an identifier with a letter in it
// could share a number with another one: 0x031A and 0x0320 both give 6320.
constexpr S kEngineType[] = {TAVO32_SLOT(EngineType, 0).Check(0, 2, Fs6ConfigError(0x0310))};
constexpr S kNumEngines[] = {TAVO32_SLOT(NumEngines, 0).Check(0, 4, Fs6ConfigError(0x0311))};
constexpr S kFuelDensity[] = {TAVO32_SLOT(FuelDensity, 0)};
constexpr S kRevThrust[] = {TAVO32_SLOT(RevThrust, 0)};
constexpr S kLandMe[] = {TAVO32_SLOT(LandMe, 0).Check(0, 2, Fs6ConfigError(0x0314))};
constexpr S kFlapNotches[] = {TAVO32_SLOT(FlapNotches, 0)};
constexpr S kAutoPilot[] = {TAVO32_SLOT(AutoPilot, 0).Check(0, 2, Fs6ConfigError(0x0317))};
constexpr S kFlapFit[] = {TAVO32_SLOT(FlapFit, 0).Check(0, 2, Fs6ConfigError(0x0318))};
constexpr S kOpt0319[] = {TAVO32_SLOT(Opt0319, 0).Check(0, 2, Fs6ConfigError(0x0319))};
constexpr S kAutoMixture[] = {TAVO32_SLOT(AutoMixture, 0).Check(0, 1, Fs6ConfigError(0x0321))};
constexpr S kOpt0322[] = {TAVO32_SLOT(Opt0322, 0).Check(0, 2, Fs6ConfigError(0x0322))};
constexpr S kSpoilerFit[] = {TAVO32_SLOT(SpoilerFit, 0).Check(0, 2, Fs6ConfigError(0x0327))};
constexpr S kWheelSteer[] = {TAVO32_SLOT(WheelSteer, 0).Check(0, 2, Fs6ConfigError(0x0328))};
// The range 0 to 3 is wider than that of the neighbouring options; AfterRead relies on it when it
// derives PropType.
constexpr S kAutoPitch[] = {TAVO32_SLOT(AutoPitch, 0).Check(0, 3, Fs6ConfigError(0x0330))};
constexpr S kOpt0331[] = {TAVO32_SLOT(Opt0331, 0).Check(0, 2, Fs6ConfigError(0x0331))};
constexpr S kWheelBrake[] = {TAVO32_SLOT(WheelBrake, 0).Check(0, 2, Fs6ConfigError(0x0332))};
constexpr S kOpt0333[] = {TAVO32_SLOT(Opt0333, 0).Check(0, 2, Fs6ConfigError(0x0333))};
constexpr S kNavObiRmi[] = {TAVO32_SLOT(NavObiRmi, 0).Check(0, 1, Fs6ConfigError(0x0334))};
constexpr S kNavRadio[] = {TAVO32_SLOT(NavRadio, 0).Check(0, 2, Fs6ConfigError(0x0335))};

// Primary aerodynamics. Reading stops at a bad Canard, leaving every later field unread.
constexpr S kPrimary[] = {
    TAVO32_SLOT(PanelCode, 0),      TAVO32_SLOT(CoG, 2),
    TAVO32_SLOT(RollMOI, 8),        TAVO32_SLOT(RollDamper, 12),
    TAVO32_SLOT(PitchMOI, 16),      TAVO32_SLOT(YawMOI, 20),
    TAVO32_SLOT(CdZeroLift, 24),    TAVO32_SLOT(DragFactor, 26),
    TAVO32_SLOT(CdFlaps, 28),       TAVO32_SLOT(CdGear, 30),
    TAVO32_SLOT(CdInduced, 32),     TAVO32_SLOT(CdSpoiler, 34),
    TAVO32_SLOT(DragTemplate, 36),  TAVO32_SLOT(AutoPTemplate, 42),
    TAVO32_SLOT(StallClean, 48),    TAVO32_SLOT(StallDirty, 50),
    TAVO32_SLOT(MGLW, 52),          TAVO32_SLOT(MGTOW, 56),
    TAVO32_SLOT(IasAdjust, 60),     TAVO32_SLOT(WeightTemplate, 62),
    TAVO32_SLOT(ZFW, 68),           TAVO32_SLOT(RetractGear, 72),
    TAVO32_SLOT(Winglets, 74),      TAVO32_SLOT(StabArea, 76),
    TAVO32_SLOT(Canard, 78).Check(0, 2, kErrCanard),
    TAVO32_SLOT(StabMOI, 80),       TAVO32_SLOT(StabLocn, 82),
    TAVO32_SLOT(StabSpan, 84),      TAVO32_SLOT(TailArea, 86),
    TAVO32_SLOT(TailMOI, 88),       TAVO32_SLOT(TailLocn, 90),
    TAVO32_SLOT(WingSweep, 92),     TAVO32_SLOT(WingLocn, 94),
    TAVO32_SLOT(WingMChord, 96),    TAVO32_SLOT(WingArea, 98),
    TAVO32_SLOT(Dihedral, 102),     TAVO32_SLOT(WingOther, 104),
    TAVO32_SLOT(WingSpan, 106),     TAVO32_SLOT(WingFactor, 108),
    TAVO32_SLOT(WingCDiAspect, 110), TAVO32_SLOT(CrashResist, 114),
    TAVO32_SLOT(MaxAoA, 116),       TAVO32_SLOT(Vmo, 118),
    TAVO32_SLOT(AileronScalar, 122), TAVO32_SLOT(ElevatorScalar, 124),
    TAVO32_SLOT(RudderScalar, 126), TAVO32_SLOT(Rpy1Template, 128),
    TAVO32_SLOT(Rpy2Scalar, 134),   TAVO32_SLOT(Rpy2Coeff, 136),
};

// A slot has room up to the next offset: PitchStabMom4to8 starts at 56 and Coef1128 at 76, which
// leaves it 20 bytes. A model member that grows past its room would overlap its neighbour in the
// file.
constexpr S kSecondary[] = {
    TAVO32_SLOT(Stab1, 0),             TAVO32_SLOT(PitchStabMom1, 2),
    TAVO32_SLOT(PitchStabCompD, 6),    TAVO32_SLOT(PitchStabMom2, 8),
    TAVO32_SLOT(PitchStabCompAP, 12),  TAVO32_SLOT(HStabLift, 14),
    TAVO32_SLOT(FlapsLift, 16),        TAVO32_SLOT(Stab2, 18),
    TAVO32_SLOT(AileronLift, 24),      TAVO32_SLOT(YawStabMom1, 26),
    TAVO32_SLOT(Coef1113, 30),         TAVO32_SLOT(WingLift, 32),
    TAVO32_SLOT(Coef1115, 34),         TAVO32_SLOT(RollStabMom1, 36),
    TAVO32_SLOT(Coef1117, 40),         TAVO32_SLOT(YawStabMom2, 44),
    TAVO32_SLOT(Coef1120, 48),         TAVO32_SLOT(PitchStabMom3, 50),
    TAVO32_SLOT(PitchStabComp, 54),    TAVO32_SLOT(PitchStabMom4to8, 56),
    TAVO32_SLOT(Coef1128, 76),         TAVO32_SLOT(FlapMoment, 80),
    TAVO32_SLOT(GearMoment, 82),       TAVO32_SLOT(YawStabMom3, 84),
    TAVO32_SLOT(YawStabComp, 88),      TAVO32_SLOT(YawStabMom4, 96),
    TAVO32_SLOT(Coef1138, 100),        TAVO32_SLOT(Coef1140, 104),
    TAVO32_SLOT(YawStabMom5, 108),     TAVO32_SLOT(Coef1143, 112),
    TAVO32_SLOT(Coef1146, 118),        TAVO32_SLOT(YawStabCompAP, 122),
    TAVO32_SLOT(YawStabMom6, 130),     TAVO32_SLOT(Coef1154, 138),
    TAVO32_SLOT(FuelMainLoc, 142),     TAVO32_SLOT(FuelAuxLoc, 148),
    TAVO32_SLOT(OtherLoc, 154),        TAVO32_SLOT(Eng1Loc, 160),
    TAVO32_SLOT(Eng2Loc, 166),         TAVO32_SLOT(Eng3Loc, 172),
    TAVO32_SLOT(Eng4Loc, 178),         TAVO32_SLOT(MainGearLoc, 184),
    TAVO32_SLOT(CentreGearLoc, 190),   TAVO32_SLOT(MGImpactMax, 196),
    TAVO32_SLOT(MGImpactMin, 200),     TAVO32_SLOT(CGImpactMax, 204),
    TAVO32_SLOT(CGImpactMin, 208),     TAVO32_SLOT(Coef1169, 212),
    TAVO32_SLOT(TailScrapeLoc, 214),   TAVO32_SLOT(NoseScrapeLoc, 220),
    TAVO32_SLOT(WingScrapeLoc, 226),   TAVO32_SLOT(Coef1173, 232),
};

constexpr S kReciprocating[] = {
    TAVO32_SLOT(ROPressScal, 0), TAVO32_SLOT(ROTempScal, 2), TAVO32_SLOT(Rs0500_3, 4),
    TAVO32_SLOT(HighRPM, 14),    TAVO32_SLOT(Rs0500_9, 16),  TAVO32_SLOT(ShaftHP, 30),
    TAVO32_SLOT(Rs0500_17, 32),  TAVO32_SLOT(PropDiam, 34),  TAVO32_SLOT(EGTScalar, 36),
    TAVO32_SLOT(Rs0500_21, 38),  TAVO32_SLOT(PropTypeF6, 52), TAVO32_SLOT(Rs0500_28, 54),
    TAVO32_SLOT(Rs0500_29, 56),
};

// N1ThrustRaw stays in file units, and the writer stores this word rather than N1ThrustMax.
// DeriveEditorFields makes the value in pounds from it for jets: 300 / 256 * 35 is about 41.02,
// which rounds to 41 and gives 4100.
constexpr S kTurbine[] = {
    TAVO32_SLOT(OilPressScal, 0),    TAVO32_SLOT(OilPressLimit1, 2), TAVO32_SLOT(OilPressLimit2, 4),
    TAVO32_SLOT(Rs0600_04, 6),       TAVO32_SLOT(OilTempUnit, 8),    TAVO32_SLOT(N2Warmup, 10),
    TAVO32_SLOT(N2Spool, 12),        TAVO32_SLOT(N1Spool, 14),       TAVO32_SLOT(Rs0600_09, 16),
    TAVO32_SLOT(OilPGaugeScale, 18), TAVO32_SLOT(Rs0600_11, 20),     TAVO32_SLOT(N2Fuel, 22),
    TAVO32_SLOT(Rs0600_13, 24),      TAVO32_SLOT(N2Flameout, 36),    TAVO32_SLOT(N1ThrustRaw, 38),
    TAVO32_SLOT(N1TempScalar, 40),   TAVO32_SLOT(N1SpecFC, 42),
};

// For records whose data is described by one model member at offset 0. The name is pasted
// together, so TAVO32_TABLE(Table0400) defines kTable0400, the name kRecords refers to.
#define TAVO32_TABLE(field) constexpr S k##field[] = {TAVO32_SLOT(field, 0)}
TAVO32_TABLE(Table0400); TAVO32_TABLE(Table0401); TAVO32_TABLE(Table0402);
TAVO32_TABLE(Table0410); TAVO32_TABLE(Table0411); TAVO32_TABLE(Table0412); TAVO32_TABLE(Table0413);
TAVO32_TABLE(Table0420); TAVO32_TABLE(Table0421); TAVO32_TABLE(Table0422); TAVO32_TABLE(Table0423);
TAVO32_TABLE(Table0430); TAVO32_TABLE(Table0431); TAVO32_TABLE(Table0432); TAVO32_TABLE(Table0433);
TAVO32_TABLE(Table0440); TAVO32_TABLE(Table0441); TAVO32_TABLE(Table0442); TAVO32_TABLE(Table0443);
TAVO32_TABLE(Table0450); TAVO32_TABLE(Table0451); TAVO32_TABLE(Table0452); TAVO32_TABLE(Table0453);
TAVO32_TABLE(Table0454);
TAVO32_TABLE(Table0460); TAVO32_TABLE(Table0461); TAVO32_TABLE(Table0462); TAVO32_TABLE(Table0463);
TAVO32_TABLE(Table0464);
TAVO32_TABLE(Table0470); TAVO32_TABLE(Table0471); TAVO32_TABLE(Table0472);
TAVO32_TABLE(Table0501); TAVO32_TABLE(Table0502); TAVO32_TABLE(Table0503); TAVO32_TABLE(Table0504);
TAVO32_TABLE(Table0601); TAVO32_TABLE(Table0602); TAVO32_TABLE(Table0603); TAVO32_TABLE(Table0604);
TAVO32_TABLE(Table0605); TAVO32_TABLE(Table0606);
TAVO32_TABLE(AutoPilotTable); TAVO32_TABLE(AutoPilotLimits); TAVO32_TABLE(Rec1202);
#undef TAVO32_TABLE

// --- Records -------------------------------------------------------------------------------

enum class RecordKind : std::uint8_t {
  Text,   // variable-length text into `text`
  Fixed,  // `slots` at the start of the data
  Mmo,    // one int32 holding Mmo x 10
};

// The kind decides which members count: Text uses `text`, Fixed uses `length` and `slots`, and Mmo
// uses `length` alone. The reader ignores `length` and steps by the length found in the file.
struct Fs6Record {
  std::int32_t id;
  RecordKind kind;
  std::int32_t length;  // written length of a fixed record
  std::span<const S> slots;
  // A pointer to member lets one constant table name a field of whichever model is passed in
  // later; it is null for records that are not text.
  std::string AircraftModel::*text;
};

// The length stays 0 because the writer takes it from the string it is about to write.
constexpr Fs6Record TextRecord(std::int32_t id, std::string AircraftModel::*field) {
  return {id, RecordKind::Text, 0, {}, field};
}
// The span does not own its slots, so they must come from an array that lives as long as the
// table, as the namespace-scope arrays above do.
constexpr Fs6Record FixedRecord(std::int32_t id, std::int32_t length, std::span<const S> slots) {
  return {id, RecordKind::Fixed, length, slots, nullptr};
}

// The order here has no effect on the written file. Each identifier may appear once, since
// FindRecord stops at the first match, and a fixed length must be at least 1 and reach the end of
// the last slot: 0x0500 has its last slot at 56 and a length of 58. Bytes written past the length
// would be overwritten by the next record.
const Fs6Record kRecords[] = {
    TextRecord(0x0001, &AircraftModel::CraftNameF6),
    TextRecord(0x0002, &AircraftModel::DescriptionF6),
    TextRecord(0x0003, &AircraftModel::PerfSpecF6),
    TextRecord(0x0004, &AircraftModel::RegistrationF6),
    TextRecord(0x0100, &AircraftModel::SimNameF6),
    TextRecord(0x0101, &AircraftModel::ComplexModelFile),
    TextRecord(0x0102, &AircraftModel::SimpleModelFile),
    TextRecord(0x0103, &AircraftModel::CrashModelFile),
    FixedRecord(0x0200, 32, kColours),
    FixedRecord(0x0300, 12, kCtrlEffect),
    FixedRecord(0x0301, 12, kPilot),
    FixedRecord(0x0302, 12, kTanks),
    FixedRecord(0x0310, 1, kEngineType),
    FixedRecord(0x0311, 2, kNumEngines),
    FixedRecord(0x0312, 2, kFuelDensity),
    FixedRecord(0x0313, 2, kRevThrust),
    FixedRecord(0x0314, 2, kLandMe),
    FixedRecord(0x0315, 2, kFlapNotches),
    {0x0316, RecordKind::Mmo, 4, {}, nullptr},
    FixedRecord(0x0317, 4, kAutoPilot),
    FixedRecord(0x0318, 4, kFlapFit),
    FixedRecord(0x0319, 4, kOpt0319),
    FixedRecord(0x0321, 4, kAutoMixture),
    FixedRecord(0x0322, 4, kOpt0322),
    FixedRecord(0x0327, 4, kSpoilerFit),
    FixedRecord(0x0328, 4, kWheelSteer),
    FixedRecord(0x0330, 4, kAutoPitch),
    FixedRecord(0x0331, 4, kOpt0331),
    FixedRecord(0x0332, 4, kWheelBrake),
    FixedRecord(0x0333, 8, kOpt0333),
    FixedRecord(0x0334, 4, kNavObiRmi),
    FixedRecord(0x0335, 8, kNavRadio),
    FixedRecord(0x0400, 34, kTable0400),
    FixedRecord(0x0401, 34, kTable0401),
    FixedRecord(0x0402, 66, kTable0402),
    FixedRecord(0x0410, 34, kTable0410),
    FixedRecord(0x0411, 34, kTable0411),
    FixedRecord(0x0412, 34, kTable0412),
    FixedRecord(0x0413, 34, kTable0413),
    FixedRecord(0x0420, 34, kTable0420),
    FixedRecord(0x0421, 34, kTable0421),
    FixedRecord(0x0422, 34, kTable0422),
    FixedRecord(0x0423, 34, kTable0423),
    FixedRecord(0x0430, 34, kTable0430),
    FixedRecord(0x0431, 34, kTable0431),
    FixedRecord(0x0432, 34, kTable0432),
    FixedRecord(0x0433, 34, kTable0433),
    FixedRecord(0x0440, 34, kTable0440),
    FixedRecord(0x0441, 34, kTable0441),
    FixedRecord(0x0442, 34, kTable0442),
    FixedRecord(0x0443, 34, kTable0443),
    FixedRecord(0x0450, 34, kTable0450),
    FixedRecord(0x0451, 34, kTable0451),
    FixedRecord(0x0452, 34, kTable0452),
    FixedRecord(0x0453, 34, kTable0453),
    FixedRecord(0x0454, 34, kTable0454),
    FixedRecord(0x0460, 34, kTable0460),
    FixedRecord(0x0461, 34, kTable0461),
    FixedRecord(0x0462, 34, kTable0462),
    FixedRecord(0x0463, 34, kTable0463),
    FixedRecord(0x0464, 34, kTable0464),
    FixedRecord(0x0470, 66, kTable0470),
    FixedRecord(0x0471, 34, kTable0471),
    FixedRecord(0x0472, 34, kTable0472),
    FixedRecord(0x0500, 58, kReciprocating),
    FixedRecord(0x0501, 34, kTable0501),
    FixedRecord(0x0502, 34, kTable0502),
    FixedRecord(0x0503, 162, kTable0503),
    FixedRecord(0x0504, 162, kTable0504),
    FixedRecord(0x0600, 44, kTurbine),
    FixedRecord(0x0601, 34, kTable0601),
    FixedRecord(0x0602, 34, kTable0602),
    FixedRecord(0x0603, 34, kTable0603),
    FixedRecord(0x0604, 34, kTable0604),
    FixedRecord(0x0605, 34, kTable0605),
    FixedRecord(0x0606, 34, kTable0606),
    FixedRecord(0x1000, 140, kPrimary),
    FixedRecord(0x1100, 240, kSecondary),
    FixedRecord(0x1200, 672, kAutoPilotTable),
    FixedRecord(0x1201, 36, kAutoPilotLimits),
    FixedRecord(0x1202, 4, kRec1202),
};

// Returns nullptr for an identifier the table lacks, which the reader takes as a record to step
// over. The pointer leads into the static table and stays valid.
const Fs6Record* FindRecord(std::int32_t id) {
  const auto it = std::find_if(std::begin(kRecords), std::end(kRecords), [id](const Fs6Record& r) { return r.id == id; });
  return it == std::end(kRecords) ? nullptr : &*it;
}

// Aspect ratio from span and mean chord. A zero chord has no ratio (0 is held); a ratio
// beyond 16 bits is held at the nearest bound.
std::int16_t AspectRatioFromChord(std::int16_t span, std::int16_t chord) {
  if (chord == 0) return 0;
  // The result is in hundredths, and the cast keeps the fraction: span 36 and chord 5 give 7.2 and
  // so 720, where integer division would give 700. Span 1000 and chord 1 give 100000, which the
  // clamp below holds at 32767.
  const std::int64_t r = RoundHalfEven(static_cast<double>(span) / chord * 100.0);
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(r, -32768, 32767));
}

// Work done after a record has been read successfully.
void AfterRead(std::int32_t id, AircraftModel& model) {
  // Each case depends on fields of its own record alone, so records may come in any order in the
  // file. A repeated record simply derives the value again from the newer fields.
  switch (id) {
    case 0x0302: model.RecomputeFuelTotals(); break;
    // AutoPitch has passed its 0 to 3 check by now, so PropType lands in -1 to 2. The writer
    // stores AutoPitch, so a change to PropType alone does not reach the file.
    case 0x0330: model.PropType = static_cast<std::int16_t>(model.AutoPitch - 1); break;
    // Span and chord both sit behind Canard in this record, so a failed Canard check leaves the
    // earlier AspectRatio in place. FS5 files derive the same field from span and wing area
    // instead.
    case 0x1000: model.AspectRatio = AspectRatioFromChord(model.WingSpan, model.WingMChord); break;
    default: break;
  }
}

void AppendIds(std::vector<std::int32_t>& ids, std::initializer_list<std::int32_t> more) {
  ids.insert(ids.end(), more.begin(), more.end());
}

}  // namespace

// The reader made here is gone on return, and its Reach() with it. A caller that wants to know
// whether reads ran past the end of the file passes its own ByteReader.
int ReadFs6(std::span<const std::uint8_t> file, AircraftModel& model) { return ReadFs6(ByteReader(file), model); }

// Returns kOk or the number of the first failed check; fields stored before the failure keep their
// new values. Fields of records the file lacks are left as the model had them, and of repeated
// records the last one wins. FlightModel is not set here: DeriveEditorFields works it out from the
// panel code afterwards.
int ReadFs6(const ByteReader& in, AircraftModel& model) {
  std::int64_t offset = 0;
  // A single leftover byte does not start a record: in a file of 100 bytes, offset 99 ends the
  // loop, while offset 98 still reads a frame whose missing bytes are zero. size() is signed, so
  // an empty file compares 0 with -1 and gives kOk.
  while (offset < in.size() - 1) {
    const std::int32_t id = in.I32(offset);
    const std::int32_t length = in.I32(offset + 4);
    // Held in 64 bits so that adding even the largest int32 length cannot overflow.
    const std::int64_t data = offset + 8;
    // A negative length would move the walk backwards. With -8 the next offset would be this same
    // record again, and the loop would never end. Past this check each pass advances by at least
    // eight bytes.
    if (length < 0) return kErrFs6RecordLength;
    if (const Fs6Record* record = FindRecord(id)) {
      switch (record->kind) {
        case RecordKind::Text:
          // Text records are taken whole; one that claims more bytes than the file still holds
          // is damaged, and taking it would allocate on the file's say-so.
          if (length > in.size() - data) return kErrFs6RecordLength;
          // The text keeps the full stated length, NULs included, so it can be written back byte
          // for byte; a length of 0 gives an empty string.
          model.*(record->text) = in.Text(data, length);
          break;
        case RecordKind::Mmo:
          // The file holds ten times the model value, and halves round to even: 8185 becomes 818,
          // which is written back as 8180.
          model.Mmo = static_cast<std::int32_t>(RoundHalfEven(in.I32(data) / 10.0));
          break;
        case RecordKind::Fixed:
          if (const int err = ReadSlots(in, data, record->slots, model)) return err;
          break;
      }
      // Reached for known records that were read without error, so derived values are never
      // computed from a record that failed its check.
      AfterRead(id, model);
    }
    // Steps by the length in the file, not the one in the table, so a record longer than its slots
    // need still leads to the next frame.
    offset = data + length;
  }
  return kOk;
}

// The list is built from the model alone, so records absent from the file that was read are
// written too, and engine or autopilot records that the flight model does not carry are dropped.
// The sequence is deliberately spelled out group by group and is not ascending: 0x0004 follows
// 0x0001, and 0x0321 comes before 0x0310.
std::vector<std::int32_t> Fs6RecordOrder(const AircraftModel& model) {
  const int fm = model.FlightModel;
  std::vector<std::int32_t> ids;
  AppendIds(ids, {0x0001, 0x0004, 0x0002, 0x0003, 0x0100, 0x0101, 0x0102, 0x0103});
  AppendIds(ids, {0x0200, 0x0300, 0x0301, 0x0302});
  AppendIds(ids, {0x0321, 0x0322, 0x0327, 0x0328, 0x0331, 0x0332, 0x0330, 0x0333, 0x0334, 0x0335});
  AppendIds(ids, {0x0310, 0x0311, 0x0312, 0x0313, 0x0314, 0x0317, 0x0318, 0x0319, 0x0315, 0x0316});
  AppendIds(ids, {0x1000, 0x1100});
  // Flight models 1, 3 and 9 leave these out; a model without a flight model keeps them.
  if (HasAutopilotRecords(fm)) AppendIds(ids, {0x1200, 0x1201, 0x1202});
  if (HasTable0472(fm)) AppendIds(ids, {0x0472});
  AppendIds(ids, {0x0400, 0x0401, 0x0402, 0x0410, 0x0411, 0x0412, 0x0413, 0x0420, 0x0421, 0x0422, 0x0423,
                  0x0430, 0x0431, 0x0432, 0x0433, 0x0440, 0x0441, 0x0442, 0x0443, 0x0450, 0x0451, 0x0452,
                  0x0453, 0x0454, 0x0460, 0x0461, 0x0462, 0x0463, 0x0464, 0x0470, 0x0471});
  // Without a flight model the engine records would all be dropped; keep those of the
  // engine type instead, so a resave does not lose the engine.
  const bool recip = IsPistonModel(fm) || (fm == kFlightModelNone && model.EngineType == 0);
  // Once a flight model is set, EngineType has no say: model 2 gets the turbine records even with
  // EngineType 0, and the gliders 1 and 6 get neither set. No entry of kFlightModels is both
  // piston and turbine, so at most one set is written.
  const bool turbine = IsTurbineModel(fm) || (fm == kFlightModelNone && model.EngineType == 1);
  if (recip) AppendIds(ids, {0x0500, 0x0501, 0x0502, 0x0503, 0x0504});
  if (turbine) AppendIds(ids, {0x0600, 0x0601, 0x0602, 0x0603, 0x0604, 0x0605, 0x0606});
  return ids;
}

Bytes WriteFs6(const AircraftModel& model) {
  ByteWriter out;
  // Saves repeated allocation; a larger image still grows as needed.
  out.Reserve(8192);
  for (const std::int32_t id : Fs6RecordOrder(model)) {
    // Dereferenced without a null check, so an identifier added to Fs6RecordOrder must also be
    // added to kRecords.
    const Fs6Record& record = *FindRecord(id);
    out.I32(id);
    switch (record.kind) {
      case RecordKind::Text: {
        const std::string& text = model.*(record.text);
        out.I32(static_cast<std::int32_t>(text.size()));
        out.Text(text);
        break;
      }
      case RecordKind::Mmo:
        out.I32(record.length);
        // The product is formed in 64 bits, and the cast then wraps whatever does not fit;
        // Fs6UnfitFields tests the same product beforehand.
        out.I32(static_cast<std::int32_t>(std::int64_t{model.Mmo} * 10));
        break;
      case RecordKind::Fixed: {
        out.I32(record.length);
        const std::size_t data = out.position();
        // Goes to the last data byte, so that writing it makes ByteWriter fill the whole record
        // with zeros. With length 58 and data at 100, the zero lands on 157 and the image grows to
        // 158 bytes. This must come before WriteSlots, or the zero would wipe the last byte of a
        // slot that ends the record.
        out.Seek(data + static_cast<std::size_t>(record.length) - 1);
        out.U8(0);  // the whole record exists even where no slot covers it
        WriteSlots(out, data, record.slots, model);
        // The slots may end short of the record, so the position is set by the length; the next
        // identifier must start exactly where the reader will look for it.
        out.Seek(data + static_cast<std::size_t>(record.length));
        break;
      }
    }
  }
  return out.Take();
}

std::vector<std::string> Fs6UnfitFields(const AircraftModel& model) {
  std::vector<std::string> names;
  // The largest Mmo that fits is 214748364, written as 2147483640; one more gives 2147483650,
  // which is beyond int32.
  if (!FitsInt32(std::int64_t{model.Mmo} * 10)) names.emplace_back("Mmo");
  return names;
}

}  // namespace tavo32
