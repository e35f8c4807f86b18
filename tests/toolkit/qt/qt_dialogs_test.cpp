// The Qt message box and the filter conversion of the file dialog.
#include "toolkit/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace tavo32::toolkit::qt {
namespace {

QApplication& App() {
  // QApplication keeps references to argc and argv for as long as it lives, so both are static
  // like the application itself.
  static int argc = 1;
  static char name[] = "qt_dialogs_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QApplication(argc, argv);  // kept to the end of the process
  return *app;
}

// Runs `inspect` on the message box once it is up, then presses `button`.
void WhenBoxShows(std::function<void(QMessageBox&)> inspect, QMessageBox::StandardButton button) {
  // A message box blocks its caller in a modal event loop, so the check has to be queued before
  // the box is opened. The zero timer fires once that loop runs, and the click then ends it.
  QTimer::singleShot(0, [inspect, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A failed ASSERT returns from this lambda only, which keeps the null box from being used
    // below.
    ASSERT_NE(box, nullptr);
    inspect(*box);
    box->button(button)->click();
  });
}

// The flags add an icon and a button set: 52 is 48 + 4, the warning icon of 48 with Yes and No in
// place of OK.
TEST(QtMessageBox, FlagsGiveIconsButtonsAndAnswers) {
  App();
  QtDialogs dialogs;
  struct Case {
    int flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    std::int16_t answer;
  };
  const Case cases[] = {
      {0, QMessageBox::NoIcon, QMessageBox::Ok, kAnswerOk},
      {16, QMessageBox::Critical, QMessageBox::Ok, kAnswerOk},
      {48, QMessageBox::Warning, QMessageBox::Ok, kAnswerOk},
      {64, QMessageBox::Information, QMessageBox::Ok, kAnswerOk},
      {52, QMessageBox::Warning, QMessageBox::No, kAnswerNo},
      {52, QMessageBox::Warning, QMessageBox::Yes, kAnswerYes},
  };
  for (const auto& c : cases) {
    // Capturing `c` by reference works because MessageBox below returns only after the queued
    // click, within the same loop pass.
    WhenBoxShows(
        [&c](QMessageBox& box) {
          EXPECT_EQ(box.icon(), c.icon) << c.flags;
          EXPECT_EQ(box.windowTitle(), "Flightwright");
          EXPECT_EQ(box.text(), "first\n\nsecond");
          const bool yesNo = (c.flags & kButtonMask) == kYesNo;
          EXPECT_EQ(box.button(QMessageBox::Yes) != nullptr, yesNo) << c.flags;
          EXPECT_EQ(box.button(QMessageBox::Ok) != nullptr, !yesNo) << c.flags;
        },
        c.press);
    // Each carriage return in the text must reach the box as a line feed.
    EXPECT_EQ(dialogs.MessageBox("first\r\rsecond", "Flightwright", c.flags), c.answer) << c.flags;
  }
}

TEST(QtMessageBox, TextIsNeverTakenAsMarkup) {
  // Qt needs its application object before any widget is created, so this call comes first.
  App();
  QtDialogs dialogs;
  WhenBoxShows(
      [](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), "/planes/<b>C182</b>.AIR\n\nThis file already exists!");
      },
      QMessageBox::No);
  dialogs.MessageBox("/planes/<b>C182</b>.AIR\r\rThis file already exists!", "Flightwright", 52);
}

TEST(QtMessageBox, HelpTextCanBeSelectedAndCopied) {
  App();
  QtDialogs dialogs;
  WhenBoxShows(
      [](QMessageBox& box) {
        EXPECT_TRUE(box.textInteractionFlags() & Qt::TextSelectableByMouse);
        // The trailing carriage return is converted too, not trimmed.
        EXPECT_EQ(box.text(), "1.  Some help.\n\n2.  More help.\n");
      },
      QMessageBox::Ok);
  dialogs.MessageBox("1.  Some help.\r\r2.  More help.\r", "Flightwright Help", 0);
}

TEST(QtFileDialog, FilterPairsBecomeNameFilters) {
  // Descriptions and patterns alternate between the bars, so four parts make two filters.
  EXPECT_EQ(NameFilters("Aircraft|*.air|All files|*.*"), (QStringList{"Aircraft (*.air)", "All files (*.*)"}));
  // A description that already ends in a pattern in parentheses is kept as it stands, without a
  // second pair.
  EXPECT_EQ(NameFilters("Air files (*.air)|*.air;*.AIR"), (QStringList{"Air files (*.air)"}));
}

}  // namespace
}  // namespace tavo32::toolkit::qt
