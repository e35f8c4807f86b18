#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavo32
