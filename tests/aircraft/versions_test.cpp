/*
 * Checks the table of file versions against a hand-written copy, then the helpers that answer from
 * it. The first test walks both tables in step and asks each lookup and trait helper for the same
 * answer. The second checks set operations on version codes, and the third gives codes outside the
 * table to the lookups and to BuildAircraftFile, which must refuse them.
 */
#include "aircraft/versions.h"

#include <gtest/gtest.h>

#include "aircraft/errors.h"
#include "aircraft/model.h"
#include "aircraft/open_save.h"
#include "aircraft/samples/sample_aircraft.h"

namespace tavo32 {
namespace {

// One expected row. It is typed out rather than taken from the library, so a changed trait or a
// reordered table makes the first test fail until this copy is changed too.
struct ExpectedVersion {
  int code;
  const char* name;
  bool fs5Family, hasSections, hasFs6Records, fsfsTemplate;
  std::int16_t typeWord;
};

constexpr ExpectedVersion kExpected[] = {
    {49, "FS5.0 (non-FSFS)", true, true, false, false, 1},
    {50, "FS5.0a (non-FSFS)", true, true, false, false, 3},
    {51, "FS5.1 (non-FSFS)", true, true, false, false, 1296},
    {59, "FSFS 5", true, false, false, true, 10},
    {60, "FS6.0 (FS95)", false, false, true, false, 0},
};

TEST(FileVersions, TableHoldsTheFiveVersionsInOrderWithTheirTraits) {
  ASSERT_EQ(FileVersions().size(), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    const ExpectedVersion& e = kExpected[i];
    const FileVersionInfo& v = FileVersions()[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(v.code, e.code);
    EXPECT_EQ(v.name, e.name);
    EXPECT_EQ(VersionName(e.code), e.name);
    EXPECT_EQ(v.fs5Family, e.fs5Family);
    EXPECT_EQ(v.hasSections, e.hasSections);
    EXPECT_EQ(v.hasFs6Records, e.hasFs6Records);
    EXPECT_EQ(v.fsfsTemplate, e.fsfsTemplate);
    EXPECT_EQ(v.typeWord, e.typeWord);
    // Compares addresses: the lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(FindFileVersion(e.code), &v);
    // A type word of 0, as FS6 has, identifies no version. The lookup by 0 must give null, which
    // is checked after the loop.
    if (e.typeWord != 0) {
      EXPECT_EQ(FindFileVersionByTypeWord(e.typeWord), &v);
    }
    EXPECT_TRUE(v.read && v.write && v.unfitFields && v.panelValid);
    EXPECT_EQ(IsFs5Family(e.code), e.fs5Family);
    // Narrower than the family: code 59 belongs to the FS5 family but is no FS5 version, since it
    // uses the FSFS template.
    EXPECT_EQ(IsFs5Version(e.code), e.fs5Family && !e.fsfsTemplate);
    EXPECT_EQ(HasSections(e.code), e.hasSections);
    EXPECT_EQ(IsFsfsVersion(e.code), e.fsfsTemplate);
    EXPECT_EQ(HasFs6Records(e.code), e.hasFs6Records);
    EXPECT_TRUE(kAllVersions.Contains(e.code));
  }
  EXPECT_EQ(FindFileVersionByTypeWord(0), nullptr);
  EXPECT_EQ(FindFileVersionByTypeWord(2), nullptr);
}

TEST(FileVersions, VersionSetsHoldOnlyKnownCodes) {
  const VersionSet fsfsAndFs6{kVersionFsfs, kVersionFs6};
  EXPECT_TRUE(fsfsAndFs6.Contains(59));
  EXPECT_FALSE(fsfsAndFs6.Contains(51));
  // The complement is taken within the known codes: without 59 and 60, the five leave 49, 50 and
  // 51.
  EXPECT_EQ(fsfsAndFs6.Others(), (VersionSet{49, 50, 51}));
  EXPECT_EQ(fsfsAndFs6 | fsfsAndFs6.Others(), kAllVersions);
  EXPECT_TRUE((fsfsAndFs6 & fsfsAndFs6.Others()).Empty());
  EXPECT_EQ(VersionsWith(&FileVersionInfo::hasSections), (VersionSet{49, 50, 51}));
  EXPECT_EQ(VersionsWith(&FileVersionInfo::fs5Family), (VersionSet{49, 50, 51, 59}));
  EXPECT_EQ(VersionsWith(&VersionTraits::hasFanThrust), (VersionSet{59, 60}));
  EXPECT_EQ(VersionsWith(&VersionTraits::fs50Blocks), (VersionSet{49}));
  // A code outside the table is in no set, not even when built from it.
  EXPECT_TRUE((VersionSet{0, 52, 61}).Empty());
  EXPECT_FALSE(kAllVersions.Contains(61));
}

// Codes next to the known ones, and the "no version" code: none may be taken for a version
// (above all not for FS6, the last one), neither by a trait nor by the writer.
TEST(FileVersions, UnknownCodeIsAnErrorNeverAnotherVersion) {
  const samples::SampleFile& fs6Sample = samples::SampleFiles()[0];
  for (const int code : {0, -1, 48, 52, 58, 61, 255}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(FindFileVersion(code), nullptr);
    EXPECT_FALSE(IsKnownVersion(code));
    EXPECT_EQ(VersionName(code), "??");
    EXPECT_FALSE(IsFs5Family(code) || IsFs5Version(code) || HasSections(code) || IsFsfsVersion(code) ||
                 HasFs6Records(code));

    AircraftModel m = fs6Sample.build();
    m.FileVersion = code;
    // Kept to show that a refused save leaves the model as it was.
    const AircraftModel before = m;
    Bytes out;
    const SaveResult r = BuildAircraftFile(m, "X.AIR", out);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, kErrInternalSave);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(m.Mmo, before.Mmo);
    EXPECT_EQ(m.FileVersion, code);
  }
}

}  // namespace
}  // namespace tavo32
