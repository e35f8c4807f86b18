// The script runner in-process: argument escapes, one JSON line per action,
// errors per line, and the actions reaching the form as user events.

#include <gtest/gtest.h>

#include <sstream>

#include "aircraft/samples/sample_aircraft.h"
#include "editor/script/script_runner.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// Feeds script text to a ScriptRunner inside the test process and checks its JSON output, its
// error count and the state of the form and model behind it. The fixture writes a sample aircraft
// into a temporary folder, Run passes a script through string streams and splits the output into
// lines, and OpenLine gives the action most scripts begin with. The runner lives as long as the
// test, so an aircraft opened by one Run is still open in the next. This first test needs none of
// that and checks the escape decoding alone.
TEST(ScriptText, DecodesItsEscapes) {
  const std::pair<const char*, std::string> cases[] = {
      {"plain", "plain"},
      {"a\\sb", "a b"},
      {"\\r\\n\\t\\\\", "\r\n\t\\"},
      {"\\x", "\\x"},      // not an escape
      {"end\\", "end\\"},  // a lone backslash at the end stays
      {"\\\\s", "\\s"},
  };
  for (const auto& [text, decoded] : cases) EXPECT_EQ(script::DecodeText(text), decoded) << text;
}

// GoogleTest builds a new fixture for each test, so the runner starts without a file. The folder
// is named after the running test, which keeps the tests out of each other's files.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  fs::path dir = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  script::ScriptRunner runner{toolkit::Locale::English(), "help@example.invalid"};
  std::vector<std::string> lines;

  void SetUp() override {
    WriteBytes(dir / "sparrow.air", samples::SampleFileBytes(samples::SampleFiles()[0]));
  }
  // Runs after a failed ASSERT as well, so the folder does not stay behind.
  void TearDown() override { fs::remove_all(dir); }

  toolkit::Form& Form() { return runner.Editor().MainForm(); }

  // Returns the runner's error count and leaves the output in lines. These are cleared first, so
  // an index counts from the latest Run and not from the start of the test.
  int Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    const int errors = runner.Run(in, out);
    lines.clear();
    std::istringstream split(out.str());
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return errors;
  }
  std::string OpenLine() { return "open " + (dir / "sparrow.air").string() + "\n"; }
};

TEST_F(ScriptRunnerTest, CountsEveryLineAndReportsOnlyActions) {
  EXPECT_EQ(Run("# comment\n\n" + OpenLine() + "\r\nbogus\nclick txtNothing(9)\nselect cboCol(0) x\n"), 3);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "{\"n\": 3, \"boxes\": []}");
  EXPECT_EQ(lines[1], "{\"n\": 5, \"boxes\": [], \"error\": \"unknown action: bogus\"}");
  EXPECT_EQ(lines[2], "{\"n\": 6, \"boxes\": [], \"error\": \"no control named txtNothing(9)\"}");
  EXPECT_NE(lines[3].find("\"n\": 7"), std::string::npos);
  EXPECT_NE(lines[3].find("\"error\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, AFailedFirstOpenEndsTheScript) {
  // The failed open shows its message as a box and is not counted as an error, hence 0; the dump
  // after it gives no line because the script has ended.
  EXPECT_EQ(Run("open " + (dir / "missing.air").string() + "\ndump\n"), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Error 996."), std::string::npos);
  EXPECT_TRUE(runner.Ended());
}

TEST_F(ScriptRunnerTest, TypingRaisesOneChangePerKeyAndSetOne) {
  std::vector<std::string> seen;
  // The file is opened before the handler is added, so filling the form does not show up in seen.
  Run(OpenLine());
  Form().On("txtWingSpan", toolkit::Event::kChange,
            [&](int) { seen.push_back(Form().At("txtWingSpan").Text()); });
  Run("type txtWingSpan 1\\s2\nset txtWingSpan 345\nset txtPilotLoc(1) 7\n");
  // "1\s2" decodes to three keys, and the first one replaces the text that was there. Then set
  // puts in its whole text with a single change; the edit of txtPilotLoc(1) belongs to another
  // control and adds nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1 ", "1 2", "345"}));
  EXPECT_EQ(Form().At("txtPilotLoc(1)").Text(), "7");
}

TEST_F(ScriptRunnerTest, EditsOverTheSameTextOrEntryStillRaiseTheirEvents) {
  Run(OpenLine());
  std::vector<std::string> changes;
  int picks = 0;
  Form().On("txtWingSpan", toolkit::Event::kChange,
            [&](int) { changes.push_back(Form().At("txtWingSpan").Text()); });
  Form().On("cboCol", toolkit::Event::kClick, [&](int) { ++picks; });
  Form().At("txtWingSpan").SetText("5");
  // Drops whatever the SetText above raised, so that the script's own events are counted alone.
  changes.clear();
  // The first key replaces "5" with "5"; a character of two bytes is one key.
  Run("type txtWingSpan 5\u00e9\nset txtWingSpan 5\u00e9\nselect cboCol(0) 3\nselect cboCol(0) 3\n");
  EXPECT_EQ(changes, (std::vector<std::string>{"5", "5\u00e9", "5\u00e9"}));
  // Choosing the entry that is already chosen counts again, as it does for a user's click.
  EXPECT_EQ(picks, 2);
}

TEST_F(ScriptRunnerTest, ClicksAndSelectionsReachTheControls) {
  Run(OpenLine());
  // Read before the click, so the check holds whichever way the sample has the box set.
  const int landMe = Form().At("chkLandMe").Value();
  // The two errors are the value 3 for a check box and entry 54 of a list whose 54 entries run
  // from 0 to 53. A refused action changes nothing, so the controls keep 2 and 7 from the actions
  // before.
  EXPECT_EQ(Run("click chkLandMe\nclick chkAutoPilot 2\nclick chkAutoPilot 3\nclick optGearType(1)\n"
                "select cboCol(0) 7\nselect cboCol(0) 54\nclick cmdShowLocn\n"),
            2);
  EXPECT_EQ(Form().At("chkLandMe").Value(), landMe == 0 ? 1 : 0);
  EXPECT_EQ(Form().At("chkAutoPilot").Value(), 2);
  EXPECT_EQ(Form().At("optGearType(1)").Value(), 1);
  EXPECT_EQ(Form().At("optGearType(0)").Value(), 0);
  EXPECT_EQ(Form().At("cboCol(0)").ListIndex(), 7);
  EXPECT_TRUE(Form().At("framGearLoc").Visible());
  EXPECT_NE(lines[2].find("\"error\": \"a check box takes 0, 1 or 2\""), std::string::npos);
  EXPECT_NE(lines[5].find("\"error\": \"no entry 54 in cboCol(0)\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, SaveAnswersTheOverwriteQuestion) {
  const std::string target = (dir / "copy.air").string();
  // The three saves meet a new file, a declined overwrite and an overwrite without an answer
  // given, which goes ahead. Declining is a choice and not an error, so the count stays 0.
  EXPECT_EQ(Run(OpenLine() + "save " + target + "\nsave " + target + " no\nsave " + target + "\n"), 0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "{\"n\": 2, \"boxes\": [[\"Flightwright Status\", \"Modified .AIR file saved as copy.air !!\"]]}");
  EXPECT_NE(lines[2].find("Changes not saved !"), std::string::npos);
  EXPECT_NE(lines[3].find("saved as copy.air !!"), std::string::npos);
  // No edit was made, so opening and saving must give back the same bytes.
  EXPECT_EQ(ReadBytes(target), ReadBytes(dir / "sparrow.air"));
}

TEST_F(ScriptRunnerTest, PrintAsksLikeTheWindowAndAddsTheExtension) {
  const std::string target = (dir / "report").string();
  // The first print has no extension and gets ".txt", so the second finds that file and asks. The
  // third gives no path, which cancels the dialog: its line has the "not saved" message without
  // the question.
  EXPECT_EQ(Run(OpenLine() + "print " + target + "\nprint " + target + ".txt no\nprint\nprint " + target + ".txt\n"), 0);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1],
            "{\"n\": 2, \"boxes\": [[\"Flightwright Status\", \".AIR parameters printed to text file report.txt !!\"]]}");
  EXPECT_NE(lines[2].find("This file already exists!"), std::string::npos);
  EXPECT_NE(lines[2].find("Text file not saved !"), std::string::npos);
  EXPECT_EQ(lines[3], "{\"n\": 4, \"boxes\": [[\"Tavo: Flightwright Warning\", \"Text file not saved !\"]]}");
  EXPECT_NE(lines[4].find("printed to text file report.txt !!"), std::string::npos);
  const auto report = ReadBytes(dir / "report.txt");
  EXPECT_EQ(std::string(report.begin(), report.begin() + 10), "Printed by");
}

TEST_F(ScriptRunnerTest, RelativePathsAnswerTheDialogsInFull) {
  // Relative to the working directory of the test program, which is where the runner has to
  // resolve the paths.
  const fs::path relative = fs::relative(dir / "sparrow.air");
  const fs::path copy = fs::relative(dir / "copy");
  EXPECT_EQ(Run("open " + relative.string() + "\nsave " + copy.string() + "\nsave " + copy.string() + " no\n"), 0);
  const std::string full = (dir / "copy.air").string();
  EXPECT_EQ(runner.Editor().Files().State().CurrentFilePath, full);
  EXPECT_EQ(Form().At("txtFileName").Text(), full);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("[\"Flightwright\", \"" + full + "\\u000d"), std::string::npos) << lines[2];
}

TEST_F(ScriptRunnerTest, DumpAndModelAddTheirMembers) {
  Run(OpenLine() + "dump\nmodel\n");
  ASSERT_EQ(lines.size(), 3u);
  const std::string& dump = lines[1];
  EXPECT_NE(dump.find("\"controls\": {"), std::string::npos);
  EXPECT_NE(dump.find("\"txtSimVer\": {\"Text\": \"FS6.0 (FS95)\", \"Visible\": true, \"Enabled\": true}"),
            std::string::npos);
  EXPECT_NE(dump.find("\"cboCol(0)\": {\"Caption\": "), std::string::npos);
  EXPECT_NE(dump.find("\"ListCount\": 54"), std::string::npos);
  EXPECT_NE(dump.find("\"optGearType(0)\": {\"Caption\": \"Retractable\""), std::string::npos);
  // The "calc" member is null as long as the calculated values window is closed.
  EXPECT_NE(dump.find("\"calc\": null, \"caption\": \"Tavo - Editing: SPARROW.AIR\"}"), std::string::npos);
  EXPECT_NE(lines[2].find("\"model\": {"), std::string::npos);
  EXPECT_NE(lines[2].find("\"FileVersion\": 60"), std::string::npos);
}

TEST_F(ScriptRunnerTest, EditsReachTheModelAndTheCalculatedValuesWindowIsModal) {
  // Twelve actions with three errors: typing into the main window while frmCalc is open, the
  // second back, and typing into frmCalc after it has closed.
  EXPECT_EQ(Run(OpenLine() + "type txtMGTOW 2600\ncalc\ntype txtMGTOW 1\ntype frmCalc.txtWingLift 65535\n"
                             "set frmCalc.txt1100(2) 40000\ndump\nback\nback\ntype frmCalc.txt1100(2) 1\ncalc\ndump\n"),
            3);
  const AircraftModel& m = runner.Editor().Model();
  EXPECT_EQ(m.MGTOW, 2600);
  // The model holds the value as a signed 16-bit number, so 65535 becomes 65535 - 65536 = -1, and
  // the window shows it as 65,535 again when reopened.
  EXPECT_EQ(m.WingLift, -1);
  EXPECT_EQ(m.PitchStabMom1, 40000);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_NE(lines[3].find("\"error\": \"frmCalc is open"), std::string::npos) << lines[3];
  EXPECT_NE(lines[6].find("\"calc\": {\"caption\": \"Tavo - Calculated Values for: SPARROW.AIR\""),
            std::string::npos);
  // While the window stays open the box keeps the text as it was set, without a thousands
  // separator.
  EXPECT_NE(lines[6].find("\"txt1100(2)\": {\"Text\": \"40000\""), std::string::npos);
  EXPECT_NE(lines[8].find("\"error\": \"frmCalc is not open\""), std::string::npos);
  EXPECT_NE(lines[9].find("\"error\": \"frmCalc is not open\""), std::string::npos);
  // Opened again, the window shows the edited values.
  EXPECT_NE(lines[11].find("\"txt1100(2)\": {\"Text\": \"40,000\""), std::string::npos) << lines[11];
  EXPECT_NE(lines[11].find("\"txtWingLift\": {\"Text\": \"65,535\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExitEndsTheScript) {
  // The open and the click give a line each; the dump after the exit is not run.
  EXPECT_EQ(Run(OpenLine() + "click cmdExit4\ndump\n"), 0);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(runner.Ended());
}

}  // namespace
}  // namespace tavo32::testing
