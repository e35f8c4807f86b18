/*
 * Calls the headless entry point inside the test process and checks its return value and what it
 * prints, then checks the console text and model JSON helpers directly. RunCli turns a list of
 * words into argc and argv; an empty optional means the command line is left to the window, and a
 * number is the exit status: 0 for success, 1 for a file that fails, 2 for wrong usage. Output is
 * taken with gtest's stream capture, which has to start before the call and be collected after it,
 * since a stream can hold only one capture at a time.
 */
#include "editor/cli/subcommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/open_save.h"

#include "editor/cli/console.h"
#include "editor/command_line/command_line.h"
#include "editor/json/model_json.h"

namespace tavo32 {
namespace {

// The words are taken by value because argv needs writable characters that live through the call.
// The program name is inserted before any pointer is collected, since inserting moves the strings
// and would leave earlier pointers dangling. {"check", "x.air"} becomes argc 3 and four argv
// entries, the last one null and not counted.
std::optional<int> RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "tavo32");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return cli::RunHeadlessCommand(static_cast<int>(args.size()), argv.data());
}

TEST(HeadlessCommand, WindowFormsAreLeftToTheWindow) {
  // An empty optional differs from status 0: no headless command ran, and the caller goes on to
  // the window.
  EXPECT_EQ(RunCli({}), std::nullopt);
  EXPECT_EQ(RunCli({"plane.air"}), std::nullopt);
  EXPECT_EQ(RunCli({"screenshot", "out.png"}), std::nullopt);
}

TEST(HeadlessCommand, EverySubcommandHasHelpAndTakesNoOptionAsAName) {
  // Walking the program's own table means a new subcommand is tested here without a change to this
  // file.
  for (const auto& row : command_line::Subcommands()) {
    const std::string name(row.name);
    for (const char* help : {"--help", "-h"}) {
      ::testing::internal::CaptureStdout();
      EXPECT_EQ(RunCli({name, help}), 0) << name;
      const std::string out = ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.rfind("usage: tavo32 " + name + " ", 0), 0u) << out;
    }
    ::testing::internal::CaptureStderr();
    // The option stands before a file name, so the command has to stop at --bogus and not go on to
    // x.air.
    EXPECT_EQ(RunCli({name, "--bogus", "x.air"}), 2) << name;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown option --bogus"), std::string::npos) << name;
  }
}

TEST(HeadlessCommand, MalformedArgumentsAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"-x"}, {"check"}, {"resave", "a"}, {"resave", "a", "b", "c"},
      {"dump"}, {"dump", "a", "b"}, {"a.air", "b.air"}, {"--version", "x"}, {"dump"},
      {"script", "a", "b"}, {"script"}, {"script", "--locale"}, {"script", "--locale", "xx", "f"},
  };
  // This table asks only for status 2 and a usage line somewhere on standard error; the exact
  // wording is checked in the next test.
  for (const auto& args : bad) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli(args), 2) << args[0];
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("usage: tavo32"), std::string::npos);
  }
}

// Wrong command lines: the message on standard error and the status; nothing runs, no window.
TEST(HeadlessCommand, WrongCommandLinesNameWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    // The beginning of the expected error text. Most entries stop after the first line, which
    // leaves the usage text behind it open.
    std::string says;
  } cases[] = {
      {{"dupm"}, "tavo32: unknown command 'dupm' (did you mean 'dump'?)\n"},
      {{"dupm", "x.air"}, "tavo32: unknown command 'dupm' (did you mean 'dump'?)\n"},
      {{"chek", "--json"}, "tavo32: unknown command 'chek' (did you mean 'check'?)\n"},
      {{"tabels", "x.air"}, "tavo32: unknown command 'tabels' (did you mean 'tables'?)\n"},
      {{"xyzzy"}, "tavo32: unknown command 'xyzzy' (see tavo32 --help)\n"},
      {{"a.air", "b.air"}, "tavo32: unexpected argument b.air\nusage: tavo32 [FILE.air]"},
      {{"--version", "x"}, "tavo32: --version takes no arguments\n"},
      {{"dump", "--bogus"}, "tavo32 dump: unknown option --bogus\nusage: tavo32 dump FILE\n"},
      {{"dump", "a", "b"}, "tavo32 dump: unexpected argument b\n"},
      {{"dump", "a", "--", "-b"}, "tavo32 dump: unexpected argument -b\n"},
      {{"diff", "a.air"}, "tavo32 diff: B.air is required\n"},
      {{"diff", "--locale=xx", "a", "b"}, "tavo32 diff: --locale: unknown locale xx\n"},
      {{"set", "f.air", "txtMGTOW"}, "tavo32 set: CONTROL=TEXT: an edit is CONTROL=TEXT, not txtMGTOW\n"},
      {{"set", "f.air", "a=1", "-o"}, "tavo32 set: -o: 1 required OUT missing\n"},
      {{"tables", "f.air", "--csv", "a", "--png", "b"}, "tavo32 tables: --png excludes --csv\n"},
      {{"resave", "-d", "out"}, "tavo32 resave: -d needs OUTDIR and at least one IN\n"},
      {{"report", "-"}, "tavo32 report: FILE cannot be standard output\n"},
      {{"screenshot"}, "tavo32 screenshot: DIR is required\n"},
      {{"screenshot", "--bogus", "dir"}, "tavo32 screenshot: unknown option --bogus\n"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli(c.args), 2) << c.args[0];
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(c.says, 0), 0u) << c.args[0] << ": " << err;
  }
}

// GNU forms: `--opt=value`, `-oVALUE`, `--` before names that look like options or commands,
// -h anywhere in a subcommand's arguments; a FILE that exists or is named .air opens the window.
TEST(HeadlessCommand, GnuFormsAndWhatOpensTheWindow) {
  ::testing::internal::CaptureStderr();
  // Without the leading -- the word dupm is refused as an unknown command; after it, it counts as
  // a file name.
  EXPECT_EQ(RunCli({"--", "dupm"}), std::nullopt);
  // The extension is matched without regard to case.
  EXPECT_EQ(RunCli({"PLANE.AIR"}), std::nullopt);
  // Not named .air, but the file exists, and that is enough to open the window.
  EXPECT_EQ(RunCli({PROJECT_SOURCE_DIR "/README.md"}), std::nullopt);
  EXPECT_EQ(RunCli({"tables", "--png=out", "x.air"}), std::nullopt);
  EXPECT_EQ(RunCli({"screenshot", "--", "-dir"}), std::nullopt);
  ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStdout();
  // Help wins although it stands between a file and an edit: the status is 0 and x.air, which need
  // not exist, is not missed.
  EXPECT_EQ(RunCli({"set", "x.air", "-h", "a=1"}), 0);
  EXPECT_EQ(RunCli({"diff", "--locale=de", "--help"}), 0);
  ::testing::internal::GetCapturedStdout();
  // -- makes a name that starts with '-' a file: here one that does not exist.
  ::testing::internal::CaptureStdout();
  // Status 1 and not 2 shows that -missing.air was accepted as a file name and then failed to
  // open.
  EXPECT_EQ(RunCli({"check", "--json", "--", "-missing.air"}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("\"path\": \"-missing.air\""), std::string::npos);
  // rsave is one letter short of resave and so gets a suggestion; zz is near no command and gets
  // none.
  EXPECT_EQ(command_line::NearestSubcommand("rsave"), "resave");
  EXPECT_EQ(command_line::NearestSubcommand("zz"), std::nullopt);
}

TEST(HeadlessCommand, HelpListsEveryCommandAndVersionPrintsIt) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunCli({"--help"}), 0);
  const std::string help = ::testing::internal::GetCapturedStdout();
  for (const char* word : {"check", "resave", "dump", "screenshot", "script", "--version"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunCli({"--version"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("tavo32 ", 0), 0u);
}

TEST(HeadlessCommand, CheckReportsUnreadableFilesAndFails) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunCli({"check", "/nonexistent/x.air"}), 1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("/nonexistent/x.air: ??: ", 0), 0u) << out;
}

TEST(ConsoleText, LineBreaksBecomeNewlinesAndControlsAreShown) {
  // The text is a std::string so that a case can hold a NUL: the length 24 counts the NUL and the
  // '!' after it, where a plain literal would end at the NUL. The pair \r\n gives one newline and
  // a lone \r gives one too; tabs and UTF-8 bytes pass unchanged.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"Error 98.\rThe file is damaged.\r", "Error 98.\nThe file is damaged.\n"},
      {"a\r\nb\nc", "a\nb\nc"},
      {"tab\tstays", "tab\tstays"},
      {std::string("bell\a esc\x1b[2J del\x7f nul\0!", 24), "bell\\x07 esc\\x1b[2J del\\x7f nul\\x00!"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::ConsoleText(c.text), c.shown) << c.text;
}

// The layouts the commands print, and that what they print is JSON that reads back the same.
TEST(ModelJson, LayoutsAndReadingBack) {
  const json::Json value = {{"a", 1}, {"b", json::Json::array({1, 2})}, {"c", {{"d", nullptr}}},
                            {"e", json::Json::array({{{"f", true}}, {{"f", false}}})}};
  // Line puts everything on one line, with a space after each comma and colon.
  EXPECT_EQ(json::Line(value), "{\"a\": 1, \"b\": [1, 2], \"c\": {\"d\": null}, \"e\": [{\"f\": true}, {\"f\": false}]}");
  // One level is broken into lines here, so the nested object and both lists stay on the line of
  // their key.
  EXPECT_EQ(json::Expanded(value, 1),
            "{\n  \"a\": 1,\n  \"b\": [1, 2],\n  \"c\": {\"d\": null},\n  \"e\": [{\"f\": true}, {\"f\": false}]\n}");
  // The extra argument puts each object of the list "e" on its own line, while the list of numbers
  // "b" stays on one.
  EXPECT_EQ(json::Expanded(value, 1, 2),
            "{\n  \"a\": 1,\n  \"b\": [1, 2],\n  \"c\": {\"d\": null},\n  \"e\": [\n    {\"f\": true},\n    {\"f\": false}\n  ]\n}");
  EXPECT_EQ(json::Expanded(json::Json::object(), 2), "{}");
  // Beyond Latin-1 (from JSON read back, say): \u escapes, surrogate pairs above the BMP.
  EXPECT_EQ(json::Line(json::Json("\xe2\x80\x94 \xf0\x9f\x98\x80")), "\"\\u2014 \\ud83d\\ude00\"");
  for (const auto& sample : std::filesystem::directory_iterator(PROJECT_SOURCE_DIR "/samples/aircraft")) {
    AircraftModel model;
    // The result is not needed: whatever state the open leaves in the model has to survive the
    // round trip.
    OpenAircraftFile(sample.path().string(), model);
    const json::Json original = json::ModelJson(model);
    // The model's own layout and the one-line form must both parse back to the same value, so
    // neither may lose or alter a field.
    EXPECT_EQ(json::Json::parse(json::ModelToJson(model, "  ")), original) << sample.path();
    EXPECT_EQ(json::Json::parse(json::Line(original)), original) << sample.path();
  }
}

TEST(ModelJson, TextsEscapeUnprintableBytes) {
  EXPECT_EQ(json::JsonString(std::string("a\"b\\c\0\x7f\xe9", 8)), "\"a\\\"b\\\\c\\u0000\\u007f\\u00e9\"");
  AircraftModel m;
  m.CoG = {1, -2, 3};
  m.SectionEntry[0] = {7, -1, 0};
  m.CraftNameF6 = std::string("Cub\0", 4);
  const std::string json = json::ModelToJson(m);
  EXPECT_NE(json.find("\"CoG\": [1, -2, 3]"), std::string::npos);
  EXPECT_NE(json.find("\"CraftNameF6\": \"Cub\\u0000\""), std::string::npos);
  EXPECT_NE(json.find("{\"Id\": 7, \"OffsetLow\": -1, \"OffsetHigh\": 0}"), std::string::npos);
  // Neither this field nor FsfsTail is set above, so these two lines check how a new model's
  // defaults are printed.
  EXPECT_NE(json.find("\"EditingEnabled\": false"), std::string::npos);
  EXPECT_NE(json.find("\"FsfsTail\": []"), std::string::npos);
}

}  // namespace
}  // namespace tavo32
