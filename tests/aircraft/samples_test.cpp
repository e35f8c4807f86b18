#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "aircraft/open_save.h"
#include "aircraft/samples/sample_aircraft.h"

namespace tavo32 {
namespace {

namespace fs = std::filesystem;

// The shipped samples are exactly what the generator writes, open cleanly, and cover every
// version (FSFS with both kinds of flight-dynamics data).
TEST(SampleAircraft, ShippedFilesMatchTheGeneratorAndOpen) {
  std::set<int> versions;
  std::set<int> fsfsFlags;
  for (const samples::SampleFile& sample : samples::SampleFiles()) {
    const fs::path path = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / sample.fileName;
    Bytes shipped;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, shipped, error)) << error;
    EXPECT_EQ(shipped, samples::SampleFileBytes(sample)) << sample.fileName << ": regenerate with make_aircraft_samples";
    AircraftModel m;
    const OpenResult r = OpenAircraft(shipped, m);
    EXPECT_TRUE(r.ok()) << sample.fileName << ": " << r.message;
    versions.insert(m.FileVersion);
    if (m.FileVersion == kVersionFsfs) fsfsFlags.insert(m.FsfsFlag1);
  }
  EXPECT_EQ(versions, (std::set<int>{49, 50, 51, 59, 60}));
  EXPECT_EQ(fsfsFlags, (std::set<int>{0, -1}));
}

// Values whose unit differs between versions, in the units the editor shows them: each sample
// must look like its aircraft in every version it is dressed as.
TEST(SampleAircraft, VersionDependentValuesArePlausibleInTheirOwnUnits) {
  for (const samples::SampleFile& sample : samples::SampleFiles()) {
    const AircraftModel m = sample.build();
    const int v = m.FileVersion;
    SCOPED_TRACE(sample.fileName);
    // The simulator driver each version's aircraft is made for.
    const std::string driver = v == kVersionFs6 ? std::string("Sim1\0", 5)
                               : v == kVersionFsfs ? FitFixedText("SIMFSFS.FSO", 28)
                               : v == kVersionFs50 ? FitFixedText("SIM001.FSO", 28)
                                                   : FitFixedText("SIM002.FSO", 28);
    EXPECT_EQ(v == kVersionFs6 ? m.SimNameF6 : m.SimName, driver);
    if (v != kVersionFsfs) {
      const double vmoKnots = v == kVersionFs6 ? m.Vmo / 85000.0 * 661.6729 : m.Vmo;
      EXPECT_GT(vmoKnots, 1.5 * m.StallClean);
      EXPECT_LT(vmoKnots, 600.0);
    }
    for (const std::int16_t units : m.PilotLoc) {
      EXPECT_LE(std::abs(units / 6.5), m.WingSpan / 2.0);  // shown in inches, 6.5 units each
    }
    EXPECT_GE(std::abs(m.PilotLoc[2] / 6.5) + std::abs(m.PilotLoc[1] / 6.5), 12.0);
    if (m.EngineType == 0) {
      const double propInches = IsFs5Version(v) ? m.PropDiam * 12.0 : m.PropDiam;  // FS5 keeps feet
      EXPECT_GE(propInches, 48.0);
      EXPECT_LE(propInches, 120.0);
      const double scale = v == kVersionFsfs ? 1000.0 : 1.0;
      const double rpm = v == kVersionFsfs ? m.HighRPM : m.HighRPM / 4.0 + 1400.0;
      EXPECT_NEAR(rpm, 2700.0, 300.0);
      const double pressure = m.ROPressScal / (v == kVersionFsfs ? scale : 3.0);
      const double temperature = m.ROTempScal / (v == kVersionFsfs ? scale : 4096.0);
      const double egt = m.EGTScalar / (v == kVersionFsfs ? scale : 5120.0);
      for (const double scalar : {pressure, temperature, egt}) {
        EXPECT_GT(scalar, 0.1);
        EXPECT_LT(scalar, 6.3);  // inside the editor's ranges
      }
    }
  }
}

}  // namespace
}  // namespace tavo32

namespace tavo32 {
namespace {

// A file cut short still opens (its missing bytes read as zero), but the open says where it
// ended against where its layout ends; a whole file, and an FS5 file whose last section copy
// runs past the end by the copy rule's few bytes, say nothing.
TEST(SampleAircraft, AnOpenTellsWhenTheFileEndedBeforeItsLayout) {
  for (const samples::SampleFile& sample : samples::SampleFiles()) {
    SCOPED_TRACE(sample.fileName);
    const Bytes whole = samples::SampleFileBytes(sample);
    AircraftModel m;
    const OpenResult full = OpenAircraft(whole, m);
    ASSERT_TRUE(full.ok()) << full.message;
    EXPECT_FALSE(full.EndedEarly()) << EndedEarlyText(full);
    EXPECT_EQ(full.fileLength, static_cast<std::int64_t>(whole.size()));

    // Cut inside the flight dynamics, past the FS5 family's 1000-byte head. An FSFS tail runs to
    // whatever end the file has, so the cut goes before it.
    const std::size_t cut = std::max<std::size_t>(1000, whole.size() - 150 - m.FsfsTail.size());
    if (cut >= whole.size()) continue;
    const Bytes shortened(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    AircraftModel s;
    const OpenResult early = OpenAircraft(shortened, s);
    EXPECT_TRUE(early.EndedEarly());
    EXPECT_EQ(early.fileLength, static_cast<std::int64_t>(cut));
    EXPECT_GT(early.layoutEnd, early.fileLength);
    EXPECT_EQ(EndedEarlyText(early),
              "ended early at offset " + std::to_string(cut) + " of " + std::to_string(early.layoutEnd));
  }
}

}  // namespace
}  // namespace tavo32
