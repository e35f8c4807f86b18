#include "editor/cli/subcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/cli/console.h"
#include "editor/command_line/command_line.h"
#include "editor/json/model_json.h"

namespace tavo32 {
namespace {

std::optional<int> RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "tavo32");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return cli::RunHeadlessCommand(static_cast<int>(args.size()), argv.data());
}

TEST(HeadlessCommand, WindowFormsAreLeftToTheWindow) {
  EXPECT_EQ(RunCli({}), std::nullopt);
  EXPECT_EQ(RunCli({"plane.air"}), std::nullopt);
  EXPECT_EQ(RunCli({"screenshot", "out.png"}), std::nullopt);
}

TEST(HeadlessCommand, EverySubcommandHasHelpAndTakesNoOptionAsAName) {
  for (const auto& row : command_line::Subcommands()) {
    const std::string name(row.name);
    for (const char* help : {"--help", "-h"}) {
      ::testing::internal::CaptureStdout();
      EXPECT_EQ(RunCli({name, help}), 0) << name;
      const std::string out = ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(out.rfind("usage: tavo32 " + name + " ", 0), 0u) << out;
    }
    ::testing::internal::CaptureStderr();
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
  for (const auto& args : bad) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunCli(args), 2) << args[0];
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("usage: tavo32"), std::string::npos);
  }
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
  EXPECT_NE(json.find("\"EditingEnabled\": false"), std::string::npos);
  EXPECT_NE(json.find("\"FsfsTail\": []"), std::string::npos);
}

}  // namespace
}  // namespace tavo32
