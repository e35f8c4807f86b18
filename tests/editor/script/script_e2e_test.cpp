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

std::string Tavo32() {
  const char* path = std::getenv("TAVO32");
  return path != nullptr ? path : "";
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

RunResult RunScript(const fs::path& script, const std::string& options = "") {
  RunResult result;
  const std::string command = Quote(Tavo32()) + " script " + options + " " + Quote(script.string());
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream split(out);
  for (std::string line; std::getline(split, line);) result.lines.push_back(line);
  return result;
}

// The members of a dump's "controls" object by control key. Control objects
// hold no nested objects, so "}, \"" ends each one.
std::map<std::string, std::string> Controls(const std::string& dump) {
  std::map<std::string, std::string> out;
  const std::string open = "\"controls\": {";
  std::size_t at = dump.find(open);
  const std::size_t end = dump.find("}, \"calc\"");
  if (at == std::string::npos || end == std::string::npos) return out;
  at += open.size();
  while (at < end) {
    const std::size_t keyEnd = dump.find("\": {", at);
    const std::size_t valueEnd = dump.find('}', keyEnd);
    out[dump.substr(at + 1, keyEnd - at - 1)] = dump.substr(keyEnd + 3, valueEnd - keyEnd - 2);
    at = valueEnd + 3;
  }
  return out;
}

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
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  const fs::path dir = TempFolder("script-e2e");
  std::ostringstream script;
  script << "# every sample, saved and read back\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path copy = dir / ("copy-" + std::to_string(i) + ".air");
    script << "open " << files[i].string() << "\ndump\nsave " << copy.string() << "\nopen " << copy.string()
           << "\ndump\nmodel\n";
  }
  WriteBytes(dir / "run.txt", [&] {
    const std::string text = script.str();
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }());

  const RunResult run = RunScript(dir / "run.txt");
  ASSERT_EQ(run.status, 0);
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
    ASSERT_FALSE(before.empty()) << name;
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
  if (::mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) {
    EXPECT_EQ(RunScript(dir / "zero").status, 2);
  }
  // An unknown action is echoed at most 200 bytes long.
  const std::string action(5000, 'q');
  WriteBytes(dir / "bad.txt", std::vector<std::uint8_t>(action.begin(), action.end()));
  const RunResult bad = RunScript(dir / "bad.txt");
  EXPECT_EQ(bad.status, 1);
  ASSERT_EQ(bad.lines.size(), 1u);
  EXPECT_NE(bad.lines[0].find("\"unknown action: " + std::string(200, 'q') + "...\""), std::string::npos) << bad.lines[0].size();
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
    EXPECT_GT(fs::file_size(dir / name), 1000u) << name;
  }
  const std::string missing = Quote(Tavo32()) + " screenshot " + Quote(dir.string()) + " " +
                              Quote((dir / "none.air").string()) + " > /dev/null 2>&1";
  EXPECT_NE(std::system(missing.c_str()), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavo32::testing
