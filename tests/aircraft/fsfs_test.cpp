/*
 * Runs the FSFS reader and writer against files that BuildFsfs assembles in memory. A file passes
 * through version detection, the section table and ReadFsfs on one model, and later steps rely on
 * what earlier ones stored there. Tests then compare words with model fields in both directions:
 * scaled, negated, joined or held at a limit. Writes with the seeds given by Seeds are repeatable,
 * so output can be compared with input byte by byte. Writes with fresh seeds are compared through
 * a second read instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "aircraft/errors.h"
#include "aircraft/fsfs.h"
#include "aircraft/identify.h"
#include "fsfs_fixture.h"

namespace tavo32 {
namespace {

using test::BuildFsfs;
using test::FsfsFileSpec;
using test::FsfsLayoutFor;
using test::GetI16;

// Returns the first error code met, or 0, and leaves the model as the failing step left it, so a
// test can look at partly read fields. FileVersion must be set first because ReadSectionTable
// treats version 59 differently.
int Read(const Bytes& bytes, AircraftModel& model) {
  model.FileVersion = DetectVersion(bytes);
  if (const int error = ReadSectionTable(bytes, model)) return error;
  return ReadFsfs(bytes, model);
}

// EXPECT is used since the fatal ASSERT macros need a function returning void. After a failure the
// model is still handed back, so later checks in the caller may fail as well.
AircraftModel ReadOk(const Bytes& bytes) {
  AircraftModel model;
  // The assignment inside the macro is intended: it stores the version for the next two calls, and
  // its value is then compared.
  EXPECT_EQ(model.FileVersion = DetectVersion(bytes), kVersionFsfs);
  EXPECT_EQ(ReadSectionTable(bytes, model), 0);
  EXPECT_EQ(ReadFsfs(bytes, model), 0);
  return model;
}

// The edit sees the plain words with the fixture's defaults in place, before scrambling, so a test
// sets just the words it cares about.
AircraftModel ReadSpec(const std::function<void(FsfsFileSpec&)>& edit) {
  FsfsFileSpec spec;
  edit(spec);
  return ReadOk(BuildFsfs(spec));
}

// Hands out the given seeds in turn.
FsfsSeedDraw Seeds(std::int32_t first, std::int32_t second) {
  // The counter sits behind a shared_ptr so that copies of the lambda share one count. The first
  // draw gives the first seed and each later one the second.
  auto next = std::make_shared<int>(0);
  return [=] { return (*next)++ == 0 ? first : second; };
}

// ---------------------------------------------------------------------------------------------
// Keystream and seeds.

TEST(FsfsScrambling, KeystreamIsTheSeedRotatedBy13BitsPerWord) {
  // Word i is the low 16 bits of the seed rotated left by 13 x (i + 1).
  EXPECT_EQ(FsfsKeystreamWord(1, 0), 0x2000);   // 1 << 13
  EXPECT_EQ(FsfsKeystreamWord(1, 1), 0x0000);   // 1 << 26
  EXPECT_EQ(FsfsKeystreamWord(1, 2), 0x0080);   // 1 << 39 - 32
  // Bit 31 moves to 31 + 13 - 32 = 12. The top bit has to wrap round like the others, with no sign
  // extension.
  EXPECT_EQ(FsfsKeystreamWord(static_cast<std::int32_t>(0x80000000u), 0), 0x1000);
  for (const std::int32_t seed : {0x12345678, -1, 0x7FFFFFFF, 977}) {
    std::array<std::int16_t, 96> words{};
    FsfsScramble(words, seed);  // zeros become the keystream itself
    // Comparing 64 of the 96 words keeps i + 32 within the array. The period is 32 because 13 is
    // odd: 13 x n is a multiple of 32 first at n = 32.
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(static_cast<std::uint16_t>(words[static_cast<std::size_t>(i)]), FsfsKeystreamWord(seed, i));
      EXPECT_EQ(words[static_cast<std::size_t>(i)], words[static_cast<std::size_t>(i + 32)]) << "period 32";
    }
  }
}

// One routine serves both directions: the same seed applied twice cancels out. A zero seed stays
// zero under rotation, so it leaves the words as they are.
TEST(FsfsScrambling, ScramblingTwiceRestoresAndZeroSeedStoresPlain) {
  std::array<std::int16_t, 40> plain{};
  // The cast wraps the later values, for example 39 x 1234 - 5000 = 43126 becomes -22410, so words
  // of both signs are covered.
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::int16_t>(i * 1234 - 5000);
  auto words = plain;
  FsfsScramble(words, 0);
  EXPECT_EQ(words, plain);
  FsfsScramble(words, 0x5A5A5A5A);
  EXPECT_NE(words, plain);
  FsfsScramble(words, 0x5A5A5A5A);
  EXPECT_EQ(words, plain);
}

TEST(FsfsSeeds, FractionGivesASeedBelow2To31) {
  // The seed is the fraction times 2^31: 0.5 gives 2^30. A result of 2^31 would not fit a signed
  // 32-bit seed, so the top end is held at 0x7FFFFFFF.
  const std::pair<double, std::int32_t> cases[] = {
      {0.0, 0},
      {0.5, 1 << 30},
      {0.25, 1 << 29},
      {std::nextafter(1.0, 0.0), 0x7FFFFFFF},  // rounds to 2^31 itself
      {1.0, 0x7FFFFFFF},
  };
  for (const auto& [r, seed] : cases) EXPECT_EQ(FsfsSeedFromFraction(r), seed) << r;
}

// Without a draw argument the seeds cannot be predicted, so the loop checks their range over
// several writes. WriteFsfs leaves the seeds it used in the model, which is why it takes a model
// it can change.
TEST(FsfsSeeds, WriterDrawsNewSeedsInRange) {
  AircraftModel m = ReadOk(BuildFsfs({}));
  for (int i = 0; i < 20; ++i) {
    WriteFsfs(m);
    EXPECT_GE(m.FsfsSeed1, 0);
    EXPECT_GE(m.FsfsSeed2, 0);
  }
  // Whatever seeds were drawn, the file says which: it reads back to the same model.
  AircraftModel again = ReadOk(WriteFsfs(m));
  EXPECT_EQ(again.FsfsWords, m.FsfsWords);
  EXPECT_EQ(again.FsfsWords2, m.FsfsWords2);
}

// ---------------------------------------------------------------------------------------------
// The word template.

TEST(FsfsTemplateWords, ReadingScalesNegatesAndJoins) {
  const AircraftModel m = ReadSpec([](FsfsFileSpec& s) {
    auto& w = s.words;
    w[0] = 11;                   // PilotLoc[0]
    w[21] = 360;                 // WingSpan
    w[22] = 750;                 // AspectRatio
    w[23] = 100;                 // WingLocn, negated
    w[32] = 1;                   // RetractGear x 256
    w[33] = 0x5678, w[34] = 1;   // MGLW and MGTOW
    w[35] = -1, w[36] = -1;      // ZFW
    w[37] = 101;                 // FuelMainTotal
    w[38] = -1;                  // FuelAuxTotal, unsigned
    w[39] = 1000;                // Mmo
    w[45] = 0, w[46] = 2;        // YawMOI
    w[56] = 7, w[58] = 50;       // Eng1Loc, the fore/aft value negated
    w[67] = -9;                  // Eng4Loc[2]
    w[72] = 20;                  // CdZeroLift
    w[73] = 20;                  // CdInduced
    w[86] = 15, w[101] = 4;      // Colours
    w[102] = 0x4241;             // "AB"
    w[261] = 0x005A;             // last line ends "Z", NUL
  });
  EXPECT_EQ(m.PilotLoc[0], 11);
  EXPECT_EQ(m.WingSpan, 360);
  EXPECT_EQ(m.AspectRatio, 750);
  // The aspect ratio is held in hundredths, so 750 stands for 7.50 and 360 / 7.5 = 48.
  EXPECT_EQ(m.WingMChord, 48);   // 360 / 750 x 100
  EXPECT_EQ(m.WingArea, 120);    // 360^2 / 750 / 144 x 100
  EXPECT_EQ(m.WingLocn, -100);
  EXPECT_EQ(m.RetractGear, 256);
  // One pair of words feeds both weights: 1 x 65536 + 0x5678. The low word counts as unsigned, the
  // high word carries the sign.
  EXPECT_EQ(m.MGLW, 0x15678);
  EXPECT_EQ(m.MGTOW, 0x15678);
  EXPECT_EQ(m.ZFW, -1);
  EXPECT_EQ(m.FuelMainTotal, 101);
  EXPECT_EQ(m.TankCap[0], 50);   // 50.5 to even
  EXPECT_EQ(m.TankCap[1], 50);
  EXPECT_EQ(m.FuelAuxTotal, 65535);
  EXPECT_EQ(WordToUnsigned(m.TankCap[2]), 32768);  // 32767.5 to even, as an unsigned tank word
  // The total adds the two stored totals, not the tanks: the main tanks hold 50 + 50 = 100 after
  // rounding, one less than the 101 in the word.
  EXPECT_EQ(m.FuelTotal, 101 + 65535);
  // 1000 x 2.048 = 2048.
  EXPECT_EQ(m.Mmo, 2048);
  EXPECT_EQ(m.YawMOI, 2 * 65536);
  // The middle element is compared with itself, so this line checks the first and third elements
  // and nothing about the second.
  EXPECT_EQ(m.Eng1Loc, (Int16x3{7, m.Eng1Loc[1], -50}));
  EXPECT_EQ(m.Eng4Loc[2], 9);
  EXPECT_EQ(m.CdZeroLift, 41);   // 40.96
  EXPECT_EQ(m.CdInduced, 164);   // 163.84
  EXPECT_EQ(m.Colours[0], 15);
  EXPECT_EQ(m.Colours[15], 4);
  EXPECT_EQ(m.FlightModel, 3);
  // Text is packed two characters to a word, low byte first: 0x41 is "A" and 0x42 is "B".
  EXPECT_EQ(m.PerfSpecLines[0].substr(0, 2), "AB");
  EXPECT_EQ(m.PerfSpecLines[7].size(), 40u);
  EXPECT_EQ(m.PerfSpecLines[7].substr(38), std::string("Z") + '\0');
}

TEST(FsfsTemplateWords, EngineWordsFollowTheEngineType) {
  // Words 49 to 55 get ten times their index, so an expected value names its source: 520 came from
  // word 52. The same word lands in different fields depending on the type in word 47.
  const auto withEngine = [](std::int16_t type) {
    return [type](FsfsFileSpec& s) {
      s.words[47] = type;
      for (int j = 49; j <= 55; ++j) s.words[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j * 10);
    };
  };
  const AircraftModel piston = ReadSpec(withEngine(0));
  EXPECT_EQ(piston.ShaftHP, 490);
  EXPECT_EQ(piston.PropDiam, 500);
  EXPECT_EQ(piston.HighRPM, 520);
  EXPECT_EQ(piston.ROTempScal, 530);
  EXPECT_EQ(piston.ROPressScal, 540);
  EXPECT_EQ(piston.EGTScalar, 550);
  // The model starts fresh in ReadOk, so zero means that the fields of the other engine type were
  // not touched.
  EXPECT_EQ(piston.N1ThrustRaw, 0);

  const AircraftModel jet = ReadSpec(withEngine(1));
  EXPECT_EQ(jet.N1ThrustRaw, 490);
  EXPECT_EQ(jet.N1SpecFC, 510);
  EXPECT_EQ(jet.N1TempScalar, 520);
  EXPECT_EQ(jet.OilPressScal, 530);
  EXPECT_EQ(jet.OilPressLimit1, 540);
  EXPECT_EQ(jet.ShaftHP, 0);

  AircraftModel glider = ReadSpec(withEngine(2));
  EXPECT_EQ(glider.ShaftHP, 0);
  EXPECT_EQ(glider.N1ThrustRaw, 0);
  // Unmapped words (word 25 and the engine words) go back as they came.
  glider.ShaftHP = 1;
  glider.N1ThrustRaw = 1;
  glider.FsfsWords[25] = 2525;
  FsfsTemplate(glider, FsfsDirection::ModelToWords);
  EXPECT_EQ(glider.FsfsWords[25], 2525);
  // Both thrust fields were set to 1 above, yet word 49 keeps its 490, because engine type 2 maps
  // neither of them to it.
  EXPECT_EQ(glider.FsfsWords[49], 490);
}

TEST(FsfsTemplateWords, WritingRoundsHalvesToEven) {
  AircraftModel m = ReadOk(BuildFsfs({}));
  struct Case {
    const char* what;
    std::function<void(AircraftModel&)> set;
    std::size_t word;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"gear 256", [](AircraftModel& a) { a.RetractGear = 256; }, 32, 1},
      {"gear 384", [](AircraftModel& a) { a.RetractGear = 384; }, 32, 2},
      {"gear 640", [](AircraftModel& a) { a.RetractGear = 640; }, 32, 2},
      {"cd0 41", [](AircraftModel& a) { a.CdZeroLift = 41; }, 72, 20},
      {"cdi 164", [](AircraftModel& a) { a.CdInduced = 164; }, 73, 20},
      {"cdgear 1024", [](AircraftModel& a) { a.CdGear = 1024; }, 76, 500},
      {"mmo 2048", [](AircraftModel& a) { a.Mmo = 2048; }, 39, 1000},
      {"wing fore", [](AircraftModel& a) { a.WingLocn = -12; }, 23, 12},
      {"eng3 fore/aft", [](AircraftModel& a) { a.Eng3Loc[2] = 30; }, 64, -30},
      {"eng3 right", [](AircraftModel& a) { a.Eng3Loc[0] = 30; }, 62, 30},
      {"fuel unsigned", [](AircraftModel& a) { a.FuelAuxTotal = 65535; }, 38, -1},
      {"mglw low", [](AircraftModel& a) { a.MGLW = -2; }, 33, -2},
      {"mglw high", [](AircraftModel& a) { a.MGLW = -2; }, 34, -1},
      {"perf AB", [](AircraftModel& a) { a.PerfSpecLines[0] = "AB"; }, 102, 0x4241},
      {"perf padded", [](AircraftModel& a) { a.PerfSpecLines[0] = "AB"; }, 103, 0x2020},
      {"perf cut", [](AircraftModel& a) { a.PerfSpecLines[1] = std::string(39, 'x') + "yz"; }, 141, 0x7978},
  };
  for (const Case& c : cases) {
    // Each case edits its own copy, so an earlier edit cannot affect a later word.
    AircraftModel a = m;
    c.set(a);
    FsfsTemplate(a, FsfsDirection::ModelToWords);
    EXPECT_EQ(a.FsfsWords[c.word], c.expected) << c.what;
  }
}

// Results too large for their field stop at its limit and do not wrap: 200 x 256 = 51200 becomes
// 32767. A zero aspect ratio would be a divisor, so chord and area become 0.
TEST(FsfsTemplateWords, ValuesPastTheirFieldsAreHeldAtTheLimit) {
  const AircraftModel m = ReadSpec([](FsfsFileSpec& s) {
    s.words[22] = 0;        // no aspect ratio: no chord, no area
    s.words[32] = 200;      // x 256 is past 16 bits
    s.words[72] = 32767;    // x 2.048 likewise
    s.words[73] = -32768;
    s.words[23] = -32768;   // negated is 32768
    s.words[47] = 300;      // engine type is one byte
  });
  EXPECT_EQ(m.WingMChord, 0);
  EXPECT_EQ(m.WingArea, 0);
  EXPECT_EQ(m.RetractGear, 32767);
  EXPECT_EQ(m.CdZeroLift, 32767);
  EXPECT_EQ(m.CdInduced, -32768);
  EXPECT_EQ(m.WingLocn, 32767);
  EXPECT_EQ(m.EngineType, 255);
  // Such a file can still be saved: every held value fits its word again.
  EXPECT_TRUE(FsfsUnfitFields(m).empty());

  const AircraftModel chord = ReadSpec([](FsfsFileSpec& s) {
    s.words[21] = 30000;
    s.words[22] = 1;
  });
  // 30000 / 1 x 100 = 3000000 is past 16 bits and is held. The area, 30000^2 / 1 / 144 x 100, fits
  // its wider field in full.
  EXPECT_EQ(chord.WingMChord, 32767);
  EXPECT_EQ(chord.WingArea, 625000000);
}

// ---------------------------------------------------------------------------------------------
// Errors.

TEST(FsfsErrors, EachCheckStopsTheRead) {
  struct Case {
    const char* what;
    std::function<void(FsfsFileSpec&)> spoil;
    int error;
  };
  // Flag 1 may be 0 or -1, so its neighbours 1 and -2 are refused. The trailer row works because
  // the default last word of block 2 is not zero, so a trailer word is expected there.
  const Case cases[] = {
      {"lead", [](FsfsFileSpec& s) { s.lead = 254; }, kErrFsfsDescriptionLead},
      {"flag 1", [](FsfsFileSpec& s) { s.flag1 = 1; }, kErrFsfsFlag1},
      {"flag -2", [](FsfsFileSpec& s) { s.flag1 = -2; }, kErrFsfsFlag1},
      {"high 1", [](FsfsFileSpec& s) { s.block2High = 1; }, kErrFsfsBlock2High},
      {"trailer", [](FsfsFileSpec& s) { s.trailerWord = 7; }, kErrFsfsTrailer},
  };
  for (const Case& c : cases) {
    FsfsFileSpec spec;
    c.spoil(spec);
    AircraftModel m;
    EXPECT_EQ(Read(BuildFsfs(spec), m), c.error) << c.what;
  }
}

// A failed read can leave a partly filled model: block 1 is already in the fields, and the refused
// high word is stored too.
TEST(FsfsErrors, Block2HeadErrorComesAfterTheTemplateWasMoved) {
  FsfsFileSpec spec;
  spec.words[21] = 4321;
  spec.block2High = 5;
  AircraftModel m;
  ASSERT_EQ(Read(BuildFsfs(spec), m), kErrFsfsBlock2High);
  EXPECT_EQ(m.WingSpan, 4321);
  EXPECT_EQ(m.FsfsBlock2High, 5);
}

// ---------------------------------------------------------------------------------------------
// Block 2, trailer and tail.

TEST(FsfsBlocks, TrailerWordOnlyBehindANonZeroLastWord) {
  FsfsFileSpec withTrailer;
  const AircraftModel a = ReadOk(BuildFsfs(withTrailer));
  EXPECT_TRUE(a.FsfsTrailerFlag);
  // The default 100 bytes make 50 words, so the fixture's 51st word is cut off and word 49,
  // holding 1049, decides about the trailer.
  EXPECT_EQ(a.FsfsWords2.size(), 50u);
  EXPECT_EQ(a.FsfsWords2[49], 1049);
  EXPECT_EQ(a.FsfsTail, withTrailer.tail);

  FsfsFileSpec noTrailer;
  // A zero last word means that no trailer follows. Reading one anyway would take the first two
  // tail bytes for it.
  noTrailer.words2[49] = 0;
  noTrailer.trailer = false;
  const AircraftModel b = ReadOk(BuildFsfs(noTrailer));
  EXPECT_FALSE(b.FsfsTrailerFlag);
  EXPECT_EQ(b.FsfsTail, noTrailer.tail);  // the tail starts right behind the block
}

// With flag 1 at -1 the reader ignores bytes behind the trailer and also empties a tail left in
// the model. The rewritten file is therefore the input without its last five bytes.
TEST(FsfsBlocks, StandardTemplateAircraftCarryNoTail) {
  FsfsFileSpec spec;
  spec.flag1 = -1;
  const Bytes in = BuildFsfs(spec);
  AircraftModel m;
  m.FsfsTail = {9, 9, 9};  // left by an earlier file
  ASSERT_EQ(Read(in, m), 0);
  EXPECT_TRUE(m.FsfsTail.empty());
  const Bytes out = WriteFsfs(m, Seeds(spec.seed1, spec.seed2));
  EXPECT_EQ(out.size(), in.size() - spec.tail.size());
  EXPECT_TRUE(std::equal(out.begin(), out.end(), in.begin()));
}

TEST(FsfsBlocks, OddBlock2LengthKeepsItsLastByte) {
  FsfsFileSpec spec;
  // 101 bytes need (101 + 1) / 2 = 51 words, the last of which has just its low byte in the file.
  spec.block2Length = 101;
  spec.words2[50] = 0x00C3;  // the odd byte
  const Bytes in = BuildFsfs(spec);
  AircraftModel m = ReadOk(in);
  ASSERT_EQ(m.FsfsWords2.size(), 51u);
  // The high byte must read as zero: it was never stored, so no keystream bits may be left in it.
  EXPECT_EQ(m.FsfsWords2[50], 0x00C3);
  EXPECT_TRUE(m.FsfsTrailerFlag);  // decided by the last whole word
  EXPECT_EQ(m.FsfsTail, spec.tail);

  // Same seeds: the same file. New seeds: the same length and the same model.
  EXPECT_EQ(WriteFsfs(m, Seeds(spec.seed1, spec.seed2)), in);
  const Bytes out = WriteFsfs(m, Seeds(11, 0x3003));
  EXPECT_EQ(out.size(), in.size());
  const AircraftModel again = ReadOk(out);
  EXPECT_EQ(again.FsfsWords2, m.FsfsWords2);
  EXPECT_EQ(again.FsfsTail, m.FsfsTail);
}

TEST(FsfsBlocks, Block2PastTheEndOfTheFileReadsAsZeros) {
  FsfsFileSpec spec;
  spec.block2Length = 200;
  spec.words2.clear();
  spec.trailer = false;
  spec.tail.clear();
  Bytes in = BuildFsfs(spec);
  const auto at = FsfsLayoutFor(spec.entries);
  // Block 2 starts at 922, so 78 bytes or 39 words of it remain.
  in.resize(1000);  // the shortest file the head allows; block 2 is cut after a few words
  ASSERT_GT(at.block2 + 2 * 100, 1000);  // word 100 lies past the end
  test::PutI16(in, at.head2, -1);                         // 65535 bytes claimed
  AircraftModel m;
  ASSERT_EQ(Read(in, m), 0);
  // The length field is an unsigned word, so -1 means 65535 bytes, which round up to 32768 words.
  // Words missing from the file count as stored zeros and do not stop the read.
  EXPECT_EQ(m.FsfsBlock2Length, 65535);
  EXPECT_EQ(m.FsfsWords2.size(), 32768u);
  // Stored zeros unscramble to the keystream.
  EXPECT_EQ(static_cast<std::uint16_t>(m.FsfsWords2[100]), FsfsKeystreamWord(spec.seed2, 100));
}

// ---------------------------------------------------------------------------------------------
// Resave.

TEST(FsfsResave, SameSeedsGiveTheSameFile) {
  for (const std::int16_t flag : {0, -1}) {
    FsfsFileSpec spec;
    spec.flag1 = flag;
    // The reader drops the tail when the flag is -1, so a file with one could not come back
    // identical.
    if (flag != 0) spec.tail.clear();
    const Bytes in = BuildFsfs(spec);
    AircraftModel m = ReadOk(in);
    EXPECT_EQ(WriteFsfs(m, Seeds(spec.seed1, spec.seed2)), in) << flag;
  }
}

TEST(FsfsResave, NewSeedsChangeOnlySeedsAndScrambledWords) {
  for (const std::int16_t flag : {0, -1}) {
    FsfsFileSpec spec;
    spec.flag1 = flag;
    if (flag != 0) spec.tail.clear();
    const Bytes in = BuildFsfs(spec);
    const auto at = FsfsLayoutFor(spec.entries);
    const AircraftModel first = ReadOk(in);
    // WriteFsfs changes the seeds in the model it is given, so the model as first read is kept
    // apart for the comparison at the end.
    AircraftModel m = first;
    const Bytes out = WriteFsfs(m, Seeds(0x0BADF00D, 0x00C0FFEE));
    EXPECT_EQ(m.FsfsSeed1, 0x0BADF00D);
    EXPECT_EQ(m.FsfsSeed2, 0x00C0FFEE);
    ASSERT_EQ(out.size(), in.size());

    const auto inside = [](std::int64_t i, std::int64_t from, std::int64_t to) { return i >= from && i < to; };
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(in.size()); ++i) {
      // Seed 1 takes the four bytes before block 1, whose 262 words take 524. In the second head
      // the length and high word come first, so seed 2 starts at offset 4. Both ranges exclude
      // their end.
      const bool seedOrScrambled = inside(i, at.block1 - 4, at.block1 + 524) ||
                                   inside(i, at.head2 + 4, at.block2 + spec.block2Length);
      if (!seedOrScrambled) {
        ASSERT_EQ(out[static_cast<std::size_t>(i)], in[static_cast<std::size_t>(i)]) << i;
      }
    }
    // The loop above would also pass if nothing had changed, so this makes sure that the new seed
    // reached the words.
    EXPECT_NE(GetI16(out, at.block1), GetI16(in, at.block1));

    AircraftModel second;
    ASSERT_EQ(Read(out, second), 0);
    EXPECT_EQ(test::DifferingFields(first, second), (std::vector<std::string>{"FsfsSeed1", "FsfsSeed2"}));
  }
}

TEST(FsfsResave, EditedFieldsReachTheFile) {
  AircraftModel m = ReadOk(BuildFsfs({}));
  m.StallClean = 44;
  // 41 survives the trip: 41 / 2.048 rounds to 20, and 20 x 2.048 = 40.96 rounds back to 41. A
  // value of 40 would also come back as 41.
  m.CdZeroLift = 41;
  m.Description = "Edited";
  const AircraftModel back = ReadOk(WriteFsfs(m, Seeds(5, 6)));
  EXPECT_EQ(back.StallClean, 44);
  EXPECT_EQ(back.CdZeroLift, 41);
  // The description has a fixed 255 characters: 6 of text and 249 blanks.
  EXPECT_EQ(back.Description, "Edited" + std::string(249, ' '));
}

TEST(FsfsResave, UnfitFieldsAreNamed) {
  AircraftModel m = ReadOk(BuildFsfs({}));
  EXPECT_TRUE(FsfsUnfitFields(m).empty());
  m.FuelMainTotal = 70000;
  m.Mmo = 70000;          // 34180 in the word
  m.FlightModel = 40000;
  m.WingLocn = -32768;    // stored negated
  m.Eng2Loc[2] = -32768;
  m.FsfsBlock2Length = 70000;
  // Names come in the order of the file, block-2 length first and then by template word, not in
  // the order the fields were set.
  EXPECT_EQ(FsfsUnfitFields(m), (std::vector<std::string>{"FsfsBlock2Length", "WingLocn", "FuelMainTotal", "Mmo",
                                                          "FlightModel", "Eng2Loc[2]"}));
}

// With a negative length, no trailer and no tail, the file ends where block 2 would start, at
// offset 922. The 50 words still in the model are not written.
TEST(FsfsResave, LengthOutsideItsWordStillWritesABoundedFile) {
  AircraftModel m = ReadOk(BuildFsfs({}));
  m.FsfsFlag1 = -1;
  m.FsfsTrailerFlag = false;
  m.FsfsBlock2Length = -2;
  EXPECT_EQ(FsfsUnfitFields(m), std::vector<std::string>{"FsfsBlock2Length"});
  EXPECT_EQ(WriteFsfs(m, Seeds(1, 2)).size(), static_cast<std::size_t>(FsfsLayoutFor(2).block2));
}

}  // namespace
}  // namespace tavo32
