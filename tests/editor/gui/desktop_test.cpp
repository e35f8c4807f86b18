// The window as a desktop program, on the offscreen platform: it fits a small screen and scrolls,
// Return agrees, the standard keys run their commands and a dropped file opens.
#include <gtest/gtest.h>

#include "tests/editor/gui/test_application.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>

#include "editor/commands/editor_app.h"
#include "editor/gui/desktop.h"
#include "toolkit/qt/form_view.h"

namespace tavo32::gui {
namespace {

QApplication& App() { return testing::TestApplication(); }

const std::string kSample = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/sparrow-fs6.air";
const std::string kOtherSample = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/kestrel-fs50.air";

class DesktopWindow : public ::testing::Test {
 protected:
  DesktopWindow() : editor(toolkit::Locale::English(), "") {
    App();
    view = std::make_unique<toolkit::qt::FormView>(editor.MainForm());
    InstallDesktopBehaviour(*view, editor.Window());
    view->Window()->resize(FittingWindowSize({1280, 800}, {1024, 768}));
    editor.MainForm().Show();
    // Window shortcuts only reach the active window.
    QApplication::setActiveWindow(view->Window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(view->Window()));
  }

  void Agree() {
    editor.Dialogs().QueueFile(kSample);
    QTest::keyClick(view->Window(), Qt::Key_Return);
  }

  void Press(QKeySequence keys) {
    const QKeyCombination combo = keys[0];
    QTest::keyClick(view->Window(), combo.key(), combo.keyboardModifiers());
  }

  int Clicks(const std::string& key) {
    auto counter = std::make_shared<int>(0);
    editor.MainForm().On(key, toolkit::Event::kClick, [counter](int) { ++*counter; });
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }

  commands::HeadlessEditor editor;
  std::unique_ptr<toolkit::qt::FormView> view;
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(DesktopWindow, OpensWithinASmallScreenAndEveryTabScrollsToItsExit) {
  EXPECT_LE(view->Window()->width(), 1024);
  EXPECT_LE(view->Window()->height(), 768);
  EXPECT_EQ(FittingWindowSize({1280, 800}, {2560, 1440}), QSize(1280, 800)) << "a large screen keeps the size";

  Agree();
  ASSERT_TRUE(editor.MainForm()("SSTab1").Visible());
  auto* tabs = qobject_cast<QTabWidget*>(view->Widget("SSTab1"));
  for (int tab = 0; tab < 6; ++tab) {
    editor.MainForm()("SSTab1").SetTab(tab);
    QApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(tab));
    ASSERT_NE(scroll, nullptr) << tab;
    QWidget* exit = view->Widget("cmdExit" + std::to_string(tab));
    scroll->ensureWidgetVisible(exit);
    QApplication::processEvents();
    const QRect inViewport(exit->mapTo(scroll->viewport(), QPoint(0, 0)), exit->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport)) << "tab " << tab;
  }
}

TEST_F(DesktopWindow, ReturnAgreesOnlyOnTheStartScreen) {
  Agree();
  EXPECT_EQ(editor.Model().FileVersion, 60);
  EXPECT_EQ(editor.Dialogs().FileRequests().size(), 1u);
  QTest::keyClick(view->Window(), Qt::Key_Return);
  EXPECT_EQ(editor.Dialogs().FileRequests().size(), 1u) << "once the tabs show, Return opens nothing";
}

TEST_F(DesktopWindow, StandardKeysRunTheButtonsOfTheTabShown) {
  Agree();
  editor.MainForm()("SSTab1").SetTab(3);
  const int help = Clicks("cmdHelp3");
  const int save = Clicks("cmdSave3");
  Press(QKeySequence(Qt::Key_F1));
  Press(QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(*counters[help], 1);
  EXPECT_EQ(*counters[save], 1);

  editor.Dialogs().QueueFile(kOtherSample);
  Press(QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(editor.Model().FileVersion, 49) << "Ctrl+O ran the Open command";

  Press(QKeySequence(Qt::CTRL | Qt::Key_W));
  EXPECT_FALSE(editor.MainForm().Loaded()) << "Ctrl+W ends as EXIT does";
}

TEST_F(DesktopWindow, CtrlQOnTheStartScreenEnds) {
  Press(QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_FALSE(editor.MainForm().Loaded());
  EXPECT_FALSE(editor.Window().AgreeFailed());
}

TEST_F(DesktopWindow, ADroppedFileOpensAsIfTheDialogHadReturnedIt) {
  auto drop = [&](const std::string& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // As a real drag does: enter, then drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->Window(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->Window(), &event);
  };
  drop(kSample);  // on the start screen: agrees with that file
  EXPECT_TRUE(editor.MainForm()("SSTab1").Visible());
  EXPECT_EQ(editor.Model().FileVersion, 60);
  drop(kOtherSample);
  EXPECT_EQ(editor.Model().FileVersion, 49);
  EXPECT_TRUE(editor.Dialogs().FileRequests().empty()) << "no dialog was asked";
  EXPECT_EQ(editor.Files().State().CurrentFilePath, kOtherSample);
}

TEST_F(DesktopWindow, AFailedFirstOpenCountsAsAFailureACancelDoesNot) {
  editor.Dialogs().QueueCancel();
  QTest::keyClick(view->Window(), Qt::Key_Return);
  EXPECT_FALSE(editor.MainForm().Loaded());
  EXPECT_FALSE(editor.Window().AgreeFailed());

  commands::HeadlessEditor other(toolkit::Locale::English(), "");
  other.Dialogs().QueueFile(std::string(PROJECT_SOURCE_DIR) + "/README.md");
  other.MainForm()("cmdAgree").Click();
  EXPECT_FALSE(other.MainForm().Loaded());
  EXPECT_TRUE(other.Window().AgreeFailed());
}

// The window's icon holds every size the desktop entry's icon is installed in.
TEST(ApplicationIcon, HasEverySizeOfTheInstalledIcon) {
  App();
  const QIcon icon = ApplicationIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
  EXPECT_EQ(sizes.size(), 8);
}

}  // namespace
}  // namespace tavo32::gui
