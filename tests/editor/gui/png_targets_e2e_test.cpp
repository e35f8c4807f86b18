// `tavo32 screenshot DIR` and `tavo32 tables --png DIR` against targets that Save refuses or writes
// through: each PNG goes through the writer's target rule, with its messages, and nothing waits on
// a FIFO or a device.
#include <gtest/gtest.h>

#include "tests/editor/temp_files.h"
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

class PngTargets : public ::testing::Test {
 protected:

  // A minute at most: a write that waited on a FIFO would otherwise hang the suite.
  Outcome Tavo(const std::string& args) const {
    const fs::path err = tmp_ / "stderr.txt";
    const std::string command = "timeout 60 '" + std::string(TAVO32_BINARY) + "' " + args + " >/dev/null 2>" + Quote(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
  }

  tavo32::testing::ScopedTempFolder folder_{"tavo32-png"};
  const fs::path& tmp_ = folder_.path();
};

struct Kind {
  const char* name;
  // Makes `target` (in its folder); false where it cannot be made here.
  std::function<bool(const fs::path& target, const fs::path& outside)> make;
  const char* reason;  // empty: the PNG is written (through the link)
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"FIFO", [](const fs::path& t, const fs::path&) { return ::mkfifo(t.c_str(), 0600) == 0; }, "is a FIFO"},
      // A node of our own in the temp folder (the null device's numbers), never the system's.
      {"device", [](const fs::path& t, const fs::path&) { return ::mknod(t.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       "is a character device"},
      {"dangling link",
       [](const fs::path& t, const fs::path& outside) {
         fs::create_symlink(outside.parent_path() / "none.png", t);
         return true;
       },
       "is a link to nothing"},
      {"link to a file outside",
       [](const fs::path& t, const fs::path& outside) {
         std::ofstream(outside) << "victim";
         fs::create_symlink(outside, t);
         return true;
       },
       ""},
  };
  return kinds;
}

void ExpectTargetRule(const Kind& kind, const Outcome& run, const fs::path& target, const fs::path& outside,
                      const std::string& command) {
  ASSERT_NE(run.status, -1) << "killed: it waited on the target";
  const fs::file_type before = fs::symlink_status(target).type();
  if (*kind.reason == '\0') {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(ReadFile(outside).substr(1, 3), "PNG") << "written through the link, as Save does";
    return;
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(command + ": cannot write " + target.string() + " " + kind.reason), std::string::npos) << run.err;
  EXPECT_EQ(fs::symlink_status(target).type(), before);
  EXPECT_FALSE(fs::exists(outside.parent_path() / "none.png")) << "a dangling link's target is never made";
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
  }
}

TEST_F(PngTargets, ScreenshotsFollowTheTargetRule) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const fs::path dir = tmp_ / (std::string("shots-") + kind.name);
    fs::create_directories(dir);
    const fs::path outside = tmp_ / (std::string("victim-") + kind.name + ".txt");
    if (!kind.make(dir / "start.png", outside)) {
      std::printf("row \"%s\" skipped: cannot make it here\n", kind.name);
      continue;
    }
    const Outcome run = Tavo("screenshot " + Quote(dir));
    ExpectTargetRule(kind, run, dir / "start.png", outside, "tavo32 screenshot");
    EXPECT_TRUE(fs::is_regular_file(dir / "tab0-description.png")) << "the other files are still written";
  }
}

TEST_F(PngTargets, TablePlotsFollowTheTargetRule) {
  const fs::path file = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / "tern-fs6.air";
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const fs::path dir = tmp_ / (std::string("plots-") + kind.name);
    fs::create_directories(dir);
    const fs::path outside = tmp_ / (std::string("victim-") + kind.name + ".txt");
    if (!kind.make(dir / "table0400.png", outside)) {
      std::printf("row \"%s\" skipped: cannot make it here\n", kind.name);
      continue;
    }
    const Outcome run = Tavo("tables " + Quote(file) + " --png " + Quote(dir));
    ExpectTargetRule(kind, run, dir / "table0400.png", outside, "tavo32 tables");
    EXPECT_TRUE(fs::is_regular_file(dir / "table0401.png")) << "the other plots are still written";
  }
}

// DIR may be a link to a folder elsewhere, as a Save folder may be.
TEST_F(PngTargets, ScreenshotFolderMayBeALinkToAFolderOutside) {
  fs::create_directories(tmp_ / "elsewhere");
  fs::create_directories(tmp_ / "here");
  fs::create_directory_symlink(tmp_ / "elsewhere", tmp_ / "here" / "shots");
  const Outcome run = Tavo("screenshot " + Quote(tmp_ / "here" / "shots"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(tmp_ / "elsewhere" / "start.png"));
}

}  // namespace
