// `tavo32 load` in process: dump then load gives back the file, and what it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "aircraft/open_save.h"
#include "editor/cli/headless.h"
#include "mutated_files.h"
#include "process_run.h"

namespace tavo32 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

struct Sample {
  std::string name;
  std::string bytes;
};

std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft")) {
    if (entry.path().extension() == ".air") samples.push_back({entry.path().filename().string(), ReadFile(entry.path())});
  }
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.name < b.name; });
  return samples;
}

class LoadCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tavo32-load-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "in");
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Dumps `in` and loads the dump into out/NAME (FS5 files store their own name); the status of
  // the load, or -1 when `in` does not open.
  int DumpThenLoad(const fs::path& in, const fs::path& out) {
    bool opened = false;
    const std::string dump = cli::DumpText(in.string(), opened);
    if (!opened) return -1;
    WriteFile(dir_ / "model.json", dump);
    return cli::LoadCommand({(dir_ / "model.json").string(), out.string()});
  }

  fs::path dir_;
};

TEST_F(LoadCommand, DumpThenLoadGivesBackEverySample) {
  const auto samples = Samples();
  ASSERT_FALSE(samples.empty());
  for (const Sample& s : samples) {
    const fs::path out = dir_ / "out" / s.name;
    ASSERT_EQ(DumpThenLoad(fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / s.name, out), 0) << s.name;
    EXPECT_EQ(ReadFile(out), s.bytes) << s.name;
  }
}

TEST_F(LoadCommand, DumpThenLoadGivesBackDamagedFilesThatOpen) {
  const auto samples = Samples();
  std::mt19937 random(20270102);
  int opened = 0, same = 0;
  for (int i = 0; opened < 1000; ++i) {
    ASSERT_LT(i, 20000) << "too few damaged files open";
    const Sample& s = samples[static_cast<std::size_t>(i) % samples.size()];
    const std::string damaged = Mutated(s.bytes, random);
    const fs::path in = dir_ / "in" / s.name;
    const fs::path out = dir_ / "out" / s.name;
    WriteFile(in, damaged);
    fs::remove(out);
    const int status = DumpThenLoad(in, out);
    if (status == -1) continue;
    ++opened;
    ASSERT_EQ(status, 0) << "case " << i << " (" << s.name << ")";
    // The file the writer makes of the damaged one (a damaged file is not always what a writer
    // writes: cut short, with bytes appended).
    AircraftModel model;
    OpenAircraft(std::span(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size()), model);
    if (!IsFsfsVersion(model.FileVersion)) model.DeriveFlightModel();
    Bytes written;
    ASSERT_TRUE(BuildAircraftFile(model, s.name, written, {.keepFsfsSeeds = true}).ok) << "case " << i;
    const std::string loaded = ReadFile(out);
    ASSERT_TRUE(loaded == std::string(written.begin(), written.end())) << "case " << i << " (" << s.name << ")";
    if (loaded == damaged) ++same;
  }
  std::printf("%d of %d damaged files that open came back byte for byte\n", same, opened);
  EXPECT_GT(same, 0);
}

}  // namespace
}  // namespace tavo32
