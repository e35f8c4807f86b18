// The window as a desktop program, on the offscreen platform: it fits a small screen and scrolls,
// Return agrees, the standard keys run their commands and a dropped file opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/editor/gui/test_application.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/commands/editor_app.h"
#include "editor/gui/desktop.h"
#include "editor/gui/qt_messages.h"
#include "editor/gui/recent_files.h"
#include "toolkit/qt/form_view.h"
#include "toolkit/qt/qt_dialogs.h"

namespace tavo32::gui {
namespace {

// Puts a real Qt view over a headless editor with scripted dialogs, drives it with keys, clicks
// and sent events, then checks the form, the model and the recorded file requests. A file request
// is answered from a queue, so the answer has to be queued before the key or click that asks for
// it. The window tests share one fixture, while the recent-files and layout tests build their own
// editor and view. App() runs before the first widget is made, because Qt widgets need a
// QApplication.
QApplication& App() { return testing::TestApplication(); }

// The two samples load with different FileVersion values, 60 here and 49 for the other, so the
// model shows which of them was opened last.
const std::string kSample = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/sparrow-fs6.air";
const std::string kOtherSample = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/kestrel-fs50.air";

class DesktopWindow : public ::testing::Test {
 protected:
  DesktopWindow() : editor(toolkit::Locale::English(), "") {
    App();
    // Made in the body and held by pointer, because a plain member would be constructed before
    // App() has run.
    view = std::make_unique<toolkit::qt::FormView>(editor.MainForm());
    InstallDesktopBehaviour(*view, editor.Window());
    view->Window()->resize(FittingWindowSize({1280, 800}, {1024, 768}));
    editor.MainForm().Show();
    // Window shortcuts only reach the active window.
    QApplication::setActiveWindow(view->Window());
    // Keys sent earlier could miss the shortcuts. EXPECT is used because the ASSERT macros cannot
    // return from a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(view->Window()));
  }

  // Meant for the start screen: the path is queued first, then Return asks for it. Once the tabs
  // show, Return opens nothing, so the queued path would stay behind for the next dialog.
  void Agree() {
    editor.Dialogs().QueueFile(kSample);
    QTest::keyClick(view->Window(), Qt::Key_Return);
  }

  // Sends only the first combination of the sequence, so a shortcut made of several strokes would
  // be cut short.
  void Press(QKeySequence keys) {
    const QKeyCombination combo = keys[0];
    QTest::keyClick(view->Window(), combo.key(), combo.keyboardModifiers());
  }

  // Returns an index into counters, not a number of clicks: the first call gives 0, the second 1,
  // and the test reads *counters[index] later. The handler and the vector share ownership of the
  // count, so it outlives this call.
  int Clicks(const std::string& key) {
    auto counter = std::make_shared<int>(0);
    editor.MainForm().On(key, toolkit::Event::kClick, [counter](int) { ++*counter; });
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }

  commands::HeadlessEditor editor;
  // Declared after editor so that it is destroyed first, as it refers to the editor's main form.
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
  // Each of the six tabs has its own exit button, cmdExit0 to cmdExit5. Events are processed after
  // the switch and after the scroll so that the geometry is settled before it is measured.
  for (int tab = 0; tab < 6; ++tab) {
    editor.MainForm()("SSTab1").SetTab(tab);
    QApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(tab));
    ASSERT_NE(scroll, nullptr) << tab;
    QWidget* exit = view->Widget("cmdExit" + std::to_string(tab));
    scroll->ensureWidgetVisible(exit);
    QApplication::processEvents();
    // The button's rectangle in viewport coordinates. The whole of it must lie inside, so a button
    // that is only partly scrolled into view fails.
    const QRect inViewport(exit->mapTo(scroll->viewport(), QPoint(0, 0)), exit->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport)) << "tab " << tab;
  }
}

TEST_F(DesktopWindow, ReturnAgreesOnlyOnTheStartScreen) {
  Agree();
  EXPECT_EQ(editor.Model().FileVersion, 60);
  EXPECT_EQ(editor.Dialogs().FileRequests().size(), 1u);
  // Nothing is queued for this Return. The request count staying at 1 shows that no dialog was
  // asked.
  QTest::keyClick(view->Window(), Qt::Key_Return);
  EXPECT_EQ(editor.Dialogs().FileRequests().size(), 1u) << "once the tabs show, Return opens nothing";
}

TEST_F(DesktopWindow, StandardKeysRunTheButtonsOfTheTabShown) {
  Agree();
  // Tab 3 is chosen so that the keys have to find cmdHelp3 and cmdSave3 rather than the buttons of
  // the first tab.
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
  // Leaving before any file was tried is an ordinary end, not a failed start.
  EXPECT_FALSE(editor.Window().AgreeFailed());
}

TEST_F(DesktopWindow, ADroppedFileOpensAsIfTheDialogHadReturnedIt) {
  // sendEvent delivers synchronously, so the local mime data outlives both events. A failed ASSERT
  // here leaves only the lambda, and the test goes on to its own checks.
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

  // A second editor is needed because the cancel has already unloaded the first one's form. It has
  // no view: clicking the form's control is enough to run the command.
  commands::HeadlessEditor other(toolkit::Locale::English(), "");
  // An existing file that is not an aircraft file, so the open itself fails. The form unloads just
  // as after a cancel, and only AgreeFailed() tells the two apart.
  other.Dialogs().QueueFile(std::string(PROJECT_SOURCE_DIR) + "/README.md");
  other.MainForm()("cmdAgree").Click();
  EXPECT_FALSE(other.MainForm().Loaded());
  EXPECT_TRUE(other.Window().AgreeFailed());
}

// frmCalc as the window shows it: transient for the main window and over it, F1 is its Help,
// Esc its Back, and a box raised while it is up belongs to it, not to the main window.
TEST_F(DesktopWindow, CalculatedValuesWindowKeysPlacementAndItsBoxes) {
  Agree();
  toolkit::Form& calc = editor.CalcForm();
  toolkit::qt::FormView calcView(calc);
  calcView.SetOwner(view->Window());
  InstallFormKeys(calcView, calc);
  // Its parent is the main window, yet the box below must come up as a child of frmCalc, the
  // window that is up at that moment.
  toolkit::qt::QtDialogs qtDialogs(view->Window());
  bool inside = false;
  QWidget* boxParent = nullptr;
  std::size_t helpBoxes = 0;
  // Queued before the click on cmdSecondary, because that click runs frmCalc's modal loop and
  // returns only when the window closes. The checks run inside that loop, and Esc at their end
  // lets the click return.
  QTimer::singleShot(0, [&] {
    inside = true;
    QWidget* window = calcView.Window();
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), view->Window()->windowHandle());
    EXPECT_TRUE(view->Window()->frameGeometry().contains(window->frameGeometry().center()));
    // A Qt box raised now: its parent is frmCalc.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      boxParent = box->parentWidget();
      box->done(QMessageBox::Ok);
    });
    // Blocks in the box's own loop until the timer queued just above has noted the parent and
    // closed it.
    qtDialogs.MessageBox("Valid range for this field is 0 to 1", "Tavo: Data Error", toolkit::kIconStop);
    // The box had taken the activation, and the F1 and Esc shortcuts need frmCalc to be the active
    // window again.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_F1);
    // Counted before Esc, so the message cannot come from closing the window. Help reports to the
    // editor's scripted dialogs, not to qtDialogs.
    helpBoxes = editor.Dialogs().Messages().size();
    QTest::keyClick(window, Qt::Key_Escape);  // Back: the modal loop ends
  });
  editor.MainForm()("cmdSecondary").Click();
  // Shows that the lambda ran at all; without it the checks inside could be skipped unnoticed.
  ASSERT_TRUE(inside);
  EXPECT_EQ(boxParent, calcView.Window());
  ASSERT_GE(helpBoxes, 1u);
  EXPECT_EQ(editor.Dialogs().Messages().back().title, "Flightwright Help");
  EXPECT_FALSE(calc.Loaded()) << "Esc went Back";
  EXPECT_TRUE(editor.MainForm().Loaded());
}

TEST(QtMessages, OnlyWhatTheUserCanActOnReachesStandardError) {
  struct Case {
    QtMsgType type;
    const char* category;
    const char* text;
    bool shown;
  };
  // Debug and info messages are dropped. A warning is dropped by its category or by its text, and
  // otherwise shown, as the font row is. The critical row is shown although its category also
  // begins with qt.qpa.
  const Case cases[] = {
      {QtDebugMsg, "default", "anything", false},
      {QtInfoMsg, "default", "anything", false},
      {QtWarningMsg, "qt.qpa.plugin", "Could not find the Qt platform plugin", false},
      {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", false},
      {QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
      {QtWarningMsg, "default", "QFont::setPointSize: Point size <= 0 (0), must be greater than 0", true},
      {QtCriticalMsg, "qt.qpa.xcb", "could not connect to display", true},
  };
  for (const Case& c : cases) EXPECT_EQ(QtMessageShown(c.type, c.category, c.text), c.shown) << c.text;
}

// The recent files through the real widgets: the start screen's list, then an Open button's menu.
TEST(DesktopRecentFiles, TheLastFilesOpenInTwoClicks) {
  App();
  // One file per process: other runs of this test may share the temporary folder.
  const std::filesystem::path config =
      std::filesystem::path(::testing::TempDir()) / ("recent-test-" + std::to_string(::getpid()) + ".conf");
  // A file left by an earlier process with the same id would add entries to the list checked
  // below.
  std::filesystem::remove(config);
  {
    // This editor is gone before the next one is made, so the second can know the files only from
    // the config file.
    commands::HeadlessEditor first(toolkit::Locale::English(), "");
    first.Files().RememberRecentFilesIn(config.string());
    first.Dialogs().QueueFile(kOtherSample);
    first.MainForm()("cmdAgree").Click();
    first.Dialogs().QueueFile(kSample);
    first.MainForm()("cmdOpen0").Click();
    // Newest first: kestrel was opened before sparrow, so sparrow leads.
    ASSERT_EQ(first.Files().RecentFiles(), (std::vector<std::string>{kSample, kOtherSample}));
  }
  commands::HeadlessEditor editor(toolkit::Locale::English(), "");
  editor.Files().RememberRecentFilesIn(config.string());
  toolkit::qt::FormView view(editor.MainForm());
  InstallRecentFiles(view, editor.Session());
  editor.MainForm().Show();
  QApplication::processEvents();

  auto* list = view.Window()->findChild<QListWidget*>("lstRecent");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  // For review: the start screen with its list.
  view.Window()->resize(1280, 800);
  QApplication::processEvents();
  const QString snaps = QString(PROJECT_BINARY_DIR) + "/snaps/tavo32-desktop";
  QDir().mkpath(snaps);
  view.Window()->grab().save(snaps + "/start-recent-files.png", "PNG");
  ASSERT_EQ(list->count(), 2);
  EXPECT_TRUE(list->item(1)->text().startsWith("kestrel-fs50.air  ("));
  // Row 1 is kestrel, the older file. Opening it moves it to the front, which is why the menu
  // below lists it as number 1.
  emit list->itemActivated(list->item(1));  // a double-click
  EXPECT_EQ(editor.Model().FileVersion, 49);
  EXPECT_TRUE(editor.Dialogs().FileRequests().empty()) << "no dialog was asked";
  QApplication::processEvents();
  EXPECT_FALSE(list->isVisible()) << "the list goes with the start screen";

  editor.MainForm()("SSTab1").SetTab(2);
  QApplication::processEvents();
  auto* open = qobject_cast<QPushButton*>(view.Widget("cmdOpen2"));
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->menu(), nullptr);
  QStringList entries;
  // Queued before the click, since the popup menu runs its own event loop and the click returns
  // only once the menu has closed.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) entries << action->text();
    for (QAction* action : menu->actions()) {
      if (action->text().contains("sparrow-fs6.air")) {
        // The menu is closed before the action is triggered, so the open does not run under a
        // popup.
        menu->close();
        action->trigger();
        return;
      }
    }
    menu->close();
  });
  QTest::mouseClick(open, Qt::LeftButton);
  // At least four: the Open command at 0, the entry at 1 that is not checked here, and the two
  // recent files from 2 on.
  ASSERT_GE(entries.size(), 4) << entries.join("|").toStdString();
  EXPECT_EQ(entries[0], "&Open .AIR...");
  EXPECT_TRUE(entries[2].startsWith("&1 kestrel-fs50.air")) << "newest first";
  EXPECT_EQ(editor.Model().FileVersion, 60);
  EXPECT_EQ(editor.Files().State().CurrentFilePath, kSample);
  std::filesystem::remove(config);
}

// Every single-line box of every tab of every sample, at both window sizes: a read-only box
// is as wide as its text; an editable one narrower than its text shows the text's start.
TEST(DesktopLayout, NoBoxHidesTheStartOfItsText) {
  App();
  const std::filesystem::path samples = std::filesystem::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
  for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
      if (entry.path().extension() != ".air") continue;
      SCOPED_TRACE(entry.path().filename().string() + " at " + std::to_string(size.width()));
      // A fresh editor for each sample and size, so that each open starts from the start screen
      // and its cmdAgree button.
      commands::HeadlessEditor editor(toolkit::Locale::English(), "");
      toolkit::qt::FormView view(editor.MainForm());
      view.Window()->resize(size);
      editor.MainForm().Show();
      editor.Dialogs().QueueFile(entry.path().string());
      editor.MainForm()("cmdAgree").Click();
      ASSERT_TRUE(editor.Files().State().FileLoaded);
      for (int tab = 0; tab < 6; ++tab) {
        editor.MainForm()("SSTab1").SetTab(tab);
        QApplication::processEvents();
        for (auto* edit : view.Window()->findChildren<QLineEdit*>()) {
          // findChildren also returns the boxes of the other tabs. They are hidden now and get
          // their turn when their own tab is shown.
          if (!edit->isVisible() || edit->text().isEmpty()) continue;
          const int needed = toolkit::qt::TextBoxWidthFor(*edit, edit->text());
          if (edit->isReadOnly()) {
            EXPECT_GE(edit->width(), needed) << edit->objectName().toStdString() << " \"" << edit->text().toStdString() << "\"";
          } else if (edit->width() < needed) {
            // With the cursor at 0 the line edit shows its text from the first character, so only
            // the end is cut off.
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->objectName().toStdString();
          }
        }
      }
    }
  }
}

// The window's icon holds every size the desktop entry's icon is installed in.
TEST(ApplicationIcon, HasEverySizeOfTheInstalledIcon) {
  App();
  const QIcon icon = ApplicationIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
  // Together with the loop this means exactly these eight sizes: a ninth would fail here, a
  // missing one above.
  EXPECT_EQ(sizes.size(), 8);
}

}  // namespace
}  // namespace tavo32::gui
