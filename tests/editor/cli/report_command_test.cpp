// `tavo32 report` in process over damaged aircraft files: it never crashes and
// either writes a whole report or, when the file does not open, no file at all.
#include "editor/cli/report_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "mutated_files.h"
#include "process_run.h"

namespace tavo32 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

TEST(ReportCommand, DamagedFilesGiveAWholeReportOrNone) {
  std::vector<std::string> samples;
  for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft")) {
    if (entry.path().extension() == ".air") samples.push_back(ReadFile(entry.path()));
  }
  std::sort(samples.begin(), samples.end());
  ASSERT_FALSE(samples.empty());
  const fs::path dir = fs::temp_directory_path() / ("tavo32-report-mutations-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path in = dir / "damaged.air";
  const fs::path out = dir / "damaged.txt";

  // The two runs of a case must agree to the byte, whenever the clock ticks.
  ::setenv("TAVO32_REPORT_DATE", "DATE", 1);
  ::setenv("TAVO32_REPORT_TIME", "TIME", 1);
  std::mt19937 random(20261225);
  int reports = 0;
  for (int i = 0; i < 2000; ++i) {
    std::ofstream(in, std::ios::binary) << Mutated(samples[static_cast<std::size_t>(i) % samples.size()], random);
    const auto report = cli::ReportOfFile(in.string());
    if (report) {
      ++reports;
      ASSERT_TRUE(report->starts_with("Printed by Tavo32 Version 1.1  on ")) << "case " << i;
      ASSERT_TRUE(report->ends_with("End of DAMAGED.AIR file.\r\n")) << "case " << i;
    }
    // Every report file is synced to disk; a tenth of the cases are enough to show the file side.
    if (i % 10 != 0) continue;
    fs::remove(out);
    const int status = cli::RunReportCommand(in.string(), out.string());
    ASSERT_EQ(status, report ? 0 : 1) << "case " << i;
    if (report) {
      ASSERT_EQ(ReadFile(out), *report) << "case " << i;
    } else {
      ASSERT_FALSE(fs::exists(out)) << "case " << i;
    }
    ASSERT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), report ? 2 : 1)
        << "case " << i << " left a file behind";
  }
  EXPECT_GT(reports, 200);  // enough damaged files still open to exercise the writer
  EXPECT_LT(reports, 2000);
  ::unsetenv("TAVO32_REPORT_DATE");
  ::unsetenv("TAVO32_REPORT_TIME");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavo32
