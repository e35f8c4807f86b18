// Every help trigger against the topic texts of help_topics.expected (written
// line by line, so each CR of a topic is checked), the version and index
// variants, and the triggers that show nothing.
#include "messages/help_topics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace tavo32::messages {
namespace {

constexpr HelpFiles kFs5 = HelpFiles::kFs5;
constexpr HelpFiles kFs6 = HelpFiles::kFsfsAndFs6;
constexpr HelpFiles kAllFiles[] = {kFs5, kFs6};

const char* Name(HelpFiles files) { return files == kFs5 ? "FS5 files" : "FSFS and FS6 files"; }

struct ExpectedTopic {
  std::string trigger;  // "cmdHelp0", "framFuelLoc(*)", "frmCalc:cmdHelpC"
  std::string variant;  // "", "fs5", "fs6"
  std::string text;
};

// In the fixture '@' and a blank open a topic as trigger and optional variant, '|' and a blank
// carry one line of its text, '~' drops the last CR, and '#' and empty lines are skipped. An empty
// text line therefore has to be written as a lone '|'. A file that cannot be opened gives an empty
// list, which the first test rejects.
std::vector<ExpectedTopic> LoadExpected() {
  std::ifstream in(std::string(PROJECT_SOURCE_DIR) + "/tests/messages/help_topics.expected");
  std::vector<ExpectedTopic> topics;
  std::vector<std::string> lines;
  bool endsWithCr = true;
  const auto finish = [&] {
    if (topics.empty()) return;
    std::string text;
    // The lines "A", "" and "B" become "A\r\rB\r"; after a '~' the last CR goes and "A\r\rB" is
    // left.
    for (const auto& line : lines) text += line + '\r';
    if (!endsWithCr && !text.empty()) text.pop_back();
    topics.back().text = text;
    // Both are reset here, so a '~' holds for one topic only.
    lines.clear();
    endsWithCr = true;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      finish();
      ExpectedTopic topic;
      const std::string rest = line.substr(2);
      const auto blank = rest.find(' ');
      topic.trigger = rest.substr(0, blank);
      if (blank != std::string::npos) topic.variant = rest.substr(blank + 1);
      topics.push_back(topic);
    } else if (line[0] == '|') {
      lines.push_back(line.size() > 2 ? line.substr(2) : "");
    } else if (line == "~") {
      endsWithCr = false;
    } else {
      ADD_FAILURE() << "unreadable fixture line: " << line;
    }
  }
  // A topic is completed by the next '@', so the last one needs this call.
  finish();
  return topics;
}

// The triggers a fixture entry stands for: both elements of an array entry,
// and the colour note label beside its frame.
std::vector<HelpTrigger> TriggersOf(const ExpectedTopic& topic, std::vector<std::string>& keys) {
  std::string form = "frmKorvel";
  std::string key = topic.trigger;
  if (key.starts_with("frmCalc:")) {
    form = "frmCalc";
    key = key.substr(8);
  }
  // The strings live in the caller's vector, which outlasts the returned triggers; it is emptied
  // here because the caller passes the same one for each topic.
  keys.clear();
  if (key.ends_with("(*)")) {
    const std::string name = key.substr(0, key.size() - 3);
    // "framFuelLoc(*)" loses its last three characters and becomes "framFuelLoc(0)" and
    // "framFuelLoc(1)".
    keys = {name + "(0)", name + "(1)"};
  } else {
    keys = {key};
  }
  if (key == "Frame10") keys.push_back("lblColNote");
  std::vector<HelpTrigger> triggers;
  for (const auto& k : keys) triggers.push_back({form == "frmCalc" ? "frmCalc" : "frmKorvel", k});
  return triggers;
}

std::vector<HelpFiles> FilesOf(const std::string& variant) {
  if (variant == "fs5") return {kFs5};
  if (variant == "fs6") return {kFs6};
  return {std::begin(kAllFiles), std::end(kAllFiles)};
}

// Where the first difference is, so a wrong CR is easy to find.
std::string FirstDifference(const std::string& got, const std::string& want) {
  // If one text is the start of the other, the loop ends at the shorter length: "ab\r" against
  // "ab" reports byte 2 of 2.
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  return "first difference at byte " + std::to_string(i) + " of " + std::to_string(want.size());
}

TEST(HelpTopics, EveryTriggerShowsItsTextWithItsLineBreaks) {
  const auto expected = LoadExpected();
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> keys;
  for (const auto& topic : expected) {
    const auto triggers = TriggersOf(topic, keys);
    for (const auto& trigger : triggers) {
      // An entry without a variant is tried with both kinds of files, so "framFuelLoc(*)" without
      // one would make 2 x 2 = 4 lookups.
      for (HelpFiles files : FilesOf(topic.variant)) {
        const auto text = HelpTopicText(trigger, files);
        ASSERT_TRUE(text.has_value()) << trigger.form << " " << trigger.control << " " << Name(files);
        EXPECT_EQ(*text, topic.text) << trigger.control << " " << Name(files) << ": "
                                     << FirstDifference(*text, topic.text);
      }
    }
  }
}

// The other direction of the test above: it turns table entries back into fixture triggers, so a
// topic added to the table without an expected text is caught.
TEST(HelpTopics, EveryTopicOfTheTableIsAnExpectedOne) {
  std::map<std::string, int> expectedKeys;
  for (const auto& topic : LoadExpected()) ++expectedKeys[topic.trigger];
  for (const HelpTopic& topic : HelpTopics()) {
    if (topic.text == nullptr) continue;
    std::string key = topic.form == HelpForm::kCalc ? "frmCalc:" : "";
    key += topic.control;
    // A "(*)" key stands for the elements 0 and 1. framTab4 is the exception: its entry for any
    // index is looked up under "(2)".
    if (topic.index == kAnyIndex && std::string(topic.control) != "framTab4") key += "(*)";
    if (topic.index >= 0) key += "(" + std::to_string(topic.index) + ")";
    if (topic.index == kAnyIndex && std::string(topic.control) == "framTab4") key += "(2)";
    EXPECT_TRUE(expectedKeys.count(key)) << key << " is in the table but has no expected text";
  }
}

TEST(HelpTopics, VersionVariantsFollowTheFileVersion) {
  const auto fs5 = HelpTopicText({"frmKorvel", "framFileNames"}, kFs5);
  const auto fsfs = HelpTopicText({"frmKorvel", "framFileNames"}, kFs6);
  // The texts are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(fs5 && fsfs);
  EXPECT_TRUE(fs5->starts_with("1.  FS5 requires the Air File Name"));
  EXPECT_TRUE(fsfs->starts_with("1.  FS6 requires the names"));  // FSFS files get the FS6 text
  EXPECT_TRUE(HelpTopicText({"frmKorvel", "framIdent"}, kFs6)->starts_with("Registration Number:"));
  EXPECT_TRUE(HelpTopicText({"frmKorvel", "framIdent"}, kFs5)->starts_with("Experienced non-FSFS designers"));
}

TEST(HelpTopics, IndexVariantsAndTriggersThatShowNothing) {
  const auto templateScalars = HelpTopicText({"frmKorvel", "framTab4(2)"}, kFs6);
  ASSERT_TRUE(templateScalars);
  EXPECT_EQ(HelpTopicText({"frmKorvel", "framTab4(8)"}, kFs6), templateScalars);  // any other index
  // Covers indexes that have no topic, indexed controls named without an index, names without a
  // topic, and cmdHelpC, which belongs to frmCalc and not to this form.
  const char* nothing[] = {"framTab4(5)", "framTab4(6)", "lblTab2(0)",  "lblTab2(51)", "lblTab2", "framTab4",
                           "Frame99",     "cmdHelp6",    "txtWingSpan", "cmdHelpC",    "lblCol(0)"};
  for (const char* key : nothing) {
    for (HelpFiles files : kAllFiles) EXPECT_FALSE(HelpTopicText({"frmKorvel", key}, files)) << key;
  }
  // The form is part of the lookup: a control name of the main form finds nothing under another
  // form.
  EXPECT_FALSE(HelpTopicText({"frmCalc", "cmdHelp0"}, kFs6));
  EXPECT_FALSE(HelpTopicText({"frmOther", "cmdHelp0"}, kFs6));
}

TEST(HelpTopics, ShowHelpUsesTheHelpBoxOrNoBoxAtAll) {
  toolkit::ScriptedDialogs dialogs;
  MessageBoxes boxes(dialogs, "");
  ShowHelp(boxes, {"frmKorvel", "framTab4(5)"}, kFs6);
  EXPECT_TRUE(dialogs.Messages().empty());
  ShowHelp(boxes, {"frmKorvel", "txtZFW"}, kFs6);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].title, "Flightwright Help");
  EXPECT_EQ(dialogs.Messages()[0].flags, 0);
  // MessageText keeps the text last shown, so it must equal what the dialog received.
  EXPECT_EQ(boxes.MessageText, dialogs.Messages()[0].text);
  EXPECT_TRUE(boxes.MessageText.ends_with("Zero Fuel Weight."));  // no CR after this one
}

}  // namespace
}  // namespace tavo32::messages
