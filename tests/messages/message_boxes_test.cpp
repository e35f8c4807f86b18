/*
 * Checks the message boxes by letting ScriptedDialogs stand in for the screen: a box call leaves
 * title, flags and text there and gets an answer back, which MessageBoxes keeps along with the
 * text. The tests compare those records with fixed titles, flags and wording, including the
 * support instruction of the error box and the overwrite question. A fixture then redirects the
 * settings folder and the environment to show where the support address comes from.
 */
#include "messages/message_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <string>

namespace tavo32::messages {
namespace {

using toolkit::ScriptedDialogs;

struct KindCase {
  const char* kind;
  std::function<std::int16_t(MessageBoxes&, const std::string&)> show;
  const char* title;
  int flags;
};

TEST(MessageBoxKinds, TitlesIconsAndButtons) {
  const KindCase cases[] = {
      {"help", &MessageBoxes::ShowHelpBox, "Flightwright Help", 0},
      {"status", &MessageBoxes::ShowStatusBox, "Flightwright Status", 64},
      {"warning", &MessageBoxes::ShowWarningBox, "Tavo: Flightwright Warning", 48},
      {"data error", &MessageBoxes::ShowDataErrorBox, "Tavo: Data Error", 16},
      {"error", &MessageBoxes::ShowErrorBox, "Flightwright Error", 16},
  };
  for (const auto& c : cases) {
    ScriptedDialogs dialogs;
    MessageBoxes boxes(dialogs, "help@example.org");
    EXPECT_EQ(c.show(boxes, "1.  First\r\r2.  Second\r\r"), toolkit::kAnswerOk) << c.kind;
    ASSERT_EQ(dialogs.Messages().size(), 1u) << c.kind;
    EXPECT_EQ(dialogs.Messages()[0].title, c.title) << c.kind;
    EXPECT_EQ(dialogs.Messages()[0].flags, c.flags) << c.kind;
    EXPECT_EQ(boxes.MessageAnswer, toolkit::kAnswerOk) << c.kind;
    // Compared with the recorded text and not with the input, since the error box appends the
    // support instruction to what it is given.
    EXPECT_EQ(boxes.MessageText, dialogs.Messages()[0].text) << c.kind;
  }
}

TEST(MessageBoxKinds, TextsReachTheBoxUnchanged) {
  ScriptedDialogs dialogs;
  MessageBoxes boxes(dialogs, "");
  boxes.ShowStatusBox("one line");
  boxes.ShowWarningBox("ends with an empty line\r\r");
  EXPECT_EQ(dialogs.Messages()[0].text, "one line");
  EXPECT_EQ(dialogs.Messages()[1].text, "ends with an empty line\r\r");
}

TEST(ErrorBox, AppendsTheSupportInstruction) {
  ScriptedDialogs dialogs;
  MessageBoxes boxes(dialogs, "support@example.org");
  boxes.ShowErrorBox("Error 997");
  const std::string expected =
      "Error 997\r\rYou may eMail this Error Number AND a copy of the .AIR file to:\r\r"
      "         support@example.org\r\rfor a resolution of the problem.\r";
  EXPECT_EQ(dialogs.Messages().at(0).text, expected);
  EXPECT_EQ(boxes.MessageText, expected);
}

TEST(ErrorBox, WithoutAnAddressLeavesTheInstructionOut) {
  ScriptedDialogs dialogs;
  MessageBoxes boxes(dialogs, "");
  boxes.ShowErrorBox("Error 997");
  EXPECT_EQ(dialogs.Messages().at(0).text, "Error 997");
  EXPECT_EQ(dialogs.Messages().at(0).title, "Flightwright Error");
}

TEST(OverwriteConfirmation, TextFlagsAndAnswers) {
  ScriptedDialogs dialogs;
  MessageBoxes boxes(dialogs, "");
  dialogs.QueueAnswer(toolkit::kAnswerYes);
  dialogs.QueueAnswer(toolkit::kAnswerNo);
  EXPECT_TRUE(boxes.ConfirmOverwrite("/fs/AIRCRAFT/C182.AIR"));
  // The plain numbers pin the values of the constants queued above: 6 for Yes, and 7 below for No.
  EXPECT_EQ(boxes.MessageAnswer, 6);
  EXPECT_FALSE(boxes.ConfirmOverwrite("/fs/AIRCRAFT/C182.AIR"));
  EXPECT_EQ(boxes.MessageAnswer, 7);
  EXPECT_FALSE(boxes.ConfirmOverwrite("/x"));  // no answer queued: No, nothing is overwritten
  const auto& shown = dialogs.Messages().at(0);
  EXPECT_EQ(shown.text,
            "/fs/AIRCRAFT/C182.AIR\r\rThis file already exists!\r\rAre you REALLY sure you want to overwrite it ?");
  EXPECT_EQ(shown.title, "Flightwright");
  EXPECT_EQ(shown.flags, 52);
}

class SupportAddressSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("tavo32-support-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "tavo32");
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    // The environment variable wins over the file, so a value set in the developer's shell would
    // upset the tests that expect the file's address or none.
    unsetenv("TAVO32_SUPPORT_ADDRESS");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("TAVO32_SUPPORT_ADDRESS");
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // address is read.
  void WriteSettings(const std::string& text) { std::ofstream(dir / "tavo32" / "tavo32.conf") << text; }
  std::filesystem::path dir;
};

TEST_F(SupportAddressSetting, EmptyByDefault) { EXPECT_EQ(SupportAddressFromSettings(), ""); }

TEST_F(SupportAddressSetting, FromTheSettingsFile) {
  // The comment line and the unrelated key are passed over, and the blanks around the equals sign
  // and at the line end do not become part of the address.
  WriteSettings("# Tavo32\nOther=1\nSupportAddress = planes@example.org \n");
  EXPECT_EQ(SupportAddressFromSettings(), "planes@example.org");
}

TEST_F(SupportAddressSetting, EnvironmentWins) {
  WriteSettings("SupportAddress=file@example.org\n");
  setenv("TAVO32_SUPPORT_ADDRESS", "env@example.org", 1);
  EXPECT_EQ(SupportAddressFromSettings(), "env@example.org");
}

}  // namespace
}  // namespace tavo32::messages
