// Editing in the real Qt window, key by key and click by click: grouped numbers while a box has
// the focus, the invalid state of a text that is no number, the kept value coming back when the
// box is left, the read-only window after a cancelled Open, and the undo keys. Each case checks
// the model, and a save writes what the window showed last.
#include <gtest/gtest.h>

#include "tests/editor/gui/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "aircraft/numeric.h"
#include "aircraft/open_save.h"
#include "editor/commands/editor_app.h"
#include "editor/gui/desktop.h"
#include "tests/editor/temp_files.h"
#include "editor/window/main_window.h"
#include "messages/message_boxes.h"
#include "toolkit/qt/form_view.h"
#include "toolkit/qt/qt_dialogs.h"

namespace tavo32 {
namespace {

namespace fs = std::filesystem;

const std::string kSample = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/sparrow-fs6.air";
constexpr int kAirframeTab = 2;
constexpr int kGeneralTab = 1;

struct LocaleCase {
  const char* name;
  toolkit::Locale (*locale)();
  const char* mgtow;      // 2450 lbs as the box shows it
  const char* edited;     // 24500 lbs after leaving the box
  const char* density;    // the fuel density 6.0 as shown
  const char* density66;  // 6.6 as shown
};

const LocaleCase kLocales[] = {
    {"English", &toolkit::Locale::English, "2,450", "24,500", "6.0", "6.6"},
    {"German", &toolkit::Locale::German, "2.450", "24.500", "6,0", "6,6"},
};

class EditingWindow {
 public:
  explicit EditingWindow(toolkit::Locale locale = toolkit::Locale::English())
      : app((testing::TestApplication(), true)),
        editor(std::move(locale), ""),
        view(std::make_unique<toolkit::qt::FormView>(editor.MainForm())),
        calcView(std::make_unique<toolkit::qt::FormView>(editor.CalcForm())) {
    gui::InstallUndoKeys(*view, editor.MainForm(), editor.Session());
    gui::InstallUndoKeys(*calcView, editor.CalcForm(), editor.Session());
    view->Window()->resize(1280, 800);
    editor.MainForm().Show();
    QApplication::setActiveWindow(view->Window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(view->Window()));
  }

  void Open(const std::string& path) {
    editor.Dialogs().QueueFile(path);
    toolkit::Control& agree = editor.MainForm()("cmdAgree");
    agree.Visible() ? agree.Click() : editor.MainForm()("cmdOpen0").Click();
  }
  void ShowTab(int tab) {
    editor.MainForm()("SSTab1").SetTab(tab);
    QApplication::processEvents();
  }
  // The sample opened, on the tab given.
  void OpenOn(int tab) {
    Open(kSample);
    ShowTab(tab);
  }
  QLineEdit* Box(const std::string& key, toolkit::qt::FormView* on = nullptr) {
    auto* edit = qobject_cast<QLineEdit*>((on ? on : view.get())->Widget(key));
    EXPECT_NE(edit, nullptr) << key;
    return edit;
  }
  // A click behind the last character: the focus comes in and the cursor stands at the end.
  static void ClickAtEnd(QLineEdit* edit) {
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
  }
  // The Tab key: the focus goes on to the next control.
  static void Leave(QLineEdit* edit) {
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
  }
  std::string Text(const std::string& key) { return editor.MainForm().At(key).Text(); }
  // Save through the tab's button (a click: the focus leaves the box first); the model the
  // saved file holds.
  AircraftModel SaveAndRead(int tab) {
    const fs::path path = testing::TempFolder("qt-editing") / "saved.air";
    editor.Dialogs().QueueFile(path.string());
    editor.Dialogs().AnswerNextQuestion(toolkit::kAnswerYes);
    QTest::mouseClick(view->Widget("cmdSave" + std::to_string(tab)), Qt::LeftButton);
    AircraftModel saved;
    EXPECT_TRUE(OpenAircraftFile(path, saved).ok()) << path;
    return saved;
  }
  void Snap(const std::string& name) {
    const fs::path dir = fs::path(PROJECT_BINARY_DIR) / "snaps" / "tavo32-editing";  // the screenshot test empties snaps/tavo32
    fs::create_directories(dir);
    QApplication::processEvents();
    EXPECT_TRUE(view->Window()->grab().save(QString::fromStdString((dir / name).string())));
  }
  QStatusBar* Status() { return view->StatusBar(); }

  bool app;  // the QApplication comes first
  commands::HeadlessEditor editor;
  std::unique_ptr<toolkit::qt::FormView> view;
  std::unique_ptr<toolkit::qt::FormView> calcView;
};

class GroupedNumbers : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(GroupedNumbers, AKeyAtTheEndOrABackspaceReachesTheNumberMeant) {
  const LocaleCase& c = GetParam();
  EditingWindow window(c.locale());
  window.OpenOn(kAirframeTab);
  QLineEdit* mgtow = window.Box("txtMGTOW");
  ASSERT_EQ(mgtow->text().toStdString(), c.mgtow);

  // With the focus the separators go, without a Change: nothing is stored or marked.
  EditingWindow::ClickAtEnd(mgtow);
  EXPECT_EQ(mgtow->text().toStdString(), "2450");
  EXPECT_EQ(window.Text("txtMGTOW"), "2450");
  EXPECT_FALSE(window.editor.MainForm().Modified());
  QTest::keyClick(mgtow, Qt::Key_0);
  EXPECT_EQ(window.editor.Model().MGTOW, 24500);
  EditingWindow::Leave(mgtow);
  EXPECT_EQ(mgtow->text().toStdString(), c.edited);
  EXPECT_EQ(window.Text("txtMGTOW"), c.edited);
  EXPECT_EQ(window.editor.Model().MGTOW, 24500);

  QLineEdit* mglw = window.Box("txtMGLW");
  EditingWindow::ClickAtEnd(mglw);
  QTest::keyClick(mglw, Qt::Key_Backspace);
  EXPECT_EQ(mglw->text().toStdString(), "240");
  EXPECT_EQ(window.editor.Model().MGLW, 240);

  const AircraftModel saved = window.SaveAndRead(kAirframeTab);
  EXPECT_EQ(window.Text("txtMGLW"), "240");
  EXPECT_EQ(saved.MGTOW, 24500);
  EXPECT_EQ(saved.MGLW, 240);
}

TEST_P(GroupedNumbers, TheLocalesDecimalSeparatorIsTyped) {
  const LocaleCase& c = GetParam();
  EditingWindow window(c.locale());
  window.OpenOn(kGeneralTab);
  QLineEdit* density = window.Box("txtFuelDen");
  ASSERT_EQ(density->text().toStdString(), c.density);
  EditingWindow::ClickAtEnd(density);
  QTest::keyClick(density, Qt::Key_Backspace);
  QTest::keyClick(density, Qt::Key_6);
  EXPECT_EQ(density->text().toStdString(), c.density66);
  EXPECT_TRUE(window.editor.MainForm()("txtFuelDen").InvalidNote().empty());
  EditingWindow::Leave(density);
  EXPECT_EQ(window.SaveAndRead(kGeneralTab).FuelDensity, 1690);  // 6.6 x 256
}

TEST_P(GroupedNumbers, ATextThatIsNoNumberIsShownInvalidAndLeavingBringsBackTheKeptValue) {
  const LocaleCase& c = GetParam();
  EditingWindow window(c.locale());
  window.OpenOn(kAirframeTab);
  QLineEdit* mgtow = window.Box("txtMGTOW");
  const std::string kept = std::string(c.mgtow) + " is kept.";

  EditingWindow::ClickAtEnd(mgtow);
  QTest::keyClick(mgtow, Qt::Key_X);
  EXPECT_TRUE(mgtow->property("tavo32Invalid").toBool());
  EXPECT_NE(mgtow->toolTip().toStdString().find(kept), std::string::npos) << mgtow->toolTip().toStdString();
  EXPECT_EQ(window.Status()->currentMessage(), mgtow->toolTip());
  EXPECT_EQ(window.editor.Model().MGTOW, 2450);
  // Taking the key back makes the text a number again: the state and the message go.
  QTest::keyClick(mgtow, Qt::Key_Backspace);
  EXPECT_FALSE(mgtow->property("tavo32Invalid").toBool());
  EXPECT_TRUE(mgtow->toolTip().isEmpty());
  EXPECT_TRUE(window.Status()->currentMessage().isEmpty());

  // A whole word typed over the number, then the box left: the kept value in its pattern, no edit.
  window.editor.App().History().Reset();
  window.editor.MainForm().SetModified(false);
  mgtow->setFocus();
  mgtow->selectAll();
  QTest::keyClicks(mgtow, "abc");
  EXPECT_TRUE(mgtow->property("tavo32Invalid").toBool());
  EXPECT_EQ(window.editor.Model().MGTOW, 2450);
  EditingWindow::Leave(mgtow);
  EXPECT_EQ(mgtow->text().toStdString(), c.mgtow);
  EXPECT_FALSE(mgtow->property("tavo32Invalid").toBool());
  EXPECT_TRUE(window.Status()->currentMessage().isEmpty());
  EXPECT_FALSE(window.editor.MainForm().Modified());
  EXPECT_FALSE(window.editor.App().History().CanUndo());
  EXPECT_EQ(window.SaveAndRead(kAirframeTab).MGTOW, 2450);
}

INSTANTIATE_TEST_SUITE_P(BothLocales, GroupedNumbers, ::testing::ValuesIn(kLocales),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(QtEditing, TheInvalidStateOnScreen) {
  EditingWindow window;
  window.OpenOn(kAirframeTab);
  QLineEdit* mgtow = window.Box("txtMGTOW");
  EditingWindow::ClickAtEnd(mgtow);
  QTest::keyClicks(mgtow, "0x");
  EXPECT_EQ(window.editor.Model().MGTOW, 24500);
  EXPECT_EQ(window.Status()->currentMessage().toStdString(), "\"24500x\" is not a number: 24,500 is kept.");
  window.Snap("invalid-entry.png");
}

// Every control a user could change a value with, and whether it takes input now.
int EditableWidgets(toolkit::qt::FormView& view, toolkit::Form& form, bool expectEditable) {
  int checked = 0;
  for (const auto& control : form.Controls()) {
    QWidget* widget = view.Widget(control->Key());
    if (widget == nullptr || !control->Enabled() || control->Locked()) continue;
    switch (control->Kind()) {
      case toolkit::ControlKind::kTextBox:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
          EXPECT_EQ(edit->isReadOnly(), !expectEditable) << control->Key();
          ++checked;
        }
        break;
      case toolkit::ControlKind::kCheckBox:
      case toolkit::ControlKind::kOptionButton:
      case toolkit::ControlKind::kComboBox:
        EXPECT_EQ(widget->isEnabled(), expectEditable) << control->Key();
        ++checked;
        break;
      default:
        break;
    }
  }
  return checked;
}

TEST(QtEditing, AfterACancelledOpenNothingTakesInputUntilAFileOpens) {
  EditingWindow window;
  window.OpenOn(kAirframeTab);
  toolkit::Form& form = window.editor.MainForm();
  EXPECT_GT(EditableWidgets(*window.view, form, true), 100);

  window.editor.Dialogs().QueueCancel();
  QTest::mouseClick(window.view->Widget("cmdOpen2"), Qt::LeftButton);
  EXPECT_FALSE(window.editor.Model().EditingEnabled);
  EXPECT_GT(EditableWidgets(*window.view, form, false), 100);
  auto* statusLine = window.Status()->findChild<QLabel*>();
  ASSERT_NE(statusLine, nullptr);
  EXPECT_EQ(statusLine->text().toStdString(), commands::kEditsOffNote);
  // The form model is as the Open left it: the controls keep their own Enabled and Locked.
  EXPECT_TRUE(form("txtMGTOW").Enabled());
  EXPECT_FALSE(form("txtMGTOW").Locked());

  QLineEdit* mgtow = window.Box("txtMGTOW");
  EditingWindow::ClickAtEnd(mgtow);
  QTest::keyClicks(mgtow, "77");
  EXPECT_EQ(window.Text("txtMGTOW"), "2450");  // shown without separators while it has the focus
  QTest::mouseClick(window.view->Widget("chkWinglets"), Qt::LeftButton);
  EXPECT_EQ(window.editor.Model().MGTOW, 2450);
  EXPECT_EQ(window.editor.Model().Winglets, 0);
  EXPECT_FALSE(form.Modified());
  window.Snap("read-only.png");

  // frmCalc opened meanwhile takes no input either. (It runs modally: the checks run in its loop.)
  window.ShowTab(4);
  int calcChecked = 0;
  QTimer::singleShot(0, [&] {
    calcChecked = EditableWidgets(*window.calcView, window.editor.CalcForm(), false);
    static_cast<QPushButton*>(window.calcView->Widget("cmdBack"))->click();
  });
  QTest::mouseClick(window.view->Widget("cmdSecondary"), Qt::LeftButton);
  EXPECT_GT(calcChecked, 30);

  window.Open(kSample);
  EXPECT_GT(EditableWidgets(*window.view, form, true), 100);
  EXPECT_TRUE(statusLine->text().isEmpty());
}

TEST(QtEditing, UndoKeysTakeBackWholeStepsAlsoFromInsideABox) {
  EditingWindow window;
  window.OpenOn(kAirframeTab);
  QWidget* top = window.view->Window();
  const AircraftModel& m = window.editor.Model();
  QLineEdit* mgtow = window.Box("txtMGTOW");
  QLineEdit* mglw = window.Box("txtMGLW");
  QLineEdit* zfw = window.Box("txtZFW");

  EditingWindow::ClickAtEnd(mgtow);
  QTest::keyClicks(mgtow, "00");  // one step: 24500, then 245000
  EditingWindow::ClickAtEnd(mglw);
  QTest::keyClick(mglw, Qt::Key_Backspace);
  EXPECT_EQ(m.MGTOW, 245000);
  EXPECT_EQ(m.MGLW, 240);
  EXPECT_TRUE(top->isWindowModified());

  // The box with the focus leaves Ctrl+Z to the window: its last step goes, shown as with the focus.
  QTest::keyClick(mglw, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(m.MGLW, 2400);
  EXPECT_EQ(mglw->text().toStdString(), "2400");
  EditingWindow::ClickAtEnd(zfw);
  QTest::keyClick(zfw, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(m.MGTOW, 2450);
  EXPECT_EQ(mgtow->text().toStdString(), "2,450");
  EXPECT_FALSE(top->isWindowModified());
  EXPECT_EQ(zfw->text().toStdString(), "1600");  // untouched, still with the focus

  QTest::keyClick(zfw, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(m.MGTOW, 245000);
  EXPECT_EQ(mgtow->text().toStdString(), "245,000");
  EXPECT_TRUE(top->isWindowModified());
  QTest::keyClick(zfw, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(m.MGLW, 240);
  EXPECT_EQ(mglw->text().toStdString(), "240");
  EXPECT_TRUE(window.editor.Dialogs().Messages().empty());

  // In frmCalc the same keys work on the same history.
  window.ShowTab(4);
  int wingLiftAfterUndo = 0;
  QTimer::singleShot(0, [&] {
    QApplication::setActiveWindow(window.calcView->Window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.calcView->Window()));
    QLineEdit* wingLift = window.Box("txtWingLift", window.calcView.get());
    wingLift->setFocus();
    wingLift->selectAll();
    QTest::keyClicks(wingLift, "7");
    QTest::keyClick(wingLift, Qt::Key_Z, Qt::ControlModifier);
    wingLiftAfterUndo = WordToUnsigned(m.WingLift);
    QTest::keyClick(wingLift, Qt::Key_Y, Qt::ControlModifier);
    static_cast<QPushButton*>(window.calcView->Widget("cmdBack"))->click();
  });
  const int wingLift = WordToUnsigned(m.WingLift);
  QTest::mouseClick(window.view->Widget("cmdSecondary"), Qt::LeftButton);
  EXPECT_EQ(wingLiftAfterUndo, wingLift);
  EXPECT_EQ(WordToUnsigned(m.WingLift), 7);
}

// The window as the program runs it, with Qt's own message boxes: a range message that comes up
// while typing is a real modal box, and after it the steps and the undo keys are as before.
TEST(QtEditing, ARealRangeBoxWhileTypingKeepsTheStepsAndTheKeys) {
  testing::TestApplication();
  auto mainForm = editor::BuildMainWindowForm();
  toolkit::qt::QtDialogs dialogs;
  messages::MessageBoxes boxes(dialogs, "");
  const toolkit::Locale locale = toolkit::Locale::English();
  editor::MainWindow window(*mainForm, {});
  toolkit::qt::FormView view(*mainForm);
  dialogs.SetParent(view.Window());
  std::unique_ptr<toolkit::qt::FormView> calcView;
  EditorSession session{*mainForm, window, dialogs, boxes, locale, {}};
  session.attachForm = [&calcView](toolkit::Form& form) { calcView = std::make_unique<toolkit::qt::FormView>(form); };
  commands::EditorApp app(session);
  window.Load();
  gui::InstallUndoKeys(view, *mainForm, session);
  view.Window()->resize(1280, 800);
  mainForm->Show();
  QApplication::setActiveWindow(view.Window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.Window()));
  app.Files().PresetNextOpen(kSample);
  (*mainForm)("cmdAgree").Click();
  (*mainForm)("SSTab1").SetTab(kAirframeTab);
  QApplication::processEvents();

  // Every box that comes up is read and answered.
  std::vector<std::string> shown;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back(box->text().toStdString());
      box->button(QMessageBox::Ok)->click();
    }
  });
  answer.start(5);

  auto* mgtow = qobject_cast<QLineEdit*>(view.Widget("txtMGTOW"));
  auto* notches = qobject_cast<QLineEdit*>(view.Widget("txtFlapNotches"));
  EditingWindow::ClickAtEnd(mgtow);
  QTest::keyClick(mgtow, Qt::Key_0);
  EditingWindow::ClickAtEnd(notches);
  QTest::keyClick(notches, Qt::Key_5);  // 45: the range message
  EXPECT_EQ(shown, std::vector<std::string>{"Valid range for this field is 0 to 20"});
  // The window is the active one again (no window manager hands it back here), the box keeps the focus.
  EXPECT_TRUE(QTest::qWaitForWindowActive(view.Window(), 1000));
  EXPECT_TRUE(notches->hasFocus());
  EXPECT_EQ(notches->text().toStdString(), "45");
  EXPECT_TRUE(notches->property("tavo32Invalid").toBool());
  EXPECT_EQ(view.StatusBar()->currentMessage().toStdString(), "45 was not taken: 4 is kept.");

  QTest::keyClick(notches, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(app.Model().MGTOW, 2450);
  EXPECT_EQ(mgtow->text().toStdString(), "2,450");
  EXPECT_FALSE(view.Window()->isWindowModified());
  EXPECT_EQ(shown.size(), 1u);
  answer.stop();
  calcView.reset();  // frmCalc belongs to the app
}

}  // namespace
}  // namespace tavo32
