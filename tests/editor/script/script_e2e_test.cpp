// `tavo32 script` as a whole program: open every sample, dump, save, reopen and
// dump again; every output line is JSON and the reopened file shows the same.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tests/editor/temp_files.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// Runs the program named by the TAVO32 environment variable as a child process and judges it by
// exit status, output lines and the files it leaves. RunScript starts the script command through
// the shell; Controls cuts a dump line into comparable texts, and ChangedMembers lets python3
// compare two JSON dumps. The tests write their scripts and results into a temporary folder and
// remove it as their last step, so a failed ASSERT leaves the folder behind. An unset variable
// gives an empty path, which the first two tests check before running anything.
std::string Tavo32() {
  const char* path = std::getenv("TAVO32");
  return path != nullptr ? path : "";
}

// Single quotes keep spaces and other shell characters in a path literal; the text itself must
// hold no single quote, since that would end the quoting.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// A status of -1 means that the shell could not be started or did not exit normally; otherwise it
// is the exit code. The lines are standard output without their line ends.
struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

// The options go in unquoted so that the shell splits "--locale xx" into two arguments, while
// program and script are quoted as one word each.
RunResult RunScript(const fs::path& script, const std::string& options = "") {
  RunResult result;
  const std::string command = Quote(Tavo32()) + " script " + options + " " + Quote(script.string());
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::string out;
  char buffer[4096];
  // The pipe is drained to its end before pclose, as a child with more output than the pipe holds
  // would otherwise be cut off while still writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  // pclose gives a wait status rather than the exit code, and WEXITSTATUS has a meaning only after
  // WIFEXITED.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream split(out);
  for (std::string line; std::getline(split, line);) result.lines.push_back(line);
  return result;
}

// The members of a dump's "controls" object by control key. Control objects
// hold no nested objects, so "}, \"" ends each one.
std::map<std::string, std::string> Controls(const std::string& dump) {
  // The map stays empty when either end of the object is not found, so callers must check for that
  // before comparing two results.
  std::map<std::string, std::string> out;
  const std::string open = "\"controls\": {";
  std::size_t at = dump.find(open);
  // In "}}, \"calc\"" the match starts at the second brace, so end is the brace that closes the
  // whole object.
  const std::size_t end = dump.find("}, \"calc\"");
  if (at == std::string::npos || end == std::string::npos) return out;
  at += open.size();
  // Here at stands on the opening quote of a key. For "a": {"Text": "x"} starting at 0, keyEnd is
  // 2 and valueEnd 17, so the key is "a" and the value the 13 characters from 5 to 17, both braces
  // included. The next key's quote is then at 20. After the last control end would be 18, and 20
  // stops the loop.
  while (at < end) {
    const std::size_t keyEnd = dump.find("\": {", at);
    const std::size_t valueEnd = dump.find('}', keyEnd);
    out[dump.substr(at + 1, keyEnd - at - 1)] = dump.substr(keyEnd + 3, valueEnd - keyEnd - 2);
    at = valueEnd + 3;
  }
  return out;
}

// json.loads raises on a line that is not JSON and python3 then exits with a failure, so a zero
// status means that the whole file parsed. The line break in the program is needed because a for
// statement cannot follow the import after a semicolon.
bool PythonJsonCheck(const fs::path& output) {
  const std::string command =
      "python3 -c 'import json,sys\nfor line in open(sys.argv[1]): json.loads(line)' " + Quote(output.string());
  return std::system(command.c_str()) == 0;
}

TEST(ScriptCommand, OpensDumpsSavesAndReopensEverySample) {
  ASSERT_FALSE(Tavo32().empty()) << "TAVO32 names the program";
  const fs::path samples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() == ".air") files.push_back(entry.path());
  }
  // A directory is listed in no fixed order. Sorting makes it repeatable which sample gets which
  // copy number.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  const fs::path dir = TempFolder("script-e2e");
  std::ostringstream script;
  script << "# every sample, saved and read back\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path copy = dir / ("copy-" + std::to_string(i) + ".air");
    // Six actions for a sample, which the checks below find again by position: open, dump, save,
    // open, dump, model.
    script << "open " << files[i].string() << "\ndump\nsave " << copy.string() << "\nopen " << copy.string()
           << "\ndump\nmodel\n";
  }
  // The lambda keeps the text in one string, since begin and end taken from two calls of str()
  // would belong to different temporaries.
  WriteBytes(dir / "run.txt", [&] {
    const std::string text = script.str();
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }());

  const RunResult run = RunScript(dir / "run.txt");
  ASSERT_EQ(run.status, 0);
  // The leading comment gives no output line, though it still counts in the "n" that the actions
  // report.
  ASSERT_EQ(run.lines.size(), 6 * files.size());
  std::string all;
  for (const auto& line : run.lines) all += line + "\n";
  WriteBytes(dir / "out.jsonl", std::vector<std::uint8_t>(all.begin(), all.end()));
  EXPECT_TRUE(PythonJsonCheck(dir / "out.jsonl"));

  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto* lines = &run.lines[6 * i];
    const std::string name = files[i].filename().string();
    EXPECT_EQ(lines[0], "{\"n\": " + std::to_string(2 + 6 * i) + ", \"boxes\": []}") << name;
    EXPECT_NE(lines[2].find("Modified .AIR file saved as copy-"), std::string::npos) << name;
    EXPECT_EQ(lines[3], "{\"n\": " + std::to_string(5 + 6 * i) + ", \"boxes\": []}") << name;
    auto before = Controls(lines[1]);
    auto after = Controls(lines[4]);
    // Two empty maps would compare equal, so a dump that could not be cut up has to stop the test
    // here.
    ASSERT_FALSE(before.empty()) << name;
    // These two boxes tell which file is open, so they differ between a sample and its copy and
    // are left out of the comparison.
    for (const char* moved : {"txtFileName", "txtAIRfileName"}) {
      before.erase(moved);
      after.erase(moved);
    }
    EXPECT_EQ(before, after) << name;
    EXPECT_NE(lines[4].find("\"caption\": \"Tavo - Editing: COPY-" + std::to_string(i) + ".AIR\""),
              std::string::npos)
        << name;
    EXPECT_NE(lines[5].find("\"model\": {"), std::string::npos) << name;
  }
  fs::remove_all(dir);
}

// The top-level model members in which two dumps differ, as "NAME=JSON" lines of the second.
std::vector<std::string> ChangedMembers(const fs::path& before, const fs::path& after) {
  const std::string command =
      "python3 -c 'import json,sys\n"
      "a=json.load(open(sys.argv[1]))[\"Model\"]\nb=json.load(open(sys.argv[2]))[\"Model\"]\n"
      "for k in b:\n if a[k]!=b[k]: print(k+\"=\"+json.dumps(b[k]))' " +
      Quote(before.string()) + " " + Quote(after.string());
  std::vector<std::string> out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char line[65536];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    // fgets keeps the line break, which would otherwise spoil the comparison with the expected
    // text.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    out.push_back(text);
  }
  ::pclose(pipe);
  return out;
}

// One sample with its edits and the full list of members that may differ afterwards. The list is
// compared whole and in order, so an extra change fails as surely as a missing one.
struct RoundTrip {
  const char* sample;
  std::vector<std::string> edits;    // script lines
  std::vector<std::string> changed;  // NAME=JSON, or NAME alone for arrays
};

// One field of every tab (and of frmCalc where the version shows it). FSFS files show no
// Miscellaneous frames and no Secondary button; their template words (FsfsWords) carry the
// edited values, and every save draws new seeds.
const std::vector<std::string> kFs5AndFs6Edits = {
    "set txtCraftName Round Trip", "set txtPilotLoc(0) 10", "set txtMGTOW 2600", "click chkWinglets",
    "set txtEng1Loc(0) -12",       "set txt1000d 7",        "set txtRegNum N42",  "calc",
    "set frmCalc.txt1100(3) -61",  "back"};
const std::vector<std::string> kFsfsEdits = {
    "set txtCraftName Round Trip", "set txtPerfSpec(0) Line one", "set txtPilotLoc(0) 10", "set txtStallClean 57",
    "set txtIMroll 1.25",          "set txtDihedral 3",           "set txtEng1Loc(0) -12", "set txtDynModID 77"};
// These names keep a fixed width, with a zero byte after the text and spaces behind it, whereas
// the FS6 row expects the zero byte alone.
const std::vector<std::string> kFs5Changes = {
    "CraftName=\"Round Trip\\u0000                   \"", "Registration=\"N42\\u0000    \"", "PilotLoc",
    "MGTOW=2600", "IasAdjust=7", "Winglets", "PitchStabCompD=-61", "Eng1Loc"};
// Some boxes show other units than the file stores: 3 typed into txtDihedral is expected as
// Dihedral=546, and 1.25 in txtIMroll as FsRollScalar=1250.
const std::vector<std::string> kFsfsChanges = {
    "CraftName=\"Round Trip\\u0000                   \"", "PerfSpecLines", "PilotLoc", "StallClean=57",
    "Dihedral=546", "FsRollScalar=1250", "Eng1Loc", "SectionEntry", "FsfsWords"};

// The edited save is compared with a plain save of the same sample, not with the sample itself.
// Whatever saving alone changes is then in both files and drops out, leaving the edits.
TEST(ScriptCommand, EditsOfEveryTabSurviveASaveAndNothingElseChanges) {
  ASSERT_FALSE(Tavo32().empty()) << "TAVO32 names the program";
  const RoundTrip trips[] = {
      {"sparrow-fs6.air", kFs5AndFs6Edits,
       {"CraftNameF6=\"Round Trip\\u0000\"", "RegistrationF6=\"N42\\u0000\"", "PilotLoc", "MGTOW=2600",
        "IasAdjust=7", "Winglets", "PitchStabCompD=-61", "Eng1Loc"}},
      {"kestrel-fs50.air", kFs5AndFs6Edits, kFs5Changes},
      {"tern-fs50a.air", kFs5AndFs6Edits, kFs5Changes},
      {"sparrow-fs51.air", kFs5AndFs6Edits, kFs5Changes},
      {"sparrow-fsfs.air", kFsfsEdits, kFsfsChanges},
      {"tern-fsfs.air", kFsfsEdits, kFsfsChanges},
  };
  const fs::path dir = TempFolder("script-round-trip");
  for (const RoundTrip& trip : trips) {
    const fs::path sample = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / trip.sample;
    // The same file name for both saves, so the FS5 stored name agrees.
    fs::create_directories(dir / "plain");
    fs::create_directories(dir / "edited");
    std::string plain = "open " + sample.string() + "\nsave " + (dir / "plain" / "COPY.AIR").string() + "\n";
    std::string edited = "open " + sample.string() + "\n";
    for (const auto& line : trip.edits) edited += line + "\n";
    edited += "save " + (dir / "edited" / "COPY.AIR").string() + "\n";
    WriteBytes(dir / "plain.txt", std::vector<std::uint8_t>(plain.begin(), plain.end()));
    WriteBytes(dir / "edited.txt", std::vector<std::uint8_t>(edited.begin(), edited.end()));
    ASSERT_EQ(RunScript(dir / "plain.txt").status, 0) << trip.sample;
    const RunResult run = RunScript(dir / "edited.txt");
    ASSERT_EQ(run.status, 0) << trip.sample;
    ASSERT_FALSE(run.lines.empty());
    // The save is the script's last action, so its message must be on the last output line.
    EXPECT_NE(run.lines.back().find("Modified .AIR file saved as COPY.AIR !!"), std::string::npos) << trip.sample;

    for (const char* which : {"plain", "edited"}) {
      const std::string dump = Quote(Tavo32()) + " dump " + Quote((dir / which / "COPY.AIR").string()) + " > " +
                               Quote((dir / (std::string(which) + ".json")).string());
      ASSERT_EQ(std::system(dump.c_str()), 0) << trip.sample;
    }
    std::vector<std::string> changed;
    for (const auto& member : ChangedMembers(dir / "plain.json", dir / "edited.json")) {
      const std::string name = member.substr(0, member.find('='));
      if (name == "FsfsSeed1" || name == "FsfsSeed2") continue;  // new seeds on every save
      // The character after the equals sign tells the kind: "MGTOW=2600" has a digit there and is
      // a scalar, "PilotLoc=[..." starts an array. The size check comes first so that an empty
      // value is not read past its end.
      const bool scalar = member.size() > name.size() + 1 && member[name.size() + 1] != '[' &&
                          member[name.size() + 1] != '{';
      // Scalars are compared with their value, arrays and objects by name. Winglets goes by name
      // as well, since a click turns the box from whatever state the sample had.
      changed.push_back(scalar && name != "Winglets" ? member : name);
    }
    EXPECT_EQ(changed, trip.changed) << trip.sample;
  }
  fs::remove_all(dir);
}

// Status 2 stands for arguments that cannot be used, here an unknown locale and a script that does
// not exist. The same empty script with a known locale gives 0, which shows that emptiness was not
// the reason.
TEST(ScriptCommand, RejectsBadArguments) {
  const fs::path dir = TempFolder("script-args");
  WriteBytes(dir / "empty.txt", {});
  EXPECT_EQ(RunScript(dir / "empty.txt", "--locale xx").status, 2);
  EXPECT_EQ(RunScript(dir / "missing.txt").status, 2);
  EXPECT_EQ(RunScript(dir / "empty.txt", "--locale de").status, 0);
  fs::remove_all(dir);
}

TEST(ScriptCommand, RefusesAnOversizedScriptAndCutsEchoedLines) {
  const fs::path dir = TempFolder("script-size");
  // A script larger than 4 MiB, and a device that never ends (our own node with the numbers of
  // the zero device), are refused with a message instead of being read whole.
  WriteBytes(dir / "huge.txt", std::vector<std::uint8_t>((4u << 20) + 1, 'x'));
  EXPECT_EQ(RunScript(dir / "huge.txt").status, 2);
  // Making a device node needs rights that an ordinary user lacks, so this check is skipped when
  // mknod fails.
  if (::mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) {
    EXPECT_EQ(RunScript(dir / "zero").status, 2);
  }
  // An unknown action is echoed at most 200 bytes long.
  const std::string action(5000, 'q');
  WriteBytes(dir / "bad.txt", std::vector<std::uint8_t>(action.begin(), action.end()));
  const RunResult bad = RunScript(dir / "bad.txt");
  EXPECT_EQ(bad.status, 1);
  ASSERT_EQ(bad.lines.size(), 1u);
  // The quotes around the expected text pin the cut exactly: 200 of the 5000 characters, then
  // three dots and the end of the string.
  EXPECT_NE(bad.lines[0].find("\"unknown action: " + std::string(200, 'q') + "...\""), std::string::npos) << bad.lines[0].size();
  fs::remove_all(dir);
}

// Status 1 when a Save or Print wrote nothing it should have, as when a line was an error; a
// cancelled dialog or a declined overwrite is the user's choice and keeps 0.
TEST(ScriptCommand, ExitsWithOneWhenASaveOrPrintFailed) {
  const fs::path dir = TempFolder("script-status");
  const std::string sample = (fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / "sparrow-fs6.air").string();
  // A folder standing where the file should go makes writing fail for any user, even one whom file
  // permissions would not stop.
  fs::create_directories(dir / "folder.air");
  fs::create_directories(dir / "folder.txt");
  // These files exist beforehand so that the overwrite question comes up and "no" can decline it.
  WriteBytes(dir / "old.air", {1});
  WriteBytes(dir / "old.txt", {1});
  // The second row declines both overwrites and then prints without a path, which counts as a
  // cancelled dialog. The "none" rows name a folder that does not exist.
  const std::pair<std::string, int> rows[] = {
      {"save " + (dir / "ok.air").string() + "\nprint " + (dir / "ok.txt").string(), 0},
      {"save " + (dir / "old.air").string() + " no\nprint " + (dir / "old.txt").string() + " no\nprint", 0},
      {"save " + (dir / "folder.air").string(), 1},
      {"print " + (dir / "folder.txt").string(), 1},
      {"save " + (dir / "none" / "x.air").string(), 1},
      {"print " + (dir / "none" / "x.txt").string(), 1},
      {"click nosuchcontrol", 1},
  };
  for (const auto& [lines, status] : rows) {
    SCOPED_TRACE(lines);
    const std::string text = "open " + sample + "\n" + lines + "\n";
    WriteBytes(dir / "run.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(RunScript(dir / "run.txt").status, status);
  }
  fs::remove_all(dir);
}

TEST(ScreenshotCommand, ShowsEveryTabFilledFromAFile) {
  const fs::path dir = TempFolder("screenshot-file");
  const fs::path sample = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / "sparrow-fs6.air";
  const std::string command = Quote(Tavo32()) + " screenshot " + Quote(dir.string()) + " " +
                              Quote(sample.string()) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"tab0-description.png", "tab1-general.png", "tab2-airframe.png", "tab3-engines.png",
                           "tab4-miscellaneous.png", "tab5-reference.png"}) {
    // A size limit shows that an image was really written without tying the test to its pixels;
    // file_size throws when the file is missing, which fails the test too.
    EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
  }
  const std::string missing = Quote(Tavo32()) + " screenshot " + Quote(dir.string()) + " " +
                              Quote((dir / "none.air").string()) + " > /dev/null 2>&1";
  // The images of the first run are still in the folder, so the exit status is what tells that the
  // missing aircraft was refused.
  EXPECT_NE(std::system(missing.c_str()), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavo32::testing
