// The Print command through cmdPrint: the dialog's settings, the overwrite
// question, the boxes it ends with, what a failure leaves on disk, and the
// golden report of every sample aircraft.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "editor/calc/calc_window.h"
#include "editor/commands/print_command.h"
#include "tests/editor/editor_fixture.h"
#include "messages/message_boxes.h"
#include "report/report_layout.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// Runs Print as a user would: open a sample, queue the dialog answers, click cmdPrint, then check
// the boxes shown and the files on disk. The fixture gives each test its own folder and editor and
// pins the report's date and time, so whole reports can be compared byte for byte with the golden
// ones. Answers must be queued before the click, because the command asks for them while it runs.
// The overwrite question is recorded as a box too, so the number of boxes shows how far the
// command got before it stopped.
const fs::path kSamples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
const fs::path kGolden = fs::path(PROJECT_SOURCE_DIR) / "tests" / "report" / "golden";
constexpr const char* kWarningTitle = "Tavo: Flightwright Warning";
constexpr const char* kNotSaved = "Text file not saved !";

// Binary mode keeps the CR LF line ends and single-byte characters as they are on disk, which the
// byte comparisons depend on.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the text is written out
// before the next step looks at the file.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Files in the folder other than the ones named: a failed write must leave no temporary file.
std::vector<std::string> OtherFiles(const fs::path& dir, std::initializer_list<std::string> known) {
  // Directory order is unspecified, which does no harm here because callers compare the result
  // only with an empty list.
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

// A folder nobody may write into. Root ignores permissions, so for root the folder is made
// immutable instead; false when the file system has no such flag.
bool SetFolderReadOnly(const fs::path& folder, bool readOnly) {
  if (::geteuid() != 0) {
    // Without the write bit no file can be created, renamed or removed in the folder; the execute
    // bit stays so that files inside can still be reached.
    fs::permissions(folder, readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    return true;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // FS_IOC_SETFLAGS replaces the whole set of flags, so the current ones are read first and only
  // the immutable bit changes.
  flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  // The short circuit skips the write when reading failed; otherwise the initial 0 would be stored
  // as the folder's flags.
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

class PrintCommandTest : public ::testing::Test {
 protected:
  // Named after the running test, so tests do not see each other's files.
  fs::path dir = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  EditorFixture editor;

  void SetUp() override {
    ::setenv("TAVO32_REPORT_DATE", "Friday, December 25, 2026", 1);
    ::setenv("TAVO32_REPORT_TIME", "7:00:00 AM", 1);
  }
  void TearDown() override {
    // An immutable folder cannot be emptied even by root, so the flag must go before remove_all.
    // TearDown also runs after a fatal assertion or a skip, which makes this the place that
    // unlocks whatever a test left locked.
    SetFolderReadOnly(dir, false);
    ::unsetenv("TAVO32_REPORT_DATE");
    ::unsetenv("TAVO32_REPORT_TIME");
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }

  // Dropping the boxes from opening lets the tests count only what Print shows.
  void OpenSample(const std::string& name) {
    ASSERT_TRUE(editor.Open(kSamples / name));
    editor.TakeBoxes();
  }
  // Clicks Print with the dialog answered by `path` (cancelled when empty)
  // and, when the file exists, the overwrite question answered by `answer`.
  void Print(const fs::path& path, std::int16_t answer = toolkit::kAnswerYes) {
    if (path.empty()) {
      editor.dialogs.QueueCancel();
    } else {
      editor.dialogs.QueueFile(path.string());
      // Queues an answer only where the question can come up: not for a new name, nor for a
      // folder, which is refused without asking. When the command refuses an existing file early,
      // the queued answer simply goes unused.
      if (fs::exists(path) && !fs::is_directory(path)) editor.dialogs.QueueAnswer(answer);
    }
    editor.At("cmdPrint").Click();
  }
  // Compared whole when nothing else is shown, and by its first element when it is the last of
  // several boxes.
  std::vector<std::pair<std::string, std::string>> NotSavedOnly() { return {{kWarningTitle, kNotSaved}}; }
};

TEST_F(PrintCommandTest, DialogSettingsStatusAndANameWithoutExtension) {
  OpenSample("sparrow-fs6.air");
  // The dialog returns plain "report"; the status text and the file on disk must both carry the
  // added .txt.
  Print(dir / "report");
  const auto& request = editor.dialogs.FileRequests().back();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.fileName, "New");
  EXPECT_EQ(request.filter, "Text File (*.txt)|*.txt|All files (*.*)|*.*");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.defaultExt, ".txt");
  EXPECT_EQ(request.folder, kSamples.string());  // the folder of the last file chosen
  EXPECT_EQ(editor.TakeBoxes(), (std::vector<std::pair<std::string, std::string>>{
                                    {"Flightwright Status", ".AIR parameters printed to text file report.txt !!"}}));
  EXPECT_EQ(ReadText(dir / "report.txt"), ReadText(kGolden / "sparrow-fs6.txt"));
  EXPECT_EQ(OtherFiles(dir, {"report.txt"}), std::vector<std::string>{});
  // The request above still started in the samples folder; accepting the dialog moves the
  // remembered folder to the report's.
  EXPECT_EQ(editor.Files().LastFolder(), dir.string());
}

// Each in an editor of its own: hidden boxes keep an earlier aircraft's texts.
TEST_F(PrintCommandTest, GoldenReportOfEverySample) {
  for (const auto& entry : fs::directory_iterator(kSamples)) {
    if (entry.path().extension() != ".air") continue;
    SCOPED_TRACE(entry.path().filename().string());
    EditorFixture fresh;
    ASSERT_TRUE(fresh.Open(entry.path()));
    const fs::path out = dir / (entry.path().stem().string() + ".txt");
    fresh.dialogs.QueueFile(out.string());
    fresh.At("cmdPrint").Click();
    // The output name is new, so there is no overwrite question and the status box stands alone.
    EXPECT_EQ(fresh.TakeBoxes().size(), 1u);
    const fs::path golden = kGolden / out.filename();
    ASSERT_TRUE(fs::exists(golden)) << "regenerate with tests/report/regenerate-golden";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole reports.
    EXPECT_TRUE(ReadText(out) == ReadText(golden)) << out << " differs from " << golden;
  }
}

TEST_F(PrintCommandTest, CancelAndNoWriteNothing) {
  OpenSample("sparrow-fs51.air");
  Print({});
  EXPECT_EQ(editor.TakeBoxes(), NotSavedOnly());
  EXPECT_TRUE(fs::is_empty(dir));

  const fs::path old = dir / "old.txt";
  WriteText(old, "earlier report");
  Print(old, toolkit::kAnswerNo);
  const auto boxes = editor.TakeBoxes();
  // Answering No ends like a cancelled dialog, with the question in front. The question names the
  // full path, whereas the status box of a finished print gives only the file name.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], std::make_pair(std::string("Flightwright"), messages::OverwriteQuestion(old.string())));
  EXPECT_EQ(boxes[1], NotSavedOnly()[0]);
  EXPECT_EQ(ReadText(old), "earlier report");
}

TEST_F(PrintCommandTest, YesReplacesAnExistingReport) {
  OpenSample("tern-fsfs.air");
  const fs::path old = dir / "old.txt";
  WriteText(old, "earlier report");
  Print(old, toolkit::kAnswerYes);
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].first, "Flightwright");
  EXPECT_EQ(boxes[1], std::make_pair(std::string("Flightwright Status"),
                                     std::string(".AIR parameters printed to text file old.txt !!")));
  // Equality with the golden report also proves that nothing of the earlier text is left behind.
  EXPECT_EQ(ReadText(old), ReadText(kGolden / "tern-fsfs.txt"));
  EXPECT_EQ(OtherFiles(dir, {"old.txt"}), std::vector<std::string>{});
}

// A failed write names the file and the system's reason, keeps the old report and leaves nothing else.
TEST_F(PrintCommandTest, ReadOnlyTargetKeepsTheOldReport) {
  OpenSample("sparrow-fs6.air");
  const fs::path old = dir / "locked.txt";
  WriteText(old, "earlier report");
  // Only the file is locked, and the folder stays writable. Replacing a file by renaming another
  // over it needs permission on the folder alone, so the refusal has to come from the target's own
  // permissions.
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Print(old);
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);  // refused before the overwrite question
  EXPECT_EQ(boxes[0].first, "Flightwright Error");
  EXPECT_TRUE(boxes[0].second.starts_with("The text file could not be written: " + old.string() +
                                          " is read-only.  The earlier file of that name is unchanged."))
      << boxes[0].second;
  EXPECT_EQ(boxes[1], NotSavedOnly()[0]);
  EXPECT_EQ(ReadText(old), "earlier report");
  EXPECT_EQ(OtherFiles(dir, {"locked.txt"}), std::vector<std::string>{});
}

TEST_F(PrintCommandTest, ReadOnlyFolderKeepsTheOldReport) {
  OpenSample("sparrow-fs6.air");
  const fs::path old = dir / "old.txt";
  WriteText(old, "earlier report");
  // The old report must be in place before the folder is locked. The skip leaves the test here,
  // and TearDown still cleans up.
  if (!SetFolderReadOnly(dir, true)) GTEST_SKIP() << "this file system cannot make a folder read-only for root";
  Print(old);
  SetFolderReadOnly(dir, false);
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);  // refused before the overwrite question, naming the folder
  EXPECT_EQ(boxes[0].first, "Flightwright Error");
  const std::string& text = boxes[0].second;
  // The wording depends on how the refusal arises: a missing write bit gives "Permission denied",
  // an immutable folder "Operation not permitted". Each accepted form must name the folder.
  EXPECT_TRUE(text.find(dir.string() + " is a read-only folder.") != std::string::npos ||
              text.find(dir.string() + ": Permission denied.") != std::string::npos ||
              text.find(dir.string() + ": Operation not permitted.") != std::string::npos)
      << text;
  EXPECT_EQ(ReadText(old), "earlier report");
  EXPECT_EQ(OtherFiles(dir, {"old.txt"}), std::vector<std::string>{});
}

// A disk that fills up half-way through the report: the file-size limit makes the write fail.
TEST_F(PrintCommandTest, FullDiskKeepsTheOldReport) {
  OpenSample("sparrow-fs6.air");
  const fs::path old = dir / "old.txt";
  WriteText(old, "earlier report");
  // The limit applies to the whole process, so the current one is kept to be put back after the
  // print.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Lowers only the soft limit to 4096 bytes. The hard limit stays, so the old value can be
  // restored without special rights.
  small.rlim_cur = 4096;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with EFBIG instead, the "File too large" expected below.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Print(old, toolkit::kAnswerYes);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and signal handling are both restored before the checks on the result, so a failed one
  // cannot leave later tests with a 4096-byte limit.
  std::signal(SIGXFSZ, previous);
  const auto boxes = editor.TakeBoxes();
  // The question, the error and the closing warning: unlike a read-only target, this failure comes
  // only after the user has agreed to overwrite.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[1].second.find(old.string() + ": File too large"), std::string::npos) << boxes[1].second;
  EXPECT_EQ(ReadText(old), "earlier report");
  EXPECT_EQ(OtherFiles(dir, {"old.txt"}), std::vector<std::string>{});
}

TEST_F(PrintCommandTest, AFolderIsNoReportFile) {
  OpenSample("sparrow-fs6.air");
  fs::create_directory(dir / "folder.txt");
  Print(dir / "folder.txt");
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);  // no overwrite question
  EXPECT_NE(boxes[0].second.find("folder.txt is a folder."), std::string::npos) << boxes[0].second;
  // The sentence about an unchanged earlier file belongs to a real file of that name, so it must
  // be absent for a folder.
  EXPECT_EQ(boxes[0].second.find("earlier file"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(dir / "folder.txt"));
}

TEST_F(PrintCommandTest, UnknownVersionIsError995AndWritesNothing) {
  OpenSample("sparrow-fs6.air");
  const fs::path old = dir / "old.txt";
  WriteText(old, "earlier report");
  // Set on the model after a good open, so the window still holds a complete aircraft and the
  // version alone makes Print fail.
  editor.Model().FileVersion = 61;
  Print(old, toolkit::kAnswerYes);
  Print(dir / "new.txt");
  const auto boxes = editor.TakeBoxes();
  // Three boxes from the first print (question, error, warning) and two from the second, whose
  // file does not exist yet and so raises no question.
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[1].first, "Flightwright Error");
  EXPECT_TRUE(boxes[1].second.starts_with(
      "Error 995. There was an internal error in Tavo !!  File could not be saved.\r\rYou may eMail"));
  EXPECT_EQ(boxes[2], NotSavedOnly()[0]);
  EXPECT_EQ(ReadText(old), "earlier report");
  EXPECT_FALSE(fs::exists(dir / "new.txt"));
}

TEST_F(PrintCommandTest, ReportsWhatTheWindowShowsIncludingUnsavedEdits) {
  OpenSample("sparrow-fs6.air");
  // The box takes UTF-8, where this letter is the two bytes C3 A9; the report must hold it as the
  // single byte E9.
  editor.At("txtCraftName").SetText("Edited \xC3\xA9");
  editor.At("txtF6PerfSpec").SetText("one\r\ntwo");
  Print(dir / "edited.txt");
  const std::string text = ReadText(dir / "edited.txt");
  EXPECT_NE(text.find("\t0001\tAircraft Name: \tEdited \xE9\r\n"), std::string::npos);
  // A line break inside a value is written as it is, so the value runs over two lines and the next
  // code, 0004, follows after it.
  EXPECT_NE(text.find("\t0003\tSpecification: \tone\r\ntwo\r\n\t0004\t"), std::string::npos);
}

// After an open that failed, the report is of the aircraft still shown, in the FS5 layout of version 0.
TEST_F(PrintCommandTest, AfterAFailedOpenTheShownAircraftIsReported) {
  OpenSample("sparrow-fs6.air");
  // 300 equal bytes are no aircraft file, so the open fails and leaves version 0 in the model.
  WriteText(dir / "junk.air", std::string(300, 'x'));
  EXPECT_FALSE(editor.Open(dir / "junk.air"));
  EXPECT_EQ(editor.Model().FileVersion, 0);
  editor.TakeBoxes();
  Print(dir / "after.txt");
  const std::string text = ReadText(dir / "after.txt");
  // The header lines come from the aircraft still shown, while version 0 chooses the layout, so an
  // FS6 header stands above an FS5 body.
  EXPECT_NE(text.find("\t\tModel File: \tSPARROW-FS6.AIR\r\n\t\tFS Version: \tFS6.0 (FS95)\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t0003\tSpecification: \t#na#\r\n"), std::string::npos);  // the FS5 layout
  EXPECT_EQ(text.find("Section 12"), std::string::npos);
  EXPECT_TRUE(text.ends_with("End of SPARROW-FS6.AIR file.\r\n"));
}

// The calculated values after a failed open are those of the aircraft still held, not empty.
TEST_F(PrintCommandTest, AfterAFailedOpenTheCalculatedValuesAreTheShownAircraftsOwn) {
  OpenSample("sparrow-fs6.air");
  Print(dir / "before.txt");
  const std::string before = ReadText(dir / "before.txt");
  WriteText(dir / "junk.air", std::string(300, 'x'));
  EXPECT_FALSE(editor.Open(dir / "junk.air"));
  editor.TakeBoxes();
  Print(dir / "after.txt");
  const std::string after = ReadText(dir / "after.txt");
  for (const char* code : {"\t1101\t", "\t1114\t", "\t1116\t", "\t1152\t"}) {
    SCOPED_TRACE(code);
    const auto start = before.find(code);
    ASSERT_NE(start, std::string::npos);
    // Cuts out the line from its code up to the line end, so the value is compared along with its
    // label.
    const std::string line = before.substr(start, before.find("\r\n", start) - start);
    EXPECT_FALSE(line.ends_with("\t")) << line;  // a value, not an empty box
    // With the line end added, a value that merely begins the same does not match: 12 is not found
    // in 123.
    EXPECT_NE(after.find(line + "\r\n"), std::string::npos) << line;
  }
}

TEST_F(PrintCommandTest, FsfsOpenClearsValuesTheFileDoesNotCarry) {
  OpenSample("sparrow-fs6.air");
  // The zeros expected below prove something only if the values were not zero before. PanelCode
  // comes so from the sample; the next two are set by hand.
  ASSERT_NE(editor.Model().PanelCode, 0);
  editor.Model().Winglets = 1;
  editor.Model().PropTypeF6 = 3;
  // Opened in the same editor on purpose, since a new one would have no earlier values to clear.
  OpenSample("sparrow-fsfs.air");
  Print(dir / "fsfs.txt");
  const std::string text = ReadText(dir / "fsfs.txt");
  EXPECT_NE(text.find("\t1001\tPanel Code:     \t0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t1031\tWinglets:       \t0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t0500-27\tProp Type:       \t0\r\n"), std::string::npos);
}

// The report's frmCalc lines: the window's own boxes while it is open, otherwise what it shows
// when it opens; every box the layouts read is one of its text boxes.
TEST_F(PrintCommandTest, CalculatedValuesAsTheirWindowShowsThem) {
  const auto calcForm = calc::BuildCalcForm();
  for (const report::ReportSection& section : report::ReportSections()) {
    for (const report::FixedLine& line : section.lines) {
      // A line has one source for each of the three layouts, and only sources of the kCalcBox kind
      // name a box to look up.
      for (const report::ValueSource* source : {&line.fs5, &line.fsfs, &line.fs6}) {
        if (source->kind != report::ValueKind::kCalcBox) continue;
        const toolkit::Control* box = calcForm->FindKey(source->box);
        ASSERT_NE(box, nullptr) << line.code << " " << source->box;
        EXPECT_EQ(box->Kind(), toolkit::ControlKind::kTextBox) << source->box;
      }
    }
  }

  OpenSample("sparrow-fs6.air");
  // Wing Lift is reported as an unsigned 16-bit number, so -1 becomes 65536 - 1 = 65,535. The roll
  // moment keeps its sign and gains only the thousands separators.
  editor.Model().WingLift = -1;
  editor.Model().RollStabMom1 = -1234567;
  Print(dir / "closed.txt");
  std::string text = ReadText(dir / "closed.txt");
  EXPECT_NE(text.find("\t1114\tWing Lift:        \t65,535\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t1116\tRoll Stab Mom 1:  \t-1,234,567\r\n"), std::string::npos);
  EXPECT_FALSE(editor.editor.App().CalcForm().Loaded());  // printing opened no window

  editor.At("cmdSecondary").Click();
  ASSERT_TRUE(editor.editor.App().CalcForm().Shown());
  editor.editor.App().CalcForm().At("txt1100(16)").SetText("not a number");  // ignored by its rule
  Print(dir / "open.txt");
  text = ReadText(dir / "open.txt");
  // With the window open, the report takes the box's text as it stands, even though the model
  // keeps its old number.
  EXPECT_NE(text.find("\t1116\tRoll Stab Mom 1:  \tnot a number\r\n"), std::string::npos);
  EXPECT_EQ(editor.Model().RollStabMom1, -1234567);
}

TEST_F(PrintCommandTest, Fs6OnlyCalculatedValuesOfAnFs5File) {
  OpenSample("sparrow-fs6.air");
  OpenSample("sparrow-fs51.air");
  // Given values after the FS5 file is open, so #na# must come from the FS5 layout and not from
  // empty coefficients.
  editor.Model().Coef1128 = {5, 6};
  Print(dir / "fs5.txt");
  const std::string text = ReadText(dir / "fs5.txt");
  EXPECT_NE(text.find("\t1128\t(FS6 only):       \t#na#\r\n"), std::string::npos);
  // The match ends at the tab before the value: it shows that the line is present, not what it
  // holds.
  EXPECT_NE(text.find("\t1101\tStability 1:      \t"), std::string::npos);
}

}  // namespace
}  // namespace tavo32::testing
