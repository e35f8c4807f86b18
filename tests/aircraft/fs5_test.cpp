/*
 * Checks the FS5 reader and writer on files that a fixture builds and the tests then patch at
 * known offsets. Most tests overwrite a few words, pass the bytes through Read and compare the
 * model, the error code or the output of WriteFs5. The block offsets come from the fixture's `at`,
 * so a test names a block plus a distance inside it. The helpers hold no shared state; each test
 * builds its own files and models. The later groups cover the raw section copies, which the writer
 * puts back at their offsets, and the fields that do not fit the format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "aircraft/errors.h"
#include "aircraft/fs5.h"
#include "aircraft/identify.h"
#include "fs5_fixture.h"

namespace tavo32 {
namespace {

using test::BuildFs5;
using test::Fs5File;
using test::Fs5FileSpec;
using test::GetI16;
using test::PutI16;
using test::PutI32;

// Version detection, head and blocks, as the open command runs them.
int Read(const Bytes& bytes, AircraftModel& model) {
  // ReadFs5 is given only the bytes and the model, so the version and the section table must be in
  // the model before it runs.
  model.FileVersion = DetectVersion(bytes);
  // A rejected section table ends the read here, so the blocks are not read with it. Both steps
  // report through the same return value, where 0 means success.
  if (const int error = ReadSectionTable(bytes, model)) return error;
  return ReadFs5(bytes, model);
}

// EXPECT is used because a fatal ASSERT may only stand in a function returning void. After a
// failed read the calling test therefore goes on with whatever the model holds.
AircraftModel ReadOk(const Bytes& bytes) {
  AircraftModel model;
  EXPECT_EQ(Read(bytes, model), 0);
  return model;
}

// ---------------------------------------------------------------------------------------------
// Block layout: where each version and engine type puts its blocks.

struct LayoutCase {
  int version;
  std::int16_t panel;
  // An expected result, not an input: only the version and the panel code go into the built file,
  // and the reader has to derive the engine type from the panel code.
  int engineType;
};

class Fs5LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Sets at least one word in the main, primary, secondary, table and description blocks, so a block
// placed wrongly for a version or engine type shows up as a wrong field. Engine words are compared
// with whatever the fixture put there.
TEST_P(Fs5LayoutTest, FieldsComeFromTheirBlockOffsets) {
  const LayoutCase c = GetParam();
  Fs5FileSpec spec;
  spec.version = c.version;
  spec.panelCode = c.panel;
  Fs5File f = BuildFs5(spec);
  const auto& at = f.at;
  PutI16(f.bytes, at.main + 90, 40);                   // TankCap[0]
  PutI16(f.bytes, at.main + 92, -3);                   // TankCap[1]: 65533 gallons unsigned
  PutI16(f.bytes, at.primary + 104, 30);               // WingSpan
  // Words in an array take two bytes each: 180 + 6 is word 3, 984 + 64 below is word 32, and 256 +
  // 14 is word 7.
  PutI16(f.bytes, at.secondary + 180 + 6, 1176);       // Coef1173[3]
  PutI16(f.bytes, at.tables + 984 + 64, 4321);         // Table04x1[32]
  // The description block is one lead byte, 255 characters and then the tail words. Since 1 + 255
  // = 256, the tail words start at offset 256.
  f.bytes[static_cast<std::size_t>(at.description)] = 0xAB;  // DescriptionLead
  f.bytes[static_cast<std::size_t>(at.description + 1)] = 'Q';
  PutI16(f.bytes, at.description + 256 + 14, -77);    // Fs5TailWords[7]

  // These fields exist only in some versions. Presetting them lets the test tell a field that was
  // left alone from one that was read as zero.
  AircraftModel before;
  before.Rpy2Coeff = {11, 12};
  before.Table04x4[8] = 13;
  before.Table04End49 = 14;
  AircraftModel m = before;
  ASSERT_EQ(Read(f.bytes, m), 0);

  EXPECT_EQ(m.EngineType, c.engineType);
  EXPECT_EQ(m.PanelCode, c.panel);
  EXPECT_EQ(m.TankCap[0], 40);
  // The sum is 65573, which fits neither a signed nor an unsigned 16-bit word, so the total has to
  // be formed in a wider type from the unsigned words.
  EXPECT_EQ(m.FuelMainTotal, 40 + 65533);
  EXPECT_EQ(m.WingSpan, 30);
  EXPECT_EQ(m.Coef1173[3], 1176);
  EXPECT_EQ(m.Table04x1[32], 4321);
  EXPECT_EQ(m.DescriptionLead, 0xAB);
  EXPECT_EQ(m.Description.size(), 255u);
  EXPECT_EQ(m.Description[0], 'Q');
  EXPECT_EQ(m.Fs5TailWords[7], -77);
  // Version 49 has Table04End49, in the word right after Table04x1[32] (984 + 64 + 2 = 1050), but
  // neither Rpy2Coeff nor Table04x4. Versions 50 and 51 are the other way round. Fields the
  // version lacks must keep their old values.
  if (c.version == 49) {
    EXPECT_EQ(m.Table04End49, GetI16(f.bytes, at.tables + 1050));
    EXPECT_EQ(m.Rpy2Coeff, before.Rpy2Coeff);
    EXPECT_EQ(m.Table04x4[8], 13);
  } else {
    EXPECT_EQ(m.Rpy2Coeff[1], GetI16(f.bytes, at.primary + 130));
    EXPECT_EQ(m.Table04x4[8], GetI16(f.bytes, at.tables + 1134 + 16));
    EXPECT_EQ(m.Table04End49, 14);
  }
  // Each engine type has its own layout at the same block start: type 0 and type 1 read different
  // fields from nearly the same offsets. For type 2 only the derived type is compared.
  if (c.engineType == 0) {
    EXPECT_EQ(m.PropDiam, GetI16(f.bytes, at.engine + 34));
    EXPECT_EQ(m.Table0504[80], GetI16(f.bytes, at.engine + 384 + 160));
  } else if (c.engineType == 1) {
    EXPECT_EQ(m.N2Flameout, GetI16(f.bytes, at.engine + 36));
    EXPECT_EQ(m.Table0606[16], GetI16(f.bytes, at.engine + 208 + 32));
  }

  // The writer puts every block back where the reader found it.
  AircraftModel copy = m;
  const Bytes out = WriteFs5(copy, "X.AIR");
  EXPECT_EQ(GetI16(out, at.description + 256 + 14), -77);
  EXPECT_EQ(GetI16(out, at.tables + 984 + 64), 4321);
}

// Panel codes 51 and 66 give engine type 0, 50 and 53 give 1, and 49 and 54 give 2. Code 53 is
// tried under two versions, as the version must not change the result.
INSTANTIATE_TEST_SUITE_P(VersionsAndEngines, Fs5LayoutTest,
                         ::testing::Values(LayoutCase{49, 51, 0}, LayoutCase{50, 50, 1}, LayoutCase{51, 53, 1},
                                           LayoutCase{51, 49, 2}, LayoutCase{50, 54, 2}, LayoutCase{49, 53, 1},
                                           LayoutCase{51, 66, 0}));

// ---------------------------------------------------------------------------------------------
// Conversions of the primary and secondary blocks.

TEST(Fs5Conversions, SpeedWordBecomesMachAndBack) {
  Fs5File f = BuildFs5({});
  PutI16(f.bytes, f.at.primary + 108, 661);
  AircraftModel m = ReadOk(f.bytes);
  EXPECT_EQ(m.Mmo, 2046);  // 661 / 661.6729 x 2048 = 2045.92

  // 2048 stands for Mach 1, so the word is 661.6729 rounded to the nearest whole number, 662.
  // Cutting off the fraction would give 661.
  m.Mmo = 2048;
  const Bytes out = WriteFs5(m, "A.AIR");
  EXPECT_EQ(GetI16(out, f.at.primary + 108), 662);

  // A speed word above 32767 is taken unsigned.
  PutI16(f.bytes, f.at.primary + 108, -1);
  EXPECT_EQ(ReadOk(f.bytes).Mmo, 202843);  // 65535 / 661.6729 x 2048 = 202842.9
}

// The model fields are wider than the stored words, so each one needs its own rule for the top
// bit. The word -2 becomes 65534 for WingArea, while -4 stays -4 for PitchStabMom1. Mixing up the
// two rules shows only with negative words, hence the values here.
TEST(Fs5Conversions, UnsignedAndSignExtendedWords) {
  Fs5File f = BuildFs5({});
  PutI16(f.bytes, f.at.primary + 98, -2);       // WingArea
  PutI16(f.bytes, f.at.primary + 112, -3);      // Vmo
  PutI16(f.bytes, f.at.secondary + 2, -4);      // PitchStabMom1, 16 bits
  PutI16(f.bytes, f.at.secondary + 92, -5);     // YawStabMom6[1]
  PutI16(f.bytes, f.at.secondary + 152, -6);    // MGImpactMin, unsigned
  PutI32(f.bytes, f.at.secondary + 154, -70000);  // CGImpactMax, 32 bits
  AircraftModel m = ReadOk(f.bytes);
  EXPECT_EQ(m.WingArea, 65534);
  EXPECT_EQ(m.Vmo, 65533);
  EXPECT_EQ(m.PitchStabMom1, -4);
  EXPECT_EQ(m.YawStabMom6[1], -5);
  EXPECT_EQ(m.MGImpactMin, 65530);
  EXPECT_EQ(m.CGImpactMax, -70000);

  // Writing keeps the low 16 bits: 65534 goes out as the same bits as -2, which is how the signed
  // GetI16 sees them.
  const Bytes out = WriteFs5(m, "A.AIR");
  EXPECT_EQ(GetI16(out, f.at.primary + 98), -2);
  EXPECT_EQ(GetI16(out, f.at.secondary + 152), -6);
  EXPECT_EQ(GetI16(out, f.at.secondary + 92), -5);
}

TEST(Fs5Conversions, AspectRatioFromSpanAndArea) {
  struct Case {
    std::int16_t span;
    std::int16_t areaWord;
    std::int16_t ratio;
  };
  // The ratio is stored in hundredths, rounded to the nearest: 432^2 = 186624, divided by 174 and
  // 144 and times 100 is 744.83, stored as 745. A span of 32767 over an area of 1 gives about 745
  // million, so the limit must be applied before the value is narrowed to 16 bits.
  const Case cases[] = {
      {360, 180, 500},       // 360^2 / 180 / 144 x 100
      {432, 174, 745},       // 744.83
      {100, 0, 0},           // no area: no ratio rather than a division by zero
      {32767, 1, 32767},     // far past the field: held at its limit
      {-300, 100, 625},      // the span is squared
  };
  for (const Case& c : cases) {
    Fs5File f = BuildFs5({});
    PutI16(f.bytes, f.at.primary + 104, c.span);
    PutI16(f.bytes, f.at.primary + 98, c.areaWord);
    EXPECT_EQ(ReadOk(f.bytes).AspectRatio, c.ratio) << c.span << " / " << c.areaWord;
  }
}

// ---------------------------------------------------------------------------------------------
// Errors, and what a failed read leaves in the model.

struct ErrorCase {
  const char* what;
  // Damages exactly one thing in a file that is otherwise valid, so the error can come from
  // nothing else.
  std::function<void(Fs5File&)> spoil;
  int error;
};

TEST(Fs5Errors, EachCheckStopsTheRead) {
  // The directory starts at byte 12 and takes 6 bytes an entry: id, low offset word at +2, high
  // offset word at +4. Entries 1, 2 and 3 thus start at 12, 18 and 24. The size cases copy an
  // entry's low offset into its successor, which makes the size between them zero.
  const ErrorCase cases[] = {
      {"tag", [](Fs5File& f) { PutI16(f.bytes, f.at.main + 32, 81); }, kErrMainBlockTag},
      {"engines 5", [](Fs5File& f) { PutI16(f.bytes, f.at.main + 102, 5); }, kErrFs5NumEngines},
      {"engines -1", [](Fs5File& f) { PutI16(f.bytes, f.at.main + 102, -1); }, kErrFs5NumEngines},
      {"prop type", [](Fs5File& f) { PutI16(f.bytes, f.at.main + 116, 2); }, kErrFs5PropType},
      {"canard", [](Fs5File& f) { PutI16(f.bytes, f.at.primary + 78, 5); }, kErrCanard},
      {"canard -1", [](Fs5File& f) { PutI16(f.bytes, f.at.primary + 78, -1); }, kErrCanard},
      {"section 1 id", [](Fs5File& f) { PutI16(f.bytes, f.at.main + 28, 8); }, kErrSection1Id},
      {"section 1 high", [](Fs5File& f) { PutI16(f.bytes, 12 + 4, 1); }, kErrSection1High},
      {"section 1 size", [](Fs5File& f) { PutI16(f.bytes, 12 + 6 + 2, GetI16(f.bytes, 12 + 2)); },
       kErrSection1Size},
      {"section 2 high", [](Fs5File& f) { PutI16(f.bytes, 18 + 4, -1); }, kErrSection2High},
      {"section 2 size", [](Fs5File& f) { PutI16(f.bytes, 24 + 2, GetI16(f.bytes, 18 + 2)); },
       kErrSection2Size},
  };
  for (const ErrorCase& c : cases) {
    Fs5File f = BuildFs5({});
    c.spoil(f);
    AircraftModel m;
    EXPECT_EQ(Read(f.bytes, m), c.error) << c.what;
  }
}

TEST(Fs5Errors, TooFewEntriesGiveSectionErrors) {
  // One entry: section 1 has no successor, so no size.
  Fs5FileSpec one;
  // A section's size is the distance to the next entry, so the fixture writes one entry more than
  // there are sizes. No sizes means a single entry.
  one.sectionSizes = {};
  Fs5File f1 = BuildFs5(one);
  f1.bytes.resize(1200, 0);
  AircraftModel m;
  EXPECT_EQ(Read(f1.bytes, m), kErrSection1Size);
  // Two entries: section 2 is the last one and has no size.
  Fs5FileSpec two;
  two.sectionSizes = {100};
  EXPECT_EQ(Read(BuildFs5(two).bytes, m), kErrSection2Size);
}

// A failed read is not rolled back. Fields are stored in file order, and a checked value is stored
// before its check, so the model keeps the bad value itself while later fields stay as they were.
// Code that calls the reader must not take the model as unchanged after an error.
TEST(Fs5Errors, FailedReadKeepsWhatWasReadAndNothingAfter) {
  Fs5File f = BuildFs5({});
  PutI16(f.bytes, f.at.main + 90, 100);
  PutI16(f.bytes, f.at.main + 92, 200);
  PutI16(f.bytes, f.at.main + 102, 9);  // NumEngines: fails after the tanks
  AircraftModel m;
  m.FuelDensity = 1234;
  ASSERT_EQ(Read(f.bytes, m), kErrFs5NumEngines);
  EXPECT_EQ(m.NumEngines, 9);
  EXPECT_EQ(m.FuelMainTotal, 300);
  EXPECT_EQ(m.FuelDensity, 1234);

  Fs5File g = BuildFs5({});
  PutI16(g.bytes, g.at.primary, 53);
  PutI16(g.bytes, g.at.primary + 78, 3);
  AircraftModel n;
  // WingSpan stands at offset 104 of the primary block, behind Canard at 78, so this value must
  // survive the error.
  n.WingSpan = 555;
  n.EngineType = 0;
  ASSERT_EQ(Read(g.bytes, n), kErrCanard);
  EXPECT_EQ(n.EngineType, 1);  // the panel code was read before the canard
  EXPECT_EQ(n.Canard, 3);
  EXPECT_EQ(n.WingSpan, 555);
}

TEST(Fs5Errors, FailedReadDropsThePreviousFilesSections) {
  AircraftModel m = ReadOk(BuildFs5({}).bytes);
  ASSERT_FALSE(m.SectionData[0].empty());
  Fs5File bad = BuildFs5({});
  // This word is in the main block and is checked before sections of the new file are copied. The
  // copies of the earlier file must be gone by then too, or the model would mix two files.
  PutI16(bad.bytes, bad.at.main + 28, 99);
  ASSERT_EQ(Read(bad.bytes, m), kErrSection1Id);
  for (const Bytes& copy : m.SectionData) EXPECT_TRUE(copy.empty());
}

// ---------------------------------------------------------------------------------------------
// Raw sections.

TEST(Fs5Sections, CopyLengthIsOneWordMoreThanHalfTheSizeRoundedToEven) {
  // In words the length is 1 + (size + 1) / 2, with the half rounded to the even number before the
  // 1 is added. Size 100 gives 50.5, rounded to 50, so 51 words or 102 bytes. Size 2 gives 1.5,
  // rounded to 2, so 3 words or 6 bytes, the same as sizes 3 and 4.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{100, 102}, {101, 104}, {1, 4}, {2, 6},
                                                          {3, 6},     {4, 6},     {5, 8}};
  for (const auto& [size, bytes] : cases) EXPECT_EQ(Fs5SectionCopyLength(size), bytes) << size;
}

TEST(Fs5Sections, CopiesStartOneByteBeforeTheSection) {
  Fs5File f = BuildFs5({});
  const AircraftModel m = ReadOk(f.bytes);
  ASSERT_EQ(m.SectionSize[0], 100);
  ASSERT_EQ(m.SectionData[0].size(), 102u);
  // For size 100 the 102 bytes are the byte before the section, the section itself and one byte
  // after it.
  const auto start = static_cast<std::size_t>(f.sectionOffsets[0] - 1);
  EXPECT_TRUE(std::equal(m.SectionData[0].begin(), m.SectionData[0].end(), f.bytes.begin() + start));
  // Section 2 ends at the end of the file: its copy runs two zero bytes past it.
  ASSERT_EQ(m.SectionData[1].size(), 54u);
  // The copy of this 51-byte section has 1 + 51 = 52 bytes from the file, so indexes 52 and 53 are
  // the first beyond its end.
  EXPECT_EQ(m.SectionData[1][52], 0);
  EXPECT_EQ(m.SectionData[1][53], 0);
  // The last entry has no size and is not copied.
  EXPECT_TRUE(m.SectionData[2].empty());
}

TEST(Fs5Sections, FiveEntriesCarrySectionsThreeAndFour) {
  Fs5FileSpec spec;
  spec.sectionSizes = {40, 30, 20, 10};
  Fs5File f = BuildFs5(spec);
  AircraftModel m = ReadOk(f.bytes);
  EXPECT_EQ(m.SectionData[2].size(), 22u);
  EXPECT_EQ(m.SectionData[3].size(), 14u);  // 10 bytes: 1 + 5.5 rounded to even = 7 words
  AircraftModel copy = m;
  const Bytes out = WriteFs5(copy, "A.AIR");
  // Only the length of the input is compared, because the last copy can make the output longer.
  // This form of std::equal also needs the output to be at least as long as the input.
  EXPECT_TRUE(std::equal(f.bytes.begin() + f.at.end, f.bytes.end(), out.begin() + f.at.end));
}

TEST(Fs5Sections, SectionWhoseSuccessorLiesBeforeItRunsToHeaderLength) {
  Fs5FileSpec spec;
  spec.sectionSizes = {100, 60, 50};
  Fs5File f = BuildFs5(spec);
  // Entry 3 (offset o3) now points back to section 1: section 2 runs to HeaderLength.
  PutI16(f.bytes, 24 + 2, static_cast<std::int16_t>(f.sectionOffsets[0]));
  AircraftModel m = ReadOk(f.bytes);
  // The distance to an entry that lies earlier would be negative, so HeaderLength takes the place
  // of the successor's offset.
  EXPECT_EQ(m.SectionSize[1], m.HeaderLength - f.sectionOffsets[1]);
  EXPECT_EQ(m.SectionData[1].size(),
            static_cast<std::size_t>(Fs5SectionCopyLength(static_cast<std::int64_t>(f.bytes.size()) -
                                                          f.sectionOffsets[1])));
}

TEST(Fs5Sections, SizesPointingPastTheEndOfTheFileStayBounded) {
  // HeaderLength near 2^31 with a backward entry, and an offset far past the end.
  Fs5FileSpec spec;
  spec.sectionSizes = {100, 60, 50};
  Fs5File f = BuildFs5(spec);
  PutI32(f.bytes, 0, 0x7FFFFFF0);
  PutI16(f.bytes, 24 + 2, static_cast<std::int16_t>(f.sectionOffsets[0]));  // section 2 runs to HeaderLength
  PutI16(f.bytes, 30 + 2, static_cast<std::int16_t>(60000));                 // entry 4 far past the end
  AircraftModel m = ReadOk(f.bytes);
  // The size in the model stays as the directory gives it; only the copy is limited by the bytes
  // really there. Code that uses SectionSize must not take it as the length of SectionData.
  EXPECT_GT(m.SectionSize[1], 1 << 30);
  EXPECT_GT(m.SectionSize[2], 0);
  const auto length = static_cast<std::int64_t>(f.bytes.size());
  // The 4 is the byte before the section plus at most 3 bytes past the end. As the copy starts one
  // byte early, the written file can grow by 3 at most.
  EXPECT_LE(static_cast<std::int64_t>(m.SectionData[1].size()), length - f.sectionOffsets[1] + 4);
  const Bytes out = WriteFs5(m, "A.AIR");
  EXPECT_LE(static_cast<std::int64_t>(out.size()), length + 3);
}

TEST(Fs5Sections, SectionWhollyPastTheEndOfTheFileAddsNothingToTheOutput) {
  // Entries 3 and 4 point beyond the file: section 3 has a size but nothing of it is there.
  Fs5FileSpec spec;
  spec.sectionSizes = {100, 60, 50, 40};
  Fs5File f = BuildFs5(spec);
  PutI16(f.bytes, 24 + 2, static_cast<std::int16_t>(60000));
  PutI16(f.bytes, 30 + 2, static_cast<std::int16_t>(61000));
  AircraftModel m = ReadOk(f.bytes);
  // The size is 61000 - 60000, although both offsets lie past the file. A positive size alone
  // therefore does not mean that there is anything to copy.
  ASSERT_EQ(m.SectionSize[2], 1000);
  EXPECT_TRUE(m.SectionData[2].empty());
  const Bytes out = WriteFs5(m, "A.AIR");
  EXPECT_LE(out.size(), f.bytes.size() + 3);
}

TEST(Fs5Sections, SectionAtOffsetZeroIsWrittenWithoutItsLeadingByte) {
  Fs5File f = BuildFs5({});
  AircraftModel m = ReadOk(f.bytes);
  m.SectionOffset[3] = 0;
  m.SectionSize[3] = 4;
  m.SectionEntry[3] = {};
  // Six bytes are the copy length for size 4. The copy would start at -1, so its first byte, 0xEE,
  // is dropped and the other five land on bytes 0 to 4. They replace header bytes there, so the
  // header must not be written over them.
  m.SectionData[3] = {0xEE, 0x01, 0x02, 0x03, 0x04, 0x05};
  const Bytes out = WriteFs5(m, "A.AIR");
  EXPECT_EQ(out[0], 0x01);
  EXPECT_EQ(out[4], 0x05);
}

// ---------------------------------------------------------------------------------------------
// Writing.

TEST(Fs5Writer, AirFileNameFromTheTitle) {
  // The name field is always 26 characters: 4 for the folder, then the title, a NUL and spaces.
  // Here 4 + 10 + 1 + 11 = 26. A title of 22 characters fills it, and a longer one is cut.
  EXPECT_EQ(Fs5AirFileName("NEWJET.AIR"), std::string("SIM\\NEWJET.AIR") + '\0' + std::string(11, ' '));
  EXPECT_EQ(Fs5AirFileName("newjet.air"), Fs5AirFileName("NEWJET.AIR"));
  const std::string t22 = "ABCDEFGHIJKLMNOPQR.AIR";  // 22 characters: no room for the NUL
  EXPECT_EQ(Fs5AirFileName(t22), "SIM\\" + t22);
  EXPECT_EQ(Fs5AirFileName(t22 + "XYZ"), "SIM\\" + t22);
}

TEST(Fs5Writer, ResaveIsByteIdenticalExceptNameAndSectionTails) {
  for (const int version : {49, 50, 51}) {
    for (const std::int16_t panel : {51, 53, 54}) {
      Fs5FileSpec spec;
      spec.version = version;
      spec.panelCode = panel;
      spec.sectionSizes = {101, 33, 20, 7};
      const Fs5File f = BuildFs5(spec);
      AircraftModel m = ReadOk(f.bytes);
      const Bytes out = WriteFs5(m, "RESAVED.AIR");

      ASSERT_GE(out.size(), f.bytes.size());
      // A copy runs past its section by 1 byte if the size is a multiple of 4, by 2 if it is odd
      // and by 3 otherwise. Inside the file these extra bytes came from the same places, so
      // writing them back changes nothing; only the last section can lengthen the file.
      EXPECT_LE(out.size(), f.bytes.size() + 3);
      for (std::size_t i = f.bytes.size(); i < out.size(); ++i) EXPECT_EQ(out[i], 0);
      const auto name = static_cast<std::size_t>(f.at.main);
      for (std::size_t i = 0; i < f.bytes.size(); ++i) {
        // The first 26 bytes of the main block are the file name, which the writer makes from the
        // new title.
        if (i >= name && i < name + 26) continue;
        ASSERT_EQ(out[i], f.bytes[i]) << "version " << version << " panel " << panel << " byte " << i;
      }
      EXPECT_EQ(ByteReader(out).Text(f.at.main, 26), Fs5AirFileName("RESAVED.AIR"));
    }
  }
}

TEST(Fs5Writer, ReadWriteReadKeepsTheModel) {
  for (const int version : {49, 50, 51}) {
    Fs5FileSpec spec;
    spec.version = version;
    AircraftModel first = ReadOk(BuildFs5(spec).bytes);
    const Bytes out = WriteFs5(first, "ROUND.AIR");
    AircraftModel second;  // shares nothing with the first read
    ASSERT_EQ(Read(out, second), 0) << version;
    EXPECT_EQ(test::DifferingFields(first, second), std::vector<std::string>{}) << version;
  }
}

// Each value is just or well outside its stored range: above 65535 or below 0 for unsigned words,
// beyond -32768 to 32767 for signed ones. The names come in a fixed order, not in the order of the
// assignments here.
TEST(Fs5Writer, UnfitFieldsAreNamed) {
  AircraftModel m = ReadOk(BuildFs5({}).bytes);
  EXPECT_TRUE(Fs5UnfitFields(m).empty());
  m.PitchStabMom1 = 40000;
  m.YawStabMom6[1] = -40000;
  m.WingArea = 65536;
  m.MGImpactMin = -1;
  m.Vmo = 70000;
  m.Mmo = 300000;  // 96926 knots
  EXPECT_EQ(Fs5UnfitFields(m), (std::vector<std::string>{"WingArea", "Vmo", "PitchStabMom1", "YawStabMom6[1]",
                                                         "MGImpactMin", "Mmo"}));
  // -10 / 2048 x 661.6729 is about -3, which would be read back as 65533. The other fields are
  // still unfit, so back() finds this one only because Mmo is named last.
  m.Mmo = -10;  // a negative speed word would come back as a large unsigned one
  EXPECT_EQ(Fs5UnfitFields(m).back(), "Mmo");
}

TEST(Fs5Writer, EngineBlockFollowsTheEngineType) {
  // A panel code of 50 gives the turbine block on reading and on writing.
  Fs5FileSpec spec;
  spec.panelCode = 50;
  const Fs5File f = BuildFs5(spec);
  AircraftModel m = ReadOk(f.bytes);
  ASSERT_EQ(m.EngineType, 1);
  // Changing the field in the model shows that the engine block is written from the model's fields
  // and not carried over from the input.
  m.N2Flameout = 9999;
  const Bytes out = WriteFs5(m, "T.AIR");
  EXPECT_EQ(GetI16(out, f.at.engine + 36), 9999);
  EXPECT_EQ(out.size(), f.bytes.size() + 2);  // section 2, 51 bytes at the end: 54 copied from one before
}

}  // namespace
}  // namespace tavo32
