/*
 * Checks how a file is recognised and how its FS5-family head is read and written back.
 * DetectVersion picks a version code from a word whose position depends on the entry count, or
 * from the second FS6 record. ReadSectionTable uses that code, so tests that skip detection set
 * FileVersion by hand. WriteFs5Head is the inverse and must give back the bytes that were read.
 */
#include "aircraft/identify.h"

#include <gtest/gtest.h>

#include "aircraft/errors.h"
#include "fs5_head_fixture.h"
#include "fs6_fixture.h"

namespace tavo32 {
namespace {

using test::BuildHead;
using test::HeadSpec;

TEST(DetectVersion, TypeWordsAndFs6SecondRecord) {
  for (const auto& [word, version] : std::vector<std::pair<std::int16_t, int>>{
           {1, 49}, {3, 50}, {1296, 51}, {10, 59}, {2, 0}, {0, 0}, {-1, 0}}) {
    HeadSpec spec;
    spec.typeWord = word;
    EXPECT_EQ(DetectVersion(BuildHead(spec)), version) << word;
  }
  // FS6: record 1 first, then the second record's identifier (low half 4 or 2).
  EXPECT_EQ(DetectVersion(test::Fs6File().Text(1, "ab").Text(4, "x").bytes()), 60);
  EXPECT_EQ(DetectVersion(test::Fs6File().Text(1, "ab").Text(2, "x").bytes()), 60);
  EXPECT_EQ(DetectVersion(test::Fs6File().Text(1, "ab").Text(3, "x").bytes()), 0);
}

TEST(DetectVersion, ShortNegativeAndOutOfFileLookUpsGiveZero) {
  EXPECT_EQ(DetectVersion({}), 0);
  EXPECT_EQ(DetectVersion(Bytes{1, 0, 0}), 0);
  HeadSpec negative;
  negative.count = -3;  // 6 * n + 14 would point before the file
  EXPECT_EQ(DetectVersion(BuildHead(negative)), 0);
  Bytes fs6 = test::Fs6File().Text(1, "ab").Text(4, "x").bytes();
  fs6[4] = 0xFE;  // length -2: the look-up falls at offset 6
  fs6[5] = fs6[6] = fs6[7] = 0xFF;
  EXPECT_EQ(DetectVersion(fs6), 0);
  HeadSpec far;
  far.count = 30000;
  // 6 x 30000 + 14 = 180014 is far behind the end of the file.
  EXPECT_EQ(DetectVersion(BuildHead(far)), 0);
}

TEST(ReadSectionTable, LengthAndDirectoryChecks) {
  AircraftModel m;
  m.FileVersion = 51;
  HeadSpec shortFile;
  shortFile.length = 999;
  // Filled with a marker to show that old offsets are cleared even when the length check fails.
  m.SectionOffset.fill(3);
  EXPECT_EQ(ReadSectionTable(BuildHead(shortFile), m), kErrHeaderTooShort);
  EXPECT_EQ(m.SectionOffset[0], 0);

  HeadSpec badHead;
  badHead.directoryWord = 20;
  EXPECT_EQ(ReadSectionTable(BuildHead(badHead), m), kErrDirectoryHead);
  // The refused word stays in the model after the error.
  EXPECT_EQ(m.DirectoryHead[0], 20);

  HeadSpec six;
  // Five entries are the most a directory may have.
  six.count = 6;
  six.entries.resize(6, {1, 1, 0});
  EXPECT_EQ(ReadSectionTable(BuildHead(six), m), kErrDirectoryCount);
}

TEST(ReadSectionTable, SizesFromNeighboursAndHeaderLength) {
  AircraftModel m;
  m.FileVersion = 51;
  HeadSpec spec;  // three entries at 1200, 1500, 1800
  ASSERT_EQ(ReadSectionTable(BuildHead(spec), m), 0);
  EXPECT_EQ(m.SectionOffset[2], 1800);
  // A size is the distance to the next entry's offset, here 1500 - 1200.
  EXPECT_EQ(m.SectionSize[0], 300);
  EXPECT_EQ(m.SectionSize[1], 300);
  EXPECT_EQ(m.SectionSize[2], 0);  // the last entry has no size
  EXPECT_EQ(m.IdentWords[1], 1296);
  EXPECT_EQ(m.CraftName, FitFixedText("Piper Cub", 30));
  EXPECT_EQ(m.SimName, FitFixedText("SIM001.FSO", 28));
  EXPECT_EQ(m.IdentTail, -7);
  EXPECT_EQ(MainBlockOffset(m), 12 + 18 + 102);

  // Entry 2 lies before entry 1: section 1 runs to HeaderLength. Offsets are unsigned words.
  spec.entries = {{7, -2, 0}, {8, 1200, 5}};
  spec.count = 2;
  ASSERT_EQ(ReadSectionTable(BuildHead(spec), m), 0);
  EXPECT_EQ(m.SectionOffset[0], 65534);
  // The size may come out negative, here -60534, and is kept that way without an error.
  EXPECT_EQ(m.SectionSize[0], 5000 - 65534);
  EXPECT_EQ(m.SectionEntry[1].OffsetHigh, 5);

  // FSFS files do not use sizes.
  m.FileVersion = 59;
  spec = HeadSpec{};
  spec.typeWord = 10;
  ASSERT_EQ(ReadSectionTable(BuildHead(spec), m), 0);
  // The same model held -60534 here a moment ago, so zero also shows that old sizes are cleared.
  EXPECT_EQ(m.SectionSize[0], 0);
}

// Covers each allowed entry count. The head must end exactly where the main block begins, or
// everything behind it would shift.
TEST(WriteFs5Head, ReproducesTheInputHeadByteForByte) {
  for (int count = 0; count <= 5; ++count) {
    HeadSpec spec;
    spec.count = static_cast<std::int16_t>(count);
    spec.entries.clear();
    for (int i = 0; i < count; ++i) spec.entries.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(1100 + 10 * i), 0});
    const Bytes file = BuildHead(spec);
    AircraftModel m;
    m.FileVersion = 50;
    ASSERT_EQ(ReadSectionTable(file, m), 0) << count;
    ByteWriter out;
    WriteFs5Head(m, out);
    const Bytes head = out.Take();
    ASSERT_EQ(static_cast<std::int64_t>(head.size()), MainBlockOffset(m));
    EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin())) << count;
  }
}

}  // namespace
}  // namespace tavo32
