// The tavo32 program's headless commands, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

namespace {

namespace fs = std::filesystem;

struct RunOutcome {
  int status;
  std::string out;
};

RunOutcome Tavo(const std::string& args) {
  const std::string command = std::string("'") + TAVO32_BIN + "' " + args + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dump's model lines minus the ones a save is allowed to change.
std::string ModelLines(const std::string& dump, std::initializer_list<const char*> skip) {
  std::istringstream in(dump);
  std::string line, out;
  bool inModel = false;
  while (std::getline(in, line)) {
    if (line.find("\"Model\"") != std::string::npos) inModel = true;
    if (!inModel) continue;
    bool skipped = false;
    for (const char* name : skip) skipped |= line.find(std::string("\"") + name + "\"") != std::string::npos;
    if (!skipped) out += line + "\n";
  }
  return out;
}

class TavoCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavo32-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    for (const auto& e : fs::directory_iterator(samples_)) {
      if (e.path().extension() == ".air") files_.push_back(e.path());
    }
    std::sort(files_.begin(), files_.end());
    ASSERT_FALSE(files_.empty());
  }
  void TearDown() override { fs::remove_all(tmp_); }

  fs::path samples_ = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
  fs::path tmp_;
  std::vector<fs::path> files_;
};

TEST_F(TavoCli, CheckPrintsOkForEverySample) {
  std::string args = "check";
  for (const auto& f : files_) args += " " + Quote(f);
  const RunOutcome r = Tavo(args);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const auto& f : files_) EXPECT_NE(r.out.find(f.string() + ": "), std::string::npos) << f;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.ends_with(": OK")) << line;
}

TEST_F(TavoCli, CheckGivesTheOpenMessageAndStatusOne) {
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << std::string(1200, 'x');
  const RunOutcome r = Tavo("check " + Quote(files_.front()) + " " + Quote(junk));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(junk.string() + ": ??: Error 999. The AIR file is an unsupported version.  Try another file."),
            std::string::npos)
      << r.out;
}

TEST_F(TavoCli, ResaveOfEachSampleReadsBackAsTheSameAircraft) {
  for (const auto& f : files_) {
    // The same file name keeps FS5's stored file name; only FSFS seeds may change.
    fs::create_directories(tmp_ / "out");
    const fs::path out = tmp_ / "out" / f.filename();
    ASSERT_EQ(Tavo("resave " + Quote(f) + " " + Quote(out)).status, 0) << f;
    const RunOutcome before = Tavo("dump " + Quote(f));
    const RunOutcome after = Tavo("dump " + Quote(out));
    ASSERT_EQ(after.status, 0) << after.out;
    EXPECT_EQ(ModelLines(before.out, {"FsfsSeed1", "FsfsSeed2"}),
              ModelLines(after.out, {"FsfsSeed1", "FsfsSeed2"}))
        << f;
    // Samples are the writers' own output, so FS5 and FS6 files come back byte for byte.
    if (before.out.find("\"VersionName\": \"FSFS 5\"") == std::string::npos) {
      EXPECT_EQ(ReadFile(out), ReadFile(f)) << f << " is not rewritten byte for byte";
    }
    fs::remove_all(tmp_ / "out");
  }
}

TEST_F(TavoCli, ResaveRefusesAFileThatDoesNotOpenAndWritesNothing) {
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << "nothing useful";
  const fs::path out = tmp_ / "out.air";
  EXPECT_EQ(Tavo("resave " + Quote(junk) + " " + Quote(out)).status, 1);
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(TavoCli, DumpPrintsTheModelAlsoForAFailedOpen) {
  RunOutcome r = Tavo("dump " + Quote(files_.front()));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"Model\": {"), std::string::npos);
  EXPECT_NE(r.out.find("\"Error\": 0"), std::string::npos);

  const fs::path bad = tmp_ / "bad.air";
  std::string bytes = ReadFile(files_.front());
  std::ofstream(bad, std::ios::binary) << bytes.substr(0, 200);
  r = Tavo("dump " + Quote(bad));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"Error\": 99"), std::string::npos) << r.out.substr(0, 300);
  EXPECT_NE(r.out.find("\"Model\": {"), std::string::npos);
}

TEST_F(TavoCli, HelpVersionAndUsageErrors) {
  EXPECT_EQ(Tavo("--help").status, 0);
  EXPECT_EQ(Tavo("--version").status, 0);
  EXPECT_EQ(Tavo("--frobnicate").status, 2);
  EXPECT_EQ(Tavo("resave only-one").status, 2);
  EXPECT_EQ(Tavo("--version").out.rfind("tavo32 ", 0), 0u);
  EXPECT_NE(Tavo("--version").out.find("Version 1.1"), std::string::npos) << "the version the window shows";
}

TEST_F(TavoCli, HelpOfAWindowSubcommandCreatesNothing) {
  const std::string here = "cd " + Quote(tmp_) + " && ";
  for (const char* args : {"screenshot --help", "screenshot -h", "screenshot --bogus", "screenshot --bogus x.air"}) {
    const std::string command = here + "'" + TAVO32_BIN + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << args;
    EXPECT_TRUE(fs::is_empty(tmp_)) << args << " made a file or folder";
  }
}

}  // namespace
