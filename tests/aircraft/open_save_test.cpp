/*
 * Checks opening and saving whole aircraft files, both from bytes in memory and through real files
 * in a temporary folder. An open can stop at file access, version, header, record or panel code,
 * and the returned stage and message tell where. The model is shared state: an open overwrites
 * what the file holds and leaves the rest, so tests put marker values in it first and look for
 * them afterwards. The save tests check the target, the folder and the model after success and
 * refusal.
 */
#include "aircraft/open_save.h"

#include <gtest/gtest.h>

#include "tests/editor/temp_files.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "aircraft/errors.h"
#include "aircraft/fs6.h"
#include "fs5_fixture.h"
#include "fs5_head_fixture.h"
#include "fs6_fixture.h"

namespace tavo32 {
namespace {

namespace fs = std::filesystem;
using test::Fs6File;
using test::PrimaryRecord;

// The panel code is the word at offset 0 of record 0x1000. Record 0x0314 adds an accepted value,
// 2, that later tests look for in LandMe.
Bytes Fs6WithPanel(std::int16_t panel) {
  return Fs6File::Started().Record(0x1000, PrimaryRecord({{0, panel}})).Words(0x0314, {2}).bytes();
}

// Gives each test its own folder_, since GoogleTest builds a new fixture object per test. dir_
// refers to the path held by folder_, so folder_ must stay declared before it.
class TempDir : public ::testing::Test {
 protected:
  static void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::size_t EntriesInDir() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  tavo32::testing::ScopedTempFolder folder_{"tavo32-test"};
  const fs::path& dir_ = folder_.path();
};

TEST(OpenAircraft, EachFailureGivesItsMessage) {
  struct Case {
    Bytes file;
    OpenStage stage;
    int error;
    std::string message;
  };
  // Padded to just 500 bytes, the head still passes version detection but is too short for the
  // header read, so the open stops there with 99.
  test::HeadSpec shortFs5;
  shortFs5.length = 500;
  const std::vector<Case> cases = {
      {Bytes(2000, 0), OpenStage::Version, 999, "Error 999. The AIR file is an unsupported version.  Try another file."},
      {test::BuildHead(shortFs5), OpenStage::Header, 99, "Error 99. There was a problem reading the AIR file header."},
      {Fs6File::Started().Record(0x0310, {3}).bytes(), OpenStage::Record, 6310,
       "Record Error #6310. There was a problem reading the AIR file you selected."},
      {Fs6WithPanel(61), OpenStage::Panel, 61,
       "Data Error: Panel Code  61  is invalid.  It may have been modified by a panel management utility."},
      {Fs6WithPanel(54), OpenStage::Panel, 54, PanelMessage(54)},
      {Fs6WithPanel(73), OpenStage::Panel, 73, PanelMessage(73)},
  };
  for (const Case& c : cases) {
    AircraftModel m;
    // Set first so that the check below shows the failed open clearing it.
    m.EditingEnabled = true;
    const OpenResult r = OpenAircraft(c.file, m);
    EXPECT_EQ(r.stage, c.stage) << c.message;
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.message, c.message);
    EXPECT_FALSE(m.EditingEnabled);
  }
}

TEST(OpenAircraft, ValidPanelCodesAndVersionBookkeeping) {
  // 53 and 72 lie just below the refused codes 54 and 73, and 62 just above the refused 61.
  for (std::int16_t panel : {48, 53, 62, 72}) {
    AircraftModel m;
    const OpenResult r = OpenAircraft(Fs6WithPanel(panel), m);
    EXPECT_TRUE(r.ok()) << panel << ": " << r.message;
    EXPECT_EQ(m.FileVersion, kVersionFs6);
    EXPECT_FALSE(m.EditingEnabled);  // the window sets it once the editor is filled
  }
  // An unsupported file still records its version (0) and leaves the texts alone.
  AircraftModel m;
  m.FileVersion = 60;
  m.CraftNameF6 = "old";
  OpenAircraft(Bytes(10, 0), m);
  EXPECT_EQ(m.FileVersion, 0);
  EXPECT_EQ(m.CraftNameF6, "old");
}

TEST(OpenAircraft, FieldsTheFileLacksKeepTheirValues) {
  AircraftModel m;
  ASSERT_TRUE(OpenAircraft(Fs6WithPanel(62), m).ok());
  // Neither file has record 0x1200, so the 200 set here survives only if an open does not reset
  // the model.
  m.AutoPilotTable[0] = 200;
  // A second FS6 file without the "Land Me" record keeps the first file's value.
  ASSERT_TRUE(OpenAircraft(Fs6File::Started().Record(0x1000, PrimaryRecord({{0, 66}})).bytes(), m).ok());
  EXPECT_EQ(m.LandMe, 2);
  EXPECT_EQ(m.PanelCode, 66);
  EXPECT_EQ(m.AutoPilotTable[0], 200);
}

TEST(OpenAircraft, Fs5AfterFs6KeepsTheFs6OnlyFieldsAndTheFlightModelRuleReadsThem) {
  AircraftModel m;
  Bytes autopilot(672, 0);
  autopilot[0] = 200;
  ASSERT_TRUE(OpenAircraft(Fs6File::Started().Record(0x1000, PrimaryRecord({{0, 62}})).Words(0x0314, {2})
                               .Record(0x1200, autopilot).bytes(),
                           m)
                  .ok());
  ASSERT_EQ(m.AutoPilotTable[0], 200);
  test::Fs5FileSpec spec;
  spec.panelCode = 50;  // turbine; with two engines flight model 2 before refinement
  const OpenResult r = OpenAircraft(test::BuildFs5(spec).bytes, m);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(m.FileVersion, 51);
  EXPECT_EQ(m.LandMe, 2);
  EXPECT_EQ(m.AutoPilotTable[0], 200);
  EXPECT_EQ(m.NumEngines, 2);
  // The panel code and two engines alone give 2; 7 comes from values still held from the FS6 file,
  // so the result depends on what was opened before.
  EXPECT_EQ(m.DeriveFlightModel(), 7);
}

TEST_F(TempDir, UnreadableFileLeavesTheModelUntouched) {
  AircraftModel m;
  m.FileVersion = 60;
  m.EditingEnabled = true;
  // A missing path, a folder, and a device that yields bytes without end, which a plain read to
  // the end would never finish. Unlike the failures from OpenAircraft above, these keep
  // EditingEnabled.
  for (const fs::path& p : {dir_ / "missing.air", dir_, fs::path("/dev/zero")}) {
    const OpenResult r = OpenAircraftFile(p, m);
    EXPECT_EQ(r.stage, OpenStage::FileAccess);
    EXPECT_NE(r.message.find(p.string()), std::string::npos) << r.message;
    EXPECT_EQ(m.FileVersion, 60);
    EXPECT_TRUE(m.EditingEnabled);
  }
}

// 1 MiB is the largest file read: an FS6 file padded to it opens, one byte more is refused
// unread and leaves the model as it was.
TEST_F(TempDir, FilesUpToOneMebibyteAreReadAndLargerOnesRefused) {
  Bytes file = Fs6WithPanel(62);
  file.resize(1 << 20, 0);
  const fs::path largest = dir_ / "largest.air";
  WriteFile(largest, std::string(file.begin(), file.end()));
  Bytes read;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(largest, read, error)) << error;
  EXPECT_EQ(read, file);
  AircraftModel m;
  EXPECT_NE(OpenAircraftFile(largest, m).stage, OpenStage::FileAccess);

  file.push_back(0);
  const fs::path larger = dir_ / "larger.air";
  WriteFile(larger, std::string(file.begin(), file.end()));
  EXPECT_FALSE(ReadWholeFile(larger, read, error));
  EXPECT_EQ(error, larger.string() + ": too large for an aircraft file");
  AircraftModel kept;
  kept.FileVersion = 59;
  const OpenResult r = OpenAircraftFile(larger, kept);
  EXPECT_EQ(r.stage, OpenStage::FileAccess);
  EXPECT_EQ(kept.FileVersion, 59);
}

TEST_F(TempDir, SaveWritesTheVersionsFileAndReplacesAnExistingOne) {
  AircraftModel m;
  ASSERT_TRUE(OpenAircraft(Fs6WithPanel(62), m).ok());
  // The FS6 record list follows the flight model, so it is derived before the save and the later
  // WriteFs6(m) lists the same records.
  m.DeriveFlightModel();
  const fs::path target = dir_ / "out.air";
  WriteFile(target, "old contents");
  const SaveResult r = SaveAircraftFile(m, target);
  ASSERT_TRUE(r.ok) << r.message;
  const std::string written = ReadFile(target);
  EXPECT_EQ(Bytes(written.begin(), written.end()), WriteFs6(m));
  EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind
  AircraftModel back;
  EXPECT_TRUE(OpenAircraftFile(target, back).ok());
  EXPECT_EQ(back.LandMe, 2);
}

TEST_F(TempDir, RefusedOrFailedSaveLeavesFileAndModelAsTheyWere) {
  AircraftModel m;
  ASSERT_TRUE(OpenAircraft(Fs6WithPanel(62), m).ok());
  const fs::path target = dir_ / "keep.air";
  WriteFile(target, "precious");

  m.Mmo = 1000000000;  // x 10 does not fit the record's 32 bits
  SaveResult r = SaveAircraftFile(m, target);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.unfitFields, std::vector<std::string>{"Mmo"});
  EXPECT_NE(r.message.find("Mmo"), std::string::npos);
  EXPECT_EQ(ReadFile(target), "precious");

  // A value that fits again, so the missing folder is the one reason left for the next failure.
  m.Mmo = 100;
  r = SaveAircraftFile(m, dir_ / "no-such-folder" / "x.air");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, kErrFileAccess);

  // Version 0, which an unsupported file leaves in the model, has no file format to write, so the
  // build fails and out stays empty.
  m.FileVersion = 0;
  Bytes out;
  r = BuildAircraftFile(m, "X.AIR", out);
  EXPECT_EQ(r.error, kErrInternalSave);
  EXPECT_EQ(r.message, "Error 997. There was an internal error in Tavo !!  File could not be saved.");
  EXPECT_TRUE(out.empty());
  // Just keep.air remains: no temporary file was left and the missing folder was not created.
  EXPECT_EQ(EntriesInDir(), 1u);
}

// resave and the editor's Save share these rules, so both go through SaveAircraftFile.
TEST_F(TempDir, SaveRefusesAReadOnlyFileAndWritesThroughALink) {
  AircraftModel m;
  ASSERT_TRUE(OpenAircraft(test::BuildFs5(test::Fs5FileSpec{}).bytes, m).ok());

  const fs::path locked = dir_ / "locked.air";
  WriteFile(locked, "precious");
  // On POSIX, renaming over a file needs write permission on the folder, not on the file, so a
  // save that swaps files in must check the mode itself.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string storedName = m.AirFileName;
  SaveResult r = SaveAircraftFile(m, locked);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, kErrFileAccess);
  EXPECT_EQ(r.message, "The AIR file could not be written: " + locked.string() + " is read-only.");
  EXPECT_EQ(ReadFile(locked), "precious");
  // A refused save must not leave the new name in the model.
  EXPECT_EQ(m.AirFileName, storedName);

  const fs::path real = dir_ / "real.air";
  const fs::path link = dir_ / "NEWJET.AIR";
  WriteFile(real, "old");
  fs::create_symlink(real, link);
  r = SaveAircraftFile(m, link);
  ASSERT_TRUE(r.ok) << r.message;
  // Replacing the link itself would leave real.air with its old contents; the data has to go to
  // the target while the link stays.
  EXPECT_TRUE(fs::is_symlink(link));
  AircraftModel back;
  ASSERT_TRUE(OpenAircraftFile(real, back).ok());
  // The FS5 file stores the name it was saved under, not the link's target.
  EXPECT_EQ(back.AirFileName.substr(0, 14), "SIM\\NEWJET.AIR");
}

TEST(VersionName, KnownCodesAndTheRest) {
  EXPECT_EQ(VersionName(49), "FS5.0 (non-FSFS)");
  EXPECT_EQ(VersionName(50), "FS5.0a (non-FSFS)");
  EXPECT_EQ(VersionName(51), "FS5.1 (non-FSFS)");
  EXPECT_EQ(VersionName(59), "FSFS 5");
  EXPECT_EQ(VersionName(60), "FS6.0 (FS95)");
  // 0 is what an open records for an unsupported file.
  EXPECT_EQ(VersionName(0), "??");
}

}  // namespace
}  // namespace tavo32
