// The window's help triggers reach their topics: the six Help buttons, every
// frame's double-click (a frame without a topic shows nothing) and the colour
// note label, with the version of the file that is open.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"
#include "editor/tabs/tab_rules.h"
#include "messages/help_topics.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// Compares the message boxes that clicks and double-clicks leave in EditorFixture with the text
// HelpTopicText gives for the same key and file version. TakeBoxes hands over the boxes recorded
// so far and empties the record, so it is called after opening a file and again after the triggers
// under test. The parameterised test sweeps the main window once per sample. Its expected text
// comes from the topic lookup itself, so literal wording is checked only in the last test, while
// the tests between cover the choice of texts by version and the controls that topics name.
const fs::path kSamples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";

class HelpTriggersTest : public ::testing::TestWithParam<const char*> {
 protected:
  // GoogleTest builds a new fixture object for each sample, so no open file or recorded box
  // carries over between runs.
  EditorFixture editor;
};

TEST_P(HelpTriggersTest, ButtonsFramesAndTheColourNote) {
  ASSERT_TRUE(editor.Open(kSamples / GetParam()));
  const int version = editor.Model().FileVersion;
  editor.TakeBoxes();
  // The topic key is passed apart from the control because the two can differ: lblColNote shows
  // the topic of Frame10.
  const auto expectTopic = [&](toolkit::Control& control, const std::string& topicKey, bool dblclick) {
    if (dblclick) {
      control.DblClick();
    } else {
      control.Click();
    }
    const auto boxes = editor.TakeBoxes();
    const auto topic = messages::HelpTopicText({"frmKorvel", topicKey}, tabs::HelpFilesOf(version));
    // Without a topic the trigger must stay silent. A button cannot slip through here, since its
    // topic is asserted before the call.
    if (!topic) {
      EXPECT_TRUE(boxes.empty()) << control.Key();
      return;
    }
    // A fatal assertion in a lambda leaves only the lambda: it protects boxes[0], and the sweep
    // goes on with the next control.
    ASSERT_EQ(boxes.size(), 1u) << control.Key();
    EXPECT_EQ(boxes[0], std::make_pair(std::string("Flightwright Help"), *topic)) << control.Key();
  };
  for (int tab = 0; tab < 6; ++tab) {
    const std::string key = "cmdHelp" + std::to_string(tab);
    ASSERT_TRUE(messages::HelpTopicText({"frmKorvel", key}, tabs::HelpFilesOf(version))) << key;
    expectTopic(editor.At(key), key, false);
  }
  int framesWithTopics = 0;
  for (const auto& control : editor.Form().Controls()) {
    if (control->Kind() != toolkit::ControlKind::kFrame) continue;
    if (messages::HelpTopicText({"frmKorvel", control->Key()}, tabs::HelpFilesOf(version))) ++framesWithTopics;
    expectTopic(*control, control->Key(), true);
  }
  // Keeps the sweep from passing emptily: if the lookup found no frame topics, every silent frame
  // would have been accepted.
  EXPECT_GT(framesWithTopics, 40);
  expectTopic(editor.At("lblColNote"), "Frame10", false);
  editor.At("framTab4(5)").DblClick();
  editor.At("framTab4(6)").DblClick();
  EXPECT_TRUE(editor.TakeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, HelpTriggersTest,
                         ::testing::Values("kestrel-fs50.air", "tern-fs50a.air", "sparrow-fs51.air", "sparrow-fsfs.air",
                                           "sparrow-fs6.air"));

// The FS5 versions, and no file at all, get the FS5 texts; FSFS files share FS6's.
TEST(HelpTriggers, VersionsChooseTheirTexts) {
  for (int version : {0, 49, 50, 51}) EXPECT_EQ(tabs::HelpFilesOf(version), messages::HelpFiles::kFs5) << version;
  for (int version : {59, 60}) EXPECT_EQ(tabs::HelpFilesOf(version), messages::HelpFiles::kFsfsAndFs6) << version;
}

// A topic whose control is missing from the window could never be shown.
TEST(HelpTriggers, EveryTopicNamesAControlOfTheMainWindow) {
  EditorFixture editor;
  for (const messages::HelpTopic& topic : messages::HelpTopics()) {
    if (topic.form != messages::HelpForm::kMainWindow) continue;
    // A topic for any index has no element of its own to look up, so element 0 stands in; a topic
    // with its own index is looked up under exactly that one.
    const int index = topic.index == messages::kAnyIndex ? 0 : topic.index;
    EXPECT_NE(editor.Form().Find(topic.control, index), nullptr) << topic.control << "(" << topic.index << ")";
  }
}

// The boxes and labels whose handlers belong to the field rules, and frmCalc's Help.
TEST(HelpTriggers, BoxesLabelsAndTheCalculatedValuesWindow) {
  EditorFixture editor;
  ASSERT_TRUE(editor.Open(kSamples / "sparrow-fs6.air"));
  editor.TakeBoxes();
  // The lookup result is dereferenced unchecked, so every key passed in must have an FS6 topic.
  const auto topic = [](const char* form, const std::string& key) {
    return std::make_pair(std::string("Flightwright Help"), *messages::HelpTopicText({form, key}, messages::HelpFiles::kFsfsAndFs6));
  };
  for (const char* key : {"txtZFW", "txtN1TempScalar", "txtN1SpecFC", "txtN2fuel", "txtN2warmup", "txtCGImpact(0)",
                          "txtCGImpact(1)"}) {
    editor.At(key).DblClick();
    EXPECT_EQ(editor.TakeBoxes(), (std::vector<std::pair<std::string, std::string>>{topic("frmKorvel", key)})) << key;
  }
  editor.At("lblTab2(52)").Click();
  EXPECT_EQ(editor.TakeBoxes(), (std::vector<std::pair<std::string, std::string>>{topic("frmKorvel", "lblTab2(52)")}));
  // Another label of the same array shows nothing, so the topic belongs to the index and not to
  // the whole array.
  editor.At("lblTab2(45)").Click();
  EXPECT_TRUE(editor.TakeBoxes().empty());

  // The calculated values window is opened through its button first, and its topics are filed
  // under frmCalc instead of frmKorvel.
  editor.At("cmdSecondary").Click();
  editor.editor.App().CalcForm().At("cmdHelpC").Click();
  EXPECT_EQ(editor.TakeBoxes(), (std::vector<std::pair<std::string, std::string>>{topic("frmCalc", "cmdHelpC")}));
}

TEST(HelpTriggers, FileNamesTopicOfAnFsfsFileIsTheFs6One) {
  EditorFixture editor;
  ASSERT_TRUE(editor.Open(kSamples / "sparrow-fsfs.air"));
  editor.TakeBoxes();
  editor.At("framFileNames").DblClick();
  editor.At("framIdent").DblClick();
  // One take after two double-clicks: the boxes come back in the order of the clicks, file names
  // first.
  const auto boxes = editor.TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].second.starts_with("1.  FS6 requires the names")) << boxes[0].second;
  EXPECT_TRUE(boxes[1].second.starts_with("Registration Number:")) << boxes[1].second;
}

}  // namespace
}  // namespace tavo32::testing
