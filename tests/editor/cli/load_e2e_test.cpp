// `tavo32 load` and the command line's messages, run as a user runs them: a table of wrong
// command lines, a table of models load refuses, and the order of standard output and error.
#include <gtest/gtest.h>

#include "tests/editor/temp_files.h"
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "process_run.h"

namespace {

namespace fs = std::filesystem;

using tavo32::testing::Quote;
using tavo32::testing::ReadFile;
using tavo32::testing::RunOutcome;
using tavo32::testing::WriteFile;

// Runs tavo32 through the shell, in `folder` when one is given; `args` may redirect
// (2>&1 >/dev/null takes standard error alone).
RunOutcome Tavo(const std::string& args, const std::string& folder = "") {
  // Only the folder and the program path are quoted here. args reaches the shell as it stands so
  // that redirections work, which leaves quoting paths to the caller. If cd fails, && keeps the
  // program from running in the wrong folder.
  return tavo32::testing::RunShell((folder.empty() ? "" : "cd " + Quote(folder) + " && ") + Quote(TAVO32_BIN) + " " +
                                   args);
}

// Without a newline find gives npos and substr returns the whole text, so empty output gives an
// empty line.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Gives each test a temporary folder of its own and short ways to reach a sample and its dump. The
// tests use dumps as known good models, which they load unchanged or after altering the text.
class LoadCli : public ::testing::Test {
 protected:

  static fs::path Sample(const char* name) { return fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft" / name; }
  std::string Dump(const char* name) { return Tavo("dump " + Quote(Sample(name))).out; }

  // Must stay declared before tmp_: members are initialised in order of declaration, and tmp_
  // refers to the path this object holds.
  tavo32::testing::ScopedTempFolder folder_{"tavo32-load-e2e"};
  const fs::path& tmp_ = folder_.path();
};

TEST_F(LoadCli, WrongCommandLinesGiveTheirMessageAndStatus) {
  struct Case {
    const char* args;
    const char* message;  // the first line on standard error
    int status;
  };
  // Status 2 marks a wrong command line and 1 a failure at run time, except that diff also answers
  // 2 for a file it cannot open. The empty messages for check and dump mean that they put nothing
  // on standard error; their report of a failed open goes to standard output.
  const Case cases[] = {
      {"dupm", "tavo32: unknown command 'dupm' (did you mean 'dump'?)", 2},
      {"chek x.air", "tavo32: unknown command 'chek' (did you mean 'check'?)", 2},
      {"laod a.json b.air", "tavo32: unknown command 'laod' (did you mean 'load'?)", 2},
      {"frobnicate", "tavo32: unknown command 'frobnicate' (see tavo32 --help)", 2},
      {"--bogus", "tavo32: unknown option --bogus", 2},
      {"--version x", "tavo32: --version takes no arguments", 2},
      {"check", "tavo32 check: FILE is required", 2},
      {"check --bogus x.air", "tavo32 check: unknown option --bogus", 2},
      {"dump a.air b.air", "tavo32 dump: unexpected argument b.air", 2},
      {"load", "tavo32 load: MODEL.json is required", 2},
      {"load a.json", "tavo32 load: OUT.air is required", 2},
      {"load a.json b.air c", "tavo32 load: unexpected argument c", 2},
      {"resave a.air", "tavo32 resave: IN and OUT are needed, in pairs", 2},
      {"report -", "tavo32 report: FILE cannot be standard output", 2},
      {"script --locale xx f", "tavo32 script: --locale: unknown locale xx", 2},
      {"diff a.air", "tavo32 diff: B.air is required", 2},
      {"set f.air noequals", "tavo32 set: CONTROL=TEXT: an edit is CONTROL=TEXT, not noequals", 2},
      {"tables a.air --png d --csv e", "tavo32 tables: --png excludes --csv", 2},
      // Run-time failures name the file once, with the system's reason.
      {"check nope.air", "", 1},
      {"dump nope.air", "", 1},
      {"diff nope.air nope.air", "nope.air: The AIR file could not be opened: No such file or directory", 2},
      {"set nope.air txtMGTOW=1", "nope.air: The AIR file could not be opened: No such file or directory", 1},
      {"resave nope.air out.air", "nope.air: The AIR file could not be opened: No such file or directory", 1},
      {"report nope.air", "nope.air: The AIR file could not be opened: No such file or directory", 1},
      {"tables nope.air", "nope.air: The AIR file could not be opened: No such file or directory", 1},
      {"load nope.json out.air", "nope.json: No such file or directory", 1},
      {"load . out.air", ".: is a folder", 1},
  };
  for (const Case& c : cases) {
    // The order of the redirections matters: 2>&1 first points standard error at the captured
    // output, then standard output alone goes to /dev/null. The other way round both would be
    // discarded.
    const RunOutcome r = Tavo(std::string(c.args) + " 2>&1 >/dev/null", tmp_.string());
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(FirstLine(r.out), c.message) << c.args;
  }
  // The commands run inside tmp_ with relative names, so an out.air written by mistake would be
  // found here.
  EXPECT_TRUE(fs::is_empty(tmp_)) << "a wrong command line made a file";
  // check prints its lines on standard output, the file named once.
  const RunOutcome check = Tavo("check " + Quote(tmp_ / "nope.air"));
  // The whole output is compared, so a second line or a repeated path would fail.
  EXPECT_EQ(check.out, (tmp_ / "nope.air").string() + ": ??: The AIR file could not be opened: No such file or directory\n");
}

TEST_F(LoadCli, BadModelsAreRefusedByTheirPathAndNothingIsWritten) {
  const std::string fs6 = Dump("sparrow-fs6.air");
  const std::string fs51 = Dump("sparrow-fs51.air");
  // The helper below returns the dump unchanged when its pattern finds nothing, so the field most
  // cases edit is checked for first.
  ASSERT_NE(fs6.find("\"WingSpan\": "), std::string::npos);
  // Replaces the value of the first line naming the field. The value is matched lazily so that a
  // trailing comma is left to the group and put back by $1, which keeps the JSON valid:
  // "WingSpan": N, becomes "WingSpan": 70000, with its comma. The new value is part of a regex
  // replacement format, so a $ in it would not be taken literally.
  const auto set = [](const std::string& dump, const std::string& field, const std::string& value) {
    // The field's value: a number, a text or a list of numbers on its own line.
    const std::regex line("\"" + field + "\": [^\n]*?(,?)\n");
    return std::regex_replace(dump, line, "\"" + field + "\": " + value + "$1\n", std::regex_constants::format_first_only);
  };
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // after "model.json: "; a '*' stands for any text
  };
  // Ten megabytes of opening brackets are over ten million levels, enough to exhaust the stack of
  // a reader that recurses once per level. The expected answer is the message about 32 levels, not
  // a crash.
  const std::string deepArrays(10u << 20, '[');
  std::string deepObjects;
  while (deepObjects.size() < (10u << 20)) deepObjects += "{\"Model\": ";
  // Most cases break one thing in a good dump, so the message can be about nothing else. Several
  // numbers sit right at a limit: -32769 is one below the int16 range and 2147483648 one above the
  // int32 range. The unknown member is added by dropping the dump's opening brace with substr(1)
  // and writing a new one in front of "Foo".
  const Case cases[] = {
      {"not JSON", "hello", "not JSON: parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'h'"},
      {"empty", "", "not JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"cut short", fs6.substr(0, fs6.size() / 2), "not JSON: parse error at line *"},
      {"not UTF-8", "{\"File\": \"\xff\"}", "not JSON: parse error at line 1, column 11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xff'"},
      {"10 MB of nested lists", deepArrays, "$[0][0][0]*: nested deeper than 32 levels"},
      {"10 MB of nested objects", deepObjects, "$.Model.Model*: nested deeper than 32 levels"},
      {"a list", "[1, 2]", "$: [1, 2] is not an object (as tavo32 dump prints)"},
      {"no Model", "{\"File\": \"a.air\"}", "$.Model: missing"},
      {"a name that is no identifier", "{\"a b\": 1}", "$[\"a b\"]: no such member (File, VersionName, Error, Message, Model)"},
      {"Model no object", "{\"Model\": 5}", "$.Model: 5 is not an object"},
      {"unknown member", "{\"Foo\": 1, " + fs6.substr(1), "$.Foo: no such member (File, VersionName, Error, Message, Model)"},
      {"File no text", set(fs6, "File", "3"), "$.File: 3 is not a text"},
      {"failed open", set(fs6, "Error", "5001"), "$.Error: 5001: the dump is of a file that did not open"},
      {"int16 too large", set(fs6, "WingSpan", "70000"), "$.Model.WingSpan: 70000 does not fit int16"},
      {"int16 too small", set(fs6, "WingSpan", "-32769"), "$.Model.WingSpan: -32769 does not fit int16"},
      {"int32 too large", set(fs6, "MGTOW", "2147483648"), "$.Model.MGTOW: 2147483648 does not fit int32"},
      {"uint8 negative", set(fs6, "EngineType", "-1"), "$.Model.EngineType: -1 does not fit uint8"},
      {"huge number", set(fs6, "WingSpan", "1e300"), "$.Model.WingSpan: 1e+300 does not fit int16"},
      {"text for a number", set(fs6, "WingSpan", "\"432\""), "$.Model.WingSpan: \"432\" is not a whole number"},
      {"fraction", set(fs6, "WingSpan", "43.5"), "$.Model.WingSpan: 43.5 is not a whole number"},
      {"null", set(fs6, "WingSpan", "null"), "$.Model.WingSpan: null is not a whole number"},
      {"number for true", set(fs6, "EditingEnabled", "1"), "$.Model.EditingEnabled: 1 is not true or false"},
      {"number for a text", set(fs6, "CraftName", "5"), "$.Model.CraftName: 5 is not a text"},
      {"no 8-bit character", set(fs6, "CraftName", "\"\\u4e00\""), "$.Model.CraftName: the character U+4E00 has no 8-bit form"},
      {"short list", set(fs6, "TankCap", "[1, 2, 3]"), "$.Model.TankCap: holds 3 entries, not 4"},
      {"bad entry", set(fs6, "TankCap", "[1, 2, \"x\", 4]"), "$.Model.TankCap[2]: \"x\" is not a whole number"},
      {"number for a list", set(fs6, "TankCap", "7"), "$.Model.TankCap: 7 is not a list of 4"},
      {"entry without Id", set(fs6, "SectionEntry", "[{\"OffsetLow\": 0, \"OffsetHigh\": 0}, {}, {}, {}, {}]"),
       "$.Model.SectionEntry[0].Id: missing"},
      {"missing field", std::regex_replace(fs6, std::regex("\n *\"WingSpan\": [^\n]*"), ""), "$.Model.WingSpan: missing"},
      {"misspelt field", std::regex_replace(fs6, std::regex("\"WingSpan\""), "\"Wingspan\""),
       "$.Model.Wingspan: no such field of the aircraft model"},
      {"named twice", set(fs6, "WingSpan", "432, \"WingSpan\": 433"), "$.Model.WingSpan: named twice"},
      {"unknown version", set(fs6, "FileVersion", "42"), "$.Model.FileVersion: 42 is no version Tavo32 writes (49, 50, 51, 59 or 60)"},
      {"no version", set(fs6, "FileVersion", "0"), "$.Model.FileVersion: 0 is no version Tavo32 writes (49, 50, 51, 59 or 60)"},
      {"too large for the file", set(fs51, "WingArea", "70000"),
       "$.Model.WingArea: 70000 does not fit its field in an FS5.1 (non-FSFS) file"},
      {"would not open", set(fs6, "PanelCode", "7"), "the aircraft would not open again: Data Error: Panel Code  7  is invalid.*"},
  };
  const fs::path model = tmp_ / "model.json";
  const fs::path out = tmp_ / "out.air";
  for (const Case& c : cases) {
    WriteFile(model, c.text);
    // OUT gets known content before each case, so the check below shows that a refused model
    // leaves an existing file as it was.
    WriteFile(out, "old");
    const RunOutcome r = Tavo("load " + Quote(model) + " " + Quote(out) + " 2>&1");
    EXPECT_EQ(r.status, 1) << c.name;
    const std::string line = FirstLine(r.out);
    const std::string prefix = model.string() + ": ";
    const std::string expected = prefix + c.message;
    // A '*' splits the expected text in two: for "$[0][0][0]*: nested deeper than 32 levels" the
    // line has to start with the path up to the third [0] and end with ": nested deeper than 32
    // levels". When the star comes last the tail is empty and any ending matches.
    if (const std::size_t star = expected.find('*'); star != std::string::npos) {
      const std::string head = expected.substr(0, star), tail = expected.substr(star + 1);
      // The length test keeps head and tail from matching the same characters of a line that is
      // too short to hold both.
      EXPECT_TRUE(line.size() >= head.size() + tail.size() && line.starts_with(head) && line.ends_with(tail))
          << c.name << ": " << line;
    } else {
      EXPECT_EQ(line, expected) << c.name;
    }
    // The first newline has to be the last character, so the message is one line with nothing
    // after it.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.name << ": one line\n" << r.out;
    EXPECT_EQ(ReadFile(out), "old") << c.name;
    // The two entries are model.json and out.air; a temporary file left behind by a refused load
    // would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp_), fs::directory_iterator()), 2) << c.name << " left a file";
  }
}

TEST_F(LoadCli, FieldsTheVersionDoesNotCarryAreNamedInOneWarning) {
  // Opt0319 and N1ThrustMax exist in no FS5.1 file; the file is written all the same.
  std::string dump = Dump("sparrow-fs51.air");
  // Both fields stand at 0 in the dump and are set to 1, so that the model holds values an FS5.1
  // file has no place for.
  for (const char* field : {"Opt0319", "N1ThrustMax"}) {
    dump = std::regex_replace(dump, std::regex(std::string("\"") + field + "\": 0"), std::string("\"") + field + "\": 1");
  }
  WriteFile(tmp_ / "model.json", dump);
  // Named like the sample because FS5 files store the name they are saved under, and another name
  // would break the byte comparison below.
  const fs::path out = tmp_ / "sparrow-fs51.air";
  const RunOutcome r = Tavo("load " + Quote(tmp_ / "model.json") + " " + Quote(out) + " 2>&1");
  EXPECT_EQ(r.status, 0);
  // Comparing the whole output shows that both fields share one warning and that nothing else is
  // printed.
  EXPECT_EQ(r.out, (tmp_ / "model.json").string() +
                       ": warning: an FS5.1 (non-FSFS) file does not carry these fields; their values were "
                       "ignored: Opt0319, N1ThrustMax\n");
  // The ignored values leave no trace: the file equals the sample the dump was made from.
  EXPECT_TRUE(ReadFile(out) == ReadFile(Sample("sparrow-fs51.air")));
}

TEST_F(LoadCli, LoadReadsStandardInputAndKeepsToTheSaveTargetRule) {
  WriteFile(tmp_ / "model.json", Dump("tern-fsfs.air"));
  const fs::path out = tmp_ / "tern-fsfs.air";
  // Here the shell opens model.json and the program reads it from standard input, named by -.
  EXPECT_EQ(Tavo("load - " + Quote(out) + " < " + Quote(tmp_ / "model.json")).status, 0);
  EXPECT_TRUE(ReadFile(out) == ReadFile(Sample("tern-fsfs.air"))) << "the seeds of the dump are kept";
  // A JSON edit reaches the file.
  const std::string edited =
      std::regex_replace(ReadFile(tmp_ / "model.json"), std::regex("\"WingSpan\": -?[0-9]+"), "\"WingSpan\": 777");
  WriteFile(tmp_ / "edited.json", edited);
  // OUT exists from the load above, so this also covers replacing a regular file.
  EXPECT_EQ(Tavo("load " + Quote(tmp_ / "edited.json") + " " + Quote(out)).status, 0);
  // The comma after 777 keeps a longer number such as 7770 from matching.
  EXPECT_NE(Tavo("dump " + Quote(out)).out.find("\"WingSpan\": 777,"), std::string::npos);
  // A folder, a FIFO and a read-only file as OUT are refused as Save refuses them.
  fs::create_directory(tmp_ / "folder");
  ASSERT_EQ(::mkfifo((tmp_ / "fifo").c_str(), 0644), 0);
  WriteFile(tmp_ / "locked.air", "old");
  fs::permissions(tmp_ / "locked.air", fs::perms::owner_read);
  for (const char* name : {"folder", "fifo", "locked.air"}) {
    const RunOutcome r = Tavo("load " + Quote(tmp_ / "model.json") + " " + Quote(tmp_ / name) + " 2>&1");
    EXPECT_EQ(r.status, 1) << name;
    // Only the beginning up to " is " is compared, since the reason differs for the folder, the
    // FIFO and the read-only file.
    EXPECT_EQ(r.out.rfind("The AIR file could not be written: " + (tmp_ / name).string() + " is ", 0), 0u) << r.out;
  }
  EXPECT_EQ(ReadFile(tmp_ / "locked.air"), "old");
  // MODEL.json must be a regular file: a FIFO is never waited on.
  const RunOutcome fifo = Tavo("load " + Quote(tmp_ / "fifo") + " " + Quote(tmp_ / "x.air") + " 2>&1");
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.out, (tmp_ / "fifo").string() + ": is not a regular file\n");
}

TEST_F(LoadCli, StandardOutputComesBeforeTheErrorsThatFollowIt) {
  // check writes its lines on standard output and the ended-early warning on standard error.
  const std::string bytes = ReadFile(Sample("sparrow-fs6.air"));
  // Ten bytes off the end leave a file that still opens: check prints OK for it and status 0, and
  // adds the warning.
  WriteFile(tmp_ / "short.air", bytes.substr(0, bytes.size() - 10));
  const std::string a = Sample("sparrow-fs6.air").string(), s = (tmp_ / "short.air").string();
  // 2>&1 sends both streams into one pipe, where their order can be seen. Standard output to a
  // pipe is normally buffered, so it has to be flushed before the warning is written, or the
  // warning would overtake the lines before it.
  const RunOutcome r = Tavo("check " + Quote(a) + " " + Quote(s) + " " + Quote(a) + " 2>&1");
  EXPECT_EQ(r.status, 0);
  const std::size_t first = r.out.find(a + ": FS6.0 (FS95): OK\n");
  const std::size_t shortLine = r.out.find(s + ": FS6.0 (FS95): OK\n");
  const std::size_t warning = r.out.find(s + ": warning: ended early");
  // The same sample is checked first and last and prints the same line twice, so find takes the
  // first and rfind the second. If the second were missing, rfind would land on the first and the
  // comparison below would fail.
  const std::size_t last = r.out.rfind(a + ": FS6.0 (FS95): OK\n");
  ASSERT_NE(warning, std::string::npos) << r.out;
  EXPECT_TRUE(first < shortLine && shortLine < warning && warning < last) << r.out;
}

TEST_F(LoadCli, TablesOfAnAircraftWithoutTablesSaysSo) {
  // Runs the command once plain and once with --csv and a folder; the message and status 0 have to
  // be the same both times.
  for (const char* args : {"", " --csv "}) {
    const std::string dir = std::string(args).empty() ? "" : Quote(tmp_ / "csv");
    const RunOutcome r = Tavo("tables " + Quote(Sample("sparrow-fsfs.air")) + args + dir + " 2>&1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Sample("sparrow-fsfs.air").string() + ": holds no template or engine tables (FSFS 5 files have none)\n");
  }
  // With no tables to write, even the folder named after --csv is not created.
  EXPECT_FALSE(fs::exists(tmp_ / "csv"));
}

}  // namespace
