/*
 * Drives the FS6 reader and writer with files built byte by byte, then checks the returned code
 * and the model's fields. A file is a chain of records, each a 32-bit id, a 32-bit data length and
 * the data, low byte first; Started() supplies the two records that version detection needs. The
 * write tests walk WriteFs6 output by its own length fields and compare it with Fs6RecordOrder,
 * and the round trip joins both directions.
 */
#include "aircraft/fs6.h"

#include <gtest/gtest.h>

#include "aircraft/errors.h"
#include "aircraft/identify.h"
#include "fs6_fixture.h"

namespace tavo32 {
namespace {

using test::Fs6File;
using test::PrimaryRecord;

// Record identifiers in the order they stand in `file`.
std::vector<std::int32_t> RecordIds(const Bytes& file) {
  const ByteReader in(file);
  std::vector<std::int32_t> ids;
  // Each step is the 8-byte head plus the stored length, so the walk relies on lengths that are
  // not negative: -8 would keep it at the same record. It is used here on WriteFs6 output.
  for (std::int64_t at = 0; at + 8 <= in.size(); at += 8 + in.I32(at + 4)) ids.push_back(in.I32(at));
  return ids;
}

// Offset of the first record `id` in `file`, or -1.
std::int64_t FindRecordAt(const Bytes& file, std::int32_t id) {
  const ByteReader in(file);
  for (std::int64_t at = 0; at + 8 <= in.size(); at += 8 + in.I32(at + 4)) {
    if (in.I32(at) == id) return at;
  }
  return -1;
}

TEST(Fs6Read, TextRecordsKeepTheirExactBytesIncludingTheNul) {
  // The explicit length 5 is needed: a std::string made from the bare literal would stop at the
  // NUL and hold four characters.
  const Bytes file = Fs6File::Started().Text(0x0100, std::string("Sim1\0", 5)).Text(0x0004, "N1234").bytes();
  AircraftModel m;
  ASSERT_EQ(ReadFs6(file, m), 0);
  EXPECT_EQ(m.CraftNameF6, std::string("Test\0", 5));
  EXPECT_EQ(m.SimNameF6, std::string("Sim1\0", 5));
  EXPECT_EQ(m.RegistrationF6, "N1234");
}

TEST(Fs6Read, MmoIsTheStoredValueOverTenRoundedHalfToEven) {
  // 15 and 25 both give 2 (1.5 goes up, 2.5 goes down to the even neighbour); rounding halves away
  // from zero would give 2 and 3.
  for (const auto& [stored, mmo] : std::vector<std::pair<int, int>>{{15, 2}, {25, 2}, {35, 4}, {16384, 1638}, {-15, -2}}) {
    AircraftModel m;
    ASSERT_EQ(ReadFs6(Fs6File::Started().Longs(0x0316, {stored}).bytes(), m), 0);
    EXPECT_EQ(m.Mmo, mmo) << stored;
  }
  AircraftModel m;
  m.Mmo = 2;
  const Bytes out = WriteFs6(m);
  AircraftModel back;
  ASSERT_EQ(ReadFs6(out, back), 0);
  // Writing multiplies by ten again: Mmo 2 is stored as 20, found 8 bytes past the record's start,
  // behind its id and length.
  const std::int64_t at = FindRecordAt(out, 0x0316);
  ASSERT_GE(at, 0);
  EXPECT_EQ(ByteReader(out).I32(at + 8), 20);
}

// One record and the code ReadFs6 should return for it, 0 when accepted. The failing codes in this
// table are 6000 plus the id's hex digits read as decimal, so 0x0310 gives 6310.
struct RangeCase {
  std::int32_t id;
  Bytes data;
  int error;
};

TEST(Fs6Read, ConfigurationRangeChecks) {
  const auto b = [](std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
  };
  // Values are signed and stored low byte first, so 00 00 00 80 in the second half of 0x0335 is
  // the lowest 32-bit number and fails for being below zero.
  const std::vector<RangeCase> cases = {
      {0x0310, b({3}), 6310},
      {0x0310, b({2}), 0},
      {0x0311, b({5, 0}), 6311},
      {0x0311, b({0xFF, 0xFF}), 6311},  // -1
      {0x0314, b({3, 0}), 6314},
      {0x0317, b({3, 0, 0, 0}), 6317},
      {0x0321, b({2, 0, 0, 0}), 6321},
      {0x0330, b({3, 0, 0, 0}), 0},
      {0x0330, b({4, 0, 0, 0}), 6330},
      {0x0333, b({2, 0, 0, 0, 3, 0, 0, 0}), 6333},  // second value alone is out of range
      {0x0334, b({2, 0, 0, 0}), 6334},
      {0x0335, b({0, 0, 0, 0, 0, 0, 0, 0x80}), 6335},
      // Both radios take 0 to 2.
      {0x0335, b({2, 0, 0, 0, 2, 0, 0, 0}), 0},
      {0x0335, b({3, 0, 0, 0, 0, 0, 0, 0}), 6335},
      {0x0335, b({0, 0, 0, 0, 3, 0, 0, 0}), 6335},
      {0x0335, b({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), 6335},  // -1
  };
  for (const RangeCase& c : cases) {
    AircraftModel m;
    EXPECT_EQ(ReadFs6(Fs6File::Started().Record(c.id, c.data).Words(0x0312, {77}).bytes(), m), c.error)
        << std::hex << c.id;
    // The read stops at the failed record: the later record is not read.
    EXPECT_EQ(m.FuelDensity, c.error == 0 ? 77 : 0) << std::hex << c.id;
  }
}

TEST(Fs6Read, AutoPitchSetsPropTypeAndSecondOpt0333ValueIsStoredBeforeItFails) {
  AircraftModel m;
  ASSERT_EQ(ReadFs6(Fs6File::Started().Longs(0x0330, {3}).bytes(), m), 0);
  EXPECT_EQ(m.PropType, 2);
  // The same model is read into again: 1 is stored, 3 is refused, and the 1 stays, since a failed
  // read does not roll back what it has already set.
  EXPECT_EQ(ReadFs6(Fs6File::Started().Longs(0x0333, {1, 3}).bytes(), m), 6333);
  EXPECT_EQ(m.Opt0333[0], 1);
}

TEST(Fs6Read, BadCanardStopsThePrimaryRecordAtItsOffset) {
  AircraftModel m;
  // Marks that differ from the 99 and 500 in the record, so a field that was read can be told from
  // one left alone.
  m.StabMOI = 11;
  m.WingSpan = 22;
  const Bytes primary = PrimaryRecord({{0, 62}, {76, 40}, {78, 3}, {80, 99}, {106, 500}});
  EXPECT_EQ(ReadFs6(Fs6File::Started().Record(0x1000, primary).bytes(), m), kErrCanard);
  EXPECT_EQ(m.PanelCode, 62);
  EXPECT_EQ(m.StabArea, 40);
  EXPECT_EQ(m.Canard, 3);
  EXPECT_EQ(m.StabMOI, 11);  // behind Canard: unread
  EXPECT_EQ(m.WingSpan, 22);
}

TEST(Fs6Read, AspectRatioFromSpanAndChord) {
  struct Case {
    std::int16_t span, chord, ratio;
  };
  // 400 / 64 * 100 = 625; 5 / 2 * 100 = 250; chord 0 has no ratio; 30000 / 1 * 100 saturates.
  for (const Case& c : {Case{400, 64, 625}, Case{5, 2, 250}, Case{400, 0, 0}, Case{30000, 1, 32767}, Case{-30000, 1, -32768}}) {
    AircraftModel m;
    ASSERT_EQ(ReadFs6(Fs6File::Started().Record(0x1000, PrimaryRecord({{96, c.chord}, {106, c.span}})).bytes(), m), 0);
    EXPECT_EQ(m.AspectRatio, c.ratio) << c.span << "/" << c.chord;
  }
}

TEST(Fs6Read, TankRecordRecomputesFuelTotalsUnsigned) {
  AircraftModel m;
  ASSERT_EQ(ReadFs6(Fs6File::Started().Words(0x0302, {-1, 10, 20, 30, 5, 6}).bytes(), m), 0);
  // The first word, -1, counts as 65535, so the main total is 65535 + 10 = 65545. The next pair
  // gives 20 + 30 = 50, and the last two words, 5 and 6, stay out of the sum 65595.
  EXPECT_EQ(m.FuelMainTotal, 65545);
  EXPECT_EQ(m.FuelAuxTotal, 50);
  EXPECT_EQ(m.FuelTotal, 65595);
  EXPECT_EQ(m.TankCapOther[1], 6);
}

TEST(Fs6Read, ShortRecordsReadZerosAndTrailingByteEndsTheRead) {
  AircraftModel m;
  m.Colours.fill(5);
  // The colour record claims 32 bytes but the file ends after two; the rest reads as zero.
  Bytes file = Fs6File::Started().Frame(0x0200, 32, {7, 0}).bytes();
  ASSERT_EQ(ReadFs6(file, m), 0);
  EXPECT_EQ(m.Colours[0], 7);
  EXPECT_EQ(m.Colours[1], 0);
  file = Fs6File::Started().bytes();
  file.push_back(0x42);
  EXPECT_EQ(ReadFs6(file, m), 0);
}

TEST(Fs6Read, DamagedFramesEndTheReadWithAnError) {
  AircraftModel m;
  // With a length of -8 the next record would start where this one does, 8 - 8 = 0 bytes on, so a
  // reader that followed it would never finish.
  EXPECT_EQ(ReadFs6(Fs6File::Started().Frame(0x0200, -8, {}).bytes(), m), kErrFs6RecordLength);
  EXPECT_EQ(ReadFs6(Fs6File::Started().Frame(0x0700, -1, {}).bytes(), m), kErrFs6RecordLength);
  // A text record longer than what is left of the file.
  EXPECT_EQ(ReadFs6(Fs6File::Started().Frame(0x0003, 0x7FFFFFFF, {'a', 'b'}).bytes(), m), kErrFs6RecordLength);
  // A huge length on a fixed record just ends the chain.
  EXPECT_EQ(ReadFs6(Fs6File::Started().Frame(0x0200, 0x7FFFFFFF, {1, 0}).bytes(), m), 0);
  EXPECT_EQ(m.Colours[0], 1);
}

TEST(Fs6Write, RecordOrderFollowsTheFlightModel) {
  AircraftModel m;
  m.FlightModel = 9;
  std::vector<std::int32_t> ids = Fs6RecordOrder(m);
  // Gives the index of an id, or the list's size when it is absent, so comparing with
  // std::ssize(ids) tests for absence. ids is captured by reference because it is refilled for
  // each flight model.
  auto pos = [&ids](std::int32_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  EXPECT_EQ(pos(0x0472), pos(0x1100) + 1);
  EXPECT_EQ(pos(0x1200), std::ssize(ids));
  EXPECT_NE(pos(0x0500), std::ssize(ids));
  EXPECT_EQ(pos(0x0600), std::ssize(ids));

  m.FlightModel = 1;  // glider: neither autopilot nor engine records
  ids = Fs6RecordOrder(m);
  for (std::int32_t id : {0x1200, 0x1201, 0x1202, 0x0472, 0x0500, 0x0600}) EXPECT_EQ(pos(id), std::ssize(ids)) << std::hex << id;

  m.FlightModel = 5;
  ids = Fs6RecordOrder(m);
  EXPECT_EQ(ids.back(), 0x0606);
  EXPECT_EQ(pos(0x0500), std::ssize(ids));

  // No flight model: the engine records of the engine type are kept.
  m.FlightModel = kFlightModelNone;
  m.EngineType = 1;
  ids = Fs6RecordOrder(m);
  EXPECT_NE(pos(0x1200), std::ssize(ids));
  EXPECT_EQ(ids.back(), 0x0606);
  m.EngineType = 2;
  ids = Fs6RecordOrder(m);
  EXPECT_EQ(ids.back(), 0x0471);
}

TEST(Fs6Write, OutputHoldsExactlyTheListedRecordsWithTheirLengths) {
  AircraftModel m;
  m.FlightModel = 0;
  m.CraftNameF6 = std::string("Cub\0", 4);
  const Bytes out = WriteFs6(m);
  // RecordIds finds each record through the length before it, so a length that disagreed with its
  // data would throw the walk off and break this match too.
  EXPECT_EQ(RecordIds(out), Fs6RecordOrder(m));
  const ByteReader in(out);
  EXPECT_EQ(in.I32(0), 1);
  EXPECT_EQ(in.I32(4), 4);
  EXPECT_EQ(DetectVersion(out), kVersionFs6);
  for (const auto& [id, length] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {0x1000, 140}, {0x1100, 240}, {0x0503, 162}, {0x0310, 1}, {0x1200, 672}, {0x0316, 4}, {0x0333, 8}}) {
    EXPECT_EQ(in.I32(FindRecordAt(out, id) + 4), length) << std::hex << id;
  }
}

TEST(Fs6Write, UnlistedInputRecordIsDropped) {
  AircraftModel m;
  ASSERT_EQ(ReadFs6(Fs6File::Started().Words(0x0700, {1, 2, 3}).bytes(), m), 0);
  const std::vector<std::int32_t> ids = RecordIds(WriteFs6(m));
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 0x0700), ids.end());
}

TEST(Fs6RoundTrip, EveryWrittenFieldReadsBackEqual) {
  // Fill every numeric byte of the model's FS6 records with distinct values via a file that
  // the reader accepts, then write and read again.
  AircraftModel m;
  m.FlightModel = 0;
  m.CraftNameF6 = std::string("Cub\0", 4);
  m.DescriptionF6 = std::string("A small \xE9 plane\0", 16);
  m.PanelCode = 62;
  m.CoG = {1, -2, 3};
  m.WingSpan = 420;
  m.WingMChord = 60;
  m.Canard = 2;
  m.Vmo = 123456;
  m.Mmo = 1500;
  m.PitchStabMom4to8 = {1, -100000, 3, 4, 70000};
  m.Coef1173 = {9, 8, 7, 6};
  m.Table0503[80] = -5;
  m.AutoPilotTable[335] = 31;
  m.AutoPilotLimits[17] = -2;
  m.Rec1202 = -7;
  m.EngineType = 0;
  m.AutoPitch = 2;
  m.Opt0333 = {1, 2};
  m.N1ThrustRaw = 1234;  // turbine record not written for flight model 0
  const Bytes out = WriteFs6(m);
  AircraftModel back;
  ASSERT_EQ(ReadFs6(out, back), 0);
  EXPECT_EQ(back.CraftNameF6, m.CraftNameF6);
  EXPECT_EQ(back.DescriptionF6, m.DescriptionF6);
  EXPECT_EQ(back.CoG, m.CoG);
  EXPECT_EQ(back.Vmo, m.Vmo);
  EXPECT_EQ(back.Mmo, m.Mmo);
  // Not set on m: the reader derives it as 420 / 60 * 100.
  EXPECT_EQ(back.AspectRatio, 700);
  EXPECT_EQ(back.PitchStabMom4to8, m.PitchStabMom4to8);
  EXPECT_EQ(back.Coef1173, m.Coef1173);
  EXPECT_EQ(back.Table0503, m.Table0503);
  EXPECT_EQ(back.AutoPilotTable, m.AutoPilotTable);
  EXPECT_EQ(back.AutoPilotLimits, m.AutoPilotLimits);
  EXPECT_EQ(back.Rec1202, m.Rec1202);
  EXPECT_EQ(back.PropType, 1);
  EXPECT_EQ(back.N1ThrustRaw, 0);
  // Comparing whole files also catches written fields that have no line of their own above.
  EXPECT_EQ(WriteFs6(back), out);
}

TEST(Fs6Fit, MmoBeyondTheScaledRangeIsNamed) {
  AircraftModel m;
  EXPECT_TRUE(Fs6UnfitFields(m).empty());
  // Times ten this is 3000000000, above the signed 32-bit limit of 2147483647.
  m.Mmo = 300000000;
  EXPECT_EQ(Fs6UnfitFields(m), std::vector<std::string>{"Mmo"});
}

}  // namespace
}  // namespace tavo32
