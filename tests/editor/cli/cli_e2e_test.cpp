// The tavo32 program's headless commands, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

#include "process_run.h"

namespace {

namespace fs = std::filesystem;

using tavo32::testing::Quote;
using tavo32::testing::ReadFile;
using tavo32::testing::RunOutcome;

// `env` is put in front of the command ("NAME=value "); stderr is dropped unless args redirect it.
RunOutcome Tavo(const std::string& args, const std::string& env = "") {
  // A plain substring search over args decides this: with 2>&1 anywhere in it nothing is appended
  // and the error text lands in the outcome's out, otherwise the shell discards it. The value of
  // env must end in a space, since it is joined directly to the quoted program path.
  const bool keepErrors = args.find("2>&1") != std::string::npos;
  return tavo32::testing::RunShell(env + "'" + TAVO32_BIN + "' " + args + (keepErrors ? "" : " 2>/dev/null"));
}

// The dump's model lines minus the ones a save is allowed to change.
std::string ModelLines(const std::string& dump, std::initializer_list<const char*> skip) {
  std::istringstream in(dump);
  std::string line, out;
  bool inModel = false;
  while (std::getline(in, line)) {
    // Lines before the one with "Model" are left out, so dumps of two files at different paths can
    // still compare equal. A dump with no such line gives an empty string.
    if (line.find("\"Model\"") != std::string::npos) inModel = true;
    if (!inModel) continue;
    bool skipped = false;
    // The quotes are part of the match, so skipping File drops the "File" line but keeps
    // "FileVersion".
    for (const char* name : skip) skipped |= line.find(std::string("\"") + name + "\"") != std::string::npos;
    if (!skipped) out += line + "\n";
  }
  return out;
}

// Gives each test a fresh temporary folder and the sorted list of sample aircraft. The samples
// themselves are only read; whatever a test writes goes under tmp_, which TearDown removes even
// after a failed test.
class TavoCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavo32-e2e-XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why it gets the string's own buffer. tmp_ is
    // set only once this has succeeded, so after a failure TearDown removes an empty path, which
    // does nothing.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    for (const auto& e : fs::directory_iterator(samples_)) {
      if (e.path().extension() == ".air") files_.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes files_.front() the same sample on each run.
    std::sort(files_.begin(), files_.end());
    // With no samples the loops over files_ would pass without checking anything.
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
  // Each line has to end in ": OK", so a warning or a stray line on standard output fails the test
  // too.
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.ends_with(": OK")) << line;
}

TEST_F(TavoCli, CheckGivesTheOpenMessageAndStatusOne) {
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << std::string(1200, 'x');
  // The good sample comes first: one file that does not open is enough to make the status of the
  // whole run 1.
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
    // Checked before the comparison so that a copy that does not open is reported as such and not
    // as a difference between models.
    ASSERT_EQ(after.status, 0) << after.out;
    EXPECT_EQ(ModelLines(before.out, {"FsfsSeed1", "FsfsSeed2"}),
              ModelLines(after.out, {"FsfsSeed1", "FsfsSeed2"}))
        << f;
    // Samples are the writers' own output, so FS5 and FS6 files come back byte for byte.
    if (before.out.find("\"VersionName\": \"FSFS 5\"") == std::string::npos) {
      EXPECT_EQ(ReadFile(out), ReadFile(f)) << f << " is not rewritten byte for byte";
    }
    // Clearing the folder makes the next round start without a target file again.
    fs::remove_all(tmp_ / "out");
  }
}

TEST_F(TavoCli, ResaveWritesWhatTheEditorsSaveWrites) {
  // A jet's fan thrust is where resave and the window once differed (the derived N1ThrustMax).
  for (const auto& f : files_) {
    // The same file name in two folders: FS5 files store the name they are saved under.
    fs::create_directories(tmp_ / "resave");
    fs::create_directories(tmp_ / "editor");
    const fs::path viaResave = tmp_ / "resave" / f.filename();
    const fs::path viaEditor = tmp_ / "editor" / f.filename();
    ASSERT_EQ(Tavo("resave " + Quote(f) + " " + Quote(viaResave)).status, 0) << f;
    const fs::path script = tmp_ / "save.script";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program reads it. The paths are written bare, because the program reads
    // these lines and not the shell.
    std::ofstream(script) << "open " << f.string() << "\nsave " << viaEditor.string() << "\n";
    ASSERT_EQ(Tavo("script " + Quote(script)).status, 0) << f;
    const RunOutcome dump = Tavo("dump " + Quote(viaResave));
    // The dump of the resaved copy tells which comparison applies: model lines for FSFS 5, whole
    // bytes for the other versions.
    if (dump.out.find("\"VersionName\": \"FSFS 5\"") != std::string::npos) {
      // New seeds on every save: compare the aircraft, not the bytes.
      EXPECT_EQ(ModelLines(dump.out, {"FsfsSeed1", "FsfsSeed2", "File"}),
                ModelLines(Tavo("dump " + Quote(viaEditor)).out, {"FsfsSeed1", "FsfsSeed2", "File"}))
          << f;
    } else {
      EXPECT_EQ(ReadFile(viaResave), ReadFile(viaEditor)) << f;
    }
  }
}

TEST_F(TavoCli, ResaveRefusesAFileThatDoesNotOpenAndWritesNothing) {
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << "nothing useful";
  const fs::path out = tmp_ / "out.air";
  EXPECT_EQ(Tavo("resave " + Quote(junk) + " " + Quote(out)).status, 1);
  // The folder is new and nothing else creates out.air, so its absence shows that not even a
  // partial file was left.
  EXPECT_FALSE(fs::exists(out));
}

// Targets that are no regular file, or are read-only, are refused with a message naming them, and
// stay as they were; nothing waits on the FIFO.
TEST_F(TavoCli, ResaveRefusesWhatIsNoFileItMayReplace) {
  const fs::path in = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / "sparrow-fs6.air";
  ASSERT_EQ(::mkfifo((tmp_ / "pipe.air").c_str(), 0600), 0);
  std::ofstream(tmp_ / "locked.air") << "old";
  // The mode is changed after the write above, since a read-only file could normally not be opened
  // for writing.
  fs::permissions(tmp_ / "locked.air", fs::perms::owner_read);
  struct Case {
    const char* name;
    const char* says;
  };
  std::vector<Case> cases = {{"pipe.air", "pipe.air is a FIFO"}, {"locked.air", "locked.air is read-only"}};
  // A device node of our own (the null device's numbers), never the system's.
  if (::mknod((tmp_ / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) cases.push_back({"null", "null is a character device"});
  for (const Case& c : cases) {
    // The type is read without opening the target, so the FIFO cannot block the test. A save that
    // put a new file in place of the target would show up below as a regular file.
    const fs::file_type before = fs::symlink_status(tmp_ / c.name).type();
    const RunOutcome run = Tavo("resave " + Quote(in) + " " + Quote(tmp_ / c.name) + " 2>&1");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_EQ(fs::symlink_status(tmp_ / c.name).type(), before) << c.name;
  }
  // Overwriting locked.air would leave its type unchanged, so its content is compared as well.
  EXPECT_EQ(ReadFile(tmp_ / "locked.air"), "old");
}

TEST_F(TavoCli, ControlCharactersInNamesArePrintedEscaped) {
  // The file does not exist; the error message is what carries the name, with a raw escape byte in
  // it, to the output.
  const RunOutcome run = Tavo("check " + Quote(tmp_ / "bad\x1b[2Jname.air") + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("bad\\x1b[2Jname.air"), std::string::npos) << run.out;
  // Both streams are captured here, so a raw escape byte in either of them fails the test.
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST_F(TavoCli, DumpPrintsTheModelAlsoForAFailedOpen) {
  RunOutcome r = Tavo("dump " + Quote(files_.front()));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"Model\": {"), std::string::npos);
  EXPECT_NE(r.out.find("\"Error\": 0"), std::string::npos);

  const fs::path bad = tmp_ / "bad.air";
  std::string bytes = ReadFile(files_.front());
  // The first 200 bytes of a sample make a file that fails to open, yet its dump must still hold a
  // "Model" object.
  std::ofstream(bad, std::ios::binary) << bytes.substr(0, 200);
  r = Tavo("dump " + Quote(bad));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"Error\": 99"), std::string::npos) << r.out.substr(0, 300);
  EXPECT_NE(r.out.find("\"Model\": {"), std::string::npos);
}

// The same bytes as the window's Print, to a file, to "-" or to standard output.
TEST_F(TavoCli, ReportOfEverySampleIsItsGoldenReport) {
  // The report contains the date and time, so they are fixed to the values in the golden files.
  // The single quotes keep the spaces inside each value, and the last space separates the
  // assignments from the program.
  const std::string env = "TAVO32_REPORT_DATE='Friday, December 25, 2026' TAVO32_REPORT_TIME='7:00:00 AM' LC_ALL=C ";
  for (const auto& f : files_) {
    const fs::path golden = fs::path(PROJECT_SOURCE_DIR) / "tests" / "report" / "golden" / (f.stem().string() + ".txt");
    const fs::path out = tmp_ / (f.stem().string() + ".txt");
    const RunOutcome toFile = Tavo("report " + Quote(f) + " " + Quote(out), env);
    EXPECT_EQ(toFile.status, 0) << f;
    EXPECT_EQ(toFile.out, "");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both reports in full.
    EXPECT_TRUE(ReadFile(out) == ReadFile(golden)) << f << " differs from " << golden;
    const RunOutcome toStdout = Tavo("report " + Quote(f), env);
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_TRUE(toStdout.out == ReadFile(golden)) << f;
    EXPECT_TRUE(Tavo("report " + Quote(f) + " -", env).out == toStdout.out) << f;
  }
}

TEST_F(TavoCli, ReportOfAFileThatDoesNotOpenWritesNothing) {
  const fs::path junk = tmp_ / "junk.air";
  std::ofstream(junk) << std::string(1200, 'x');
  const fs::path out = tmp_ / "out.txt";
  const RunOutcome r = Tavo("report " + Quote(junk) + " " + Quote(out) + " 2>&1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(junk.string() + ": Error 999. The AIR file is an unsupported version."), std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(Tavo("report " + Quote(tmp_ / "missing.air")).status, 1);
  // Status 2 means the command line was wrong, as here with no file or one too many; status 1
  // above means a file did not open.
  EXPECT_EQ(Tavo("report").status, 2);
  EXPECT_EQ(Tavo("report a.air b.txt c").status, 2);
}

TEST_F(TavoCli, HelpVersionAndUsageErrors) {
  EXPECT_EQ(Tavo("--help").status, 0);
  EXPECT_EQ(Tavo("--version").status, 0);
  EXPECT_EQ(Tavo("--frobnicate").status, 2);
  EXPECT_EQ(Tavo("resave only-one").status, 2);
  // rfind with start 0 can match only at the beginning, so this tests for a prefix without
  // searching the rest.
  EXPECT_EQ(Tavo("--version").out.rfind("tavo32 ", 0), 0u);
  EXPECT_NE(Tavo("--version").out.find("Version 1.1"), std::string::npos) << "the version the window shows";
}

TEST_F(TavoCli, HelpOfAWindowSubcommandCreatesNothing) {
  // The command runs inside the empty tmp_, so a file or folder created under a relative name
  // would appear there.
  const std::string here = "cd " + Quote(tmp_) + " && ";
  for (const char* args : {"screenshot --help", "screenshot -h", "screenshot --bogus", "screenshot --bogus x.air"}) {
    const std::string command = here + "'" + TAVO32_BIN + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // Only a normal exit is asked for, not a particular status; what counts is that the folder
    // stays empty.
    EXPECT_TRUE(WIFEXITED(status)) << args;
    EXPECT_TRUE(fs::is_empty(tmp_)) << args << " made a file or folder";
  }
}

}  // namespace
