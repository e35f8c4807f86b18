/*
 * Exercises the dialogs that answer from a script instead of a user, and the helpers for filters
 * and file names. Answers and files are queued first and used up in order by later calls. When a
 * queue is empty, the flags decide a message box's answer and a file dialog counts as cancelled.
 * Calls are recorded either way, so a test can inspect them afterwards.
 */
#include "toolkit/dialogs.h"

#include <gtest/gtest.h>

namespace tavo32::toolkit {
namespace {

TEST(ScriptedDialogs, AnswersFromTheQueueThenTheHarmlessDefault) {
  ScriptedDialogs dialogs;
  dialogs.QueueAnswer(kAnswerYes);
  EXPECT_EQ(dialogs.MessageBox("a", "t", kYesNo + kIconExclamation), kAnswerYes);
  // The queue is empty from here on: a question gets No, a box with nothing but an icon gets OK.
  EXPECT_EQ(dialogs.MessageBox("b", "t", 52), kAnswerNo);
  EXPECT_EQ(dialogs.MessageBox("c", "t", kIconStop), kAnswerOk);
  ASSERT_EQ(dialogs.Messages().size(), 3u);
  EXPECT_EQ(dialogs.Messages()[1].text, "b");
  EXPECT_EQ(dialogs.Messages()[1].flags, 52);
  EXPECT_EQ(dialogs.Messages()[1].answer, kAnswerNo);
}

TEST(ScriptedDialogs, FileDialogGivesPathAndTitleOrCancel) {
  ScriptedDialogs dialogs;
  dialogs.QueueFile("/planes/cessna");
  dialogs.QueueCancel();
  FileDialogRequest request;
  request.defaultExt = "air";
  request.filterIndex = 2;
  const auto first = dialogs.FileDialog(request);
  ASSERT_TRUE(first);
  // The default extension is added before the title is cut from the path, so both carry it.
  EXPECT_EQ(first->fileName, "/planes/cessna.air");
  EXPECT_EQ(first->fileTitle, "cessna.air");
  EXPECT_EQ(first->filterIndex, 2);
  EXPECT_FALSE(dialogs.FileDialog(request));
  EXPECT_FALSE(dialogs.FileDialog(request));  // empty queue cancels
  // The request that found an empty queue is recorded too.
  EXPECT_EQ(dialogs.FileRequests().size(), 3u);
}

// The answer for a question that may come: only a Yes/No box takes it, before the queue, once.
TEST(ScriptedDialogs, TheNextQuestionsAnswerIsTakenOnlyByAQuestion) {
  ScriptedDialogs dialogs;
  dialogs.QueueAnswer(kAnswerNo);
  dialogs.AnswerNextQuestion(kAnswerYes);
  EXPECT_EQ(dialogs.MessageBox("refused", "Warning", kOkOnly), kAnswerNo) << "an OK box takes the queue";
  dialogs.AnswerNextQuestion(kAnswerYes);
  EXPECT_EQ(dialogs.MessageBox("overwrite?", "Confirm", kYesNo + kIconExclamation), kAnswerYes);
  // The answer was set twice above, yet just one question gets Yes; repeated calls do not pile up.
  EXPECT_EQ(dialogs.MessageBox("again?", "Confirm", kYesNo), kAnswerNo) << "taken once";
  dialogs.AnswerNextQuestion(kAnswerYes);
  dialogs.ClearRecords();
  EXPECT_EQ(dialogs.MessageBox("later?", "Confirm", kYesNo), kAnswerNo) << "gone with the records";
}

TEST(DialogHelpers, FilterPairsTitlesAndExtensions) {
  const auto pairs = SplitFilter("Aircraft (*.air)|*.air|All files|*.*|dangling");
  // Five pieces make two pairs; the last has no pattern and is dropped.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"Aircraft (*.air)", "*.air"}));
  EXPECT_EQ(pairs[1].second, "*.*");
  EXPECT_TRUE(SplitFilter("").empty());
  EXPECT_EQ(FileTitleOf("/fs/AIRCRAFT/A.AIR"), "A.AIR");
  EXPECT_EQ(FileTitleOf("/tmp/a\\b.air"), "a\\b.air");  // a backslash is part of a host name
  // The dot in the folder name is not taken for an extension, and the dot of ".air" is not
  // doubled.
  EXPECT_EQ(WithDefaultExtension("/x.y/plane", ".air"), "/x.y/plane.air");
  EXPECT_EQ(WithDefaultExtension("/x/plane.AIR", "air"), "/x/plane.AIR");
  // A folder keeps its name: no hidden ".air" file inside it.
  EXPECT_EQ(WithDefaultExtension("/x/planes/", "air"), "/x/planes/");
}

}  // namespace
}  // namespace tavo32::toolkit
