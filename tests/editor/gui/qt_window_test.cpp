// The main window as real widgets on the offscreen platform.
#include <gtest/gtest.h>

#include "tests/editor/gui/test_application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/window/main_window.h"
#include "toolkit/qt/form_view.h"
#include "editor/window/visibility_rules.h"
#include "tests/editor/window/main_window_names.h"

namespace tavo32::editor {
namespace {

// Checks that the toolkit form and its Qt widgets stay in step in both directions: simulated keys,
// clicks and pastes must reach the form, and values set on the form must reach the widgets. Most
// tests share a fixture that builds the form, loads the window logic, wraps the form in a view and
// shows it, in that order. A parameterised test repeats the set-up for several file versions and
// engine types and measures the laid-out geometry tab by tab. The last tests cover a modal form
// and the view's text helpers.
QApplication& App() { return testing::TestApplication(); }

class MainWindowWidgets : public ::testing::Test {
 protected:
  MainWindowWidgets() {
    // The QApplication has to exist before the first widget is made; Qt aborts otherwise.
    App();
    form = BuildMainWindowForm();
    MainWindowCommands commands;
    commands.fileVersion = [] { return 60; };
    // Records the key of each frame whose help is asked for, in order, so that a test can compare
    // the whole list.
    commands.frameHelp = [this](toolkit::Control& frame) { helped.push_back(frame.Key()); };
    window = std::make_unique<MainWindow>(*form, commands);
    window->Load();
    view = std::make_unique<toolkit::qt::FormView>(*form);
    view->Window()->resize(1280, 800);
    form->Show();
    (*form)("SSTab1").SetVisible(true);
  }

  // qobject_cast gives null both for a missing widget and for one of another class. ASSERT_NE
  // can't be used in a function that returns a value, so the failure is recorded and the null is
  // still returned.
  template <typename W>
  W* Get(const std::string& key) {
    auto* widget = qobject_cast<W*>(view->Widget(key));
    EXPECT_NE(widget, nullptr) << key;
    return widget;
  }

  // Counts an event by name and returns the position of its counter in counts. The handler ignores
  // the control index, so for a control array such as optGearType the events of its elements add
  // up in one counter.
  int CountEvents(const char* name, toolkit::Event event) {
    counts.push_back(0);
    int* slot = &counts.back();
    form->On(name, event, [slot](int) { ++*slot; });
    return static_cast<int>(counts.size()) - 1;
  }

  // Members are destroyed in reverse order, so the view and the window go before the form they
  // were built on.
  std::unique_ptr<toolkit::Form> form;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<toolkit::qt::FormView> view;
  std::vector<std::string> helped;
  // A deque, because the handlers keep pointers to its elements: push_back on a deque leaves those
  // valid, while a vector could move them.
  std::deque<int> counts;
};

TEST_F(MainWindowWidgets, EveryNamedControlIsAWidget) {
  for (const auto& key : testing::MainWindowControlKeys()) {
    // findChild searches by object name, so this also requires each widget's object name to equal
    // its control key.
    auto* widget = view->Window()->findChild<QWidget*>(QString::fromStdString(key));
    EXPECT_NE(widget, nullptr) << key;
    EXPECT_EQ(widget, view->Widget(key)) << key;
  }
  // Each widget sits in the widget of its container: a frame, or the content of a page of SSTab1.
  for (const auto& control : form->Controls()) {
    const auto& where = control->Where();
    // An empty parent means that the control lies directly on the form and has no container to
    // compare.
    if (where.parent.empty()) continue;
    QWidget* container = where.page >= 0 ? view->PageContent(where.parent, where.page) : view->Widget(where.parent);
    ASSERT_NE(container, nullptr) << control->Key();
    EXPECT_EQ(view->Widget(control->Key())->parentWidget(), container) << control->Key() << " in " << where.parent;
  }
  EXPECT_EQ(Get<QTabWidget>("SSTab1")->count(), 6);
  EXPECT_EQ(Get<QTabWidget>("SSTab1")->tabText(3), "&Engines");
  // A label shows its & as plain text, while in the tab caption above it marks the access key. The
  // trailing spaces belong to the caption and are kept.
  EXPECT_EQ(Get<QLabel>("lblPrimSurfCol(1)")->text(), "Elevator & Pitch  ");
  EXPECT_TRUE(Get<QLineEdit>("txtFileName")->isReadOnly());
  EXPECT_EQ(Get<QLineEdit>("txtPerfSpec(0)")->maxLength(), 40);
  EXPECT_EQ(view->Window()->windowTitle(), "Tavo - The Flightwright");
}

TEST_F(MainWindowWidgets, EveryKeystrokeAndPasteIsOneChange) {
  (*form)("SSTab1").SetTab(2);
  const int changes = CountEvents("txtDihedral", toolkit::Event::kChange);
  auto* edit = Get<QLineEdit>("txtDihedral");
  edit->setFocus();
  QTest::keyClicks(edit, "12.5");
  // Four keys give four Changes, so the unfinished text "12." raises one as well.
  EXPECT_EQ(counts[changes], 4);
  EXPECT_EQ((*form)("txtDihedral").Text(), "12.5");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(counts[changes], 5);
  EXPECT_EQ((*form)("txtDihedral").Text(), "12.");
  QApplication::clipboard()->setText("77");
  edit->selectAll();
  edit->paste();
  // Pasting over the selection counts once, not as a deletion followed by an insertion.
  EXPECT_EQ(counts[changes], 6);
  EXPECT_EQ((*form)("txtDihedral").Text(), "77");
  // Code sets the model; the widget follows without a second Change.
  (*form)("txtDihedral").SetText("3.00");
  EXPECT_EQ(counts[changes], 7);
  EXPECT_EQ(edit->text(), "3.00");
}

TEST_F(MainWindowWidgets, MultiLineBoxKeepsCrLfInTheModel) {
  auto* edit = Get<QPlainTextEdit>("txtDescription");
  const int changes = CountEvents("txtDescription", toolkit::Event::kChange);
  QTest::keyClicks(edit, "ab");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "c");
  // The keys a, b, Return and c make four Changes: Return counts once although it adds two
  // characters, CR and LF, to the model. The widget itself holds a bare LF, so line ends are
  // converted in both directions.
  EXPECT_EQ(counts[changes], 4);
  EXPECT_EQ((*form)("txtDescription").Text(), "ab\r\nc");
  (*form)("txtDescription").SetText("x\r\ny");
  EXPECT_EQ(edit->toPlainText(), "x\ny");
}

TEST_F(MainWindowWidgets, TabKeyFollowsTheReadingOrder) {
  struct Step {
    int tab;
    const char* from;
    const char* to;  // what Tab reaches next; labels and hidden controls are passed over
  };
  const Step steps[] = {
      {0, "txtCraftName", "txtDescription"},
      {0, "txtDescription", "txtSimVer"},  // Tab is never typed into the description
      {1, "txtPilotLoc(2)", "cboCol(0)"},  // the top row of frames, left to right
      {1, "cboCol(15)", "txtTankCap(0)"},
      {1, "txtTankCap(0)", "txtTankCap(2)"},
      {2, "txtWingAspect", "chkWinglets"},
      {2, "chkWinglets", "txtWingSweep"},
  };
  // Every step selects its page and sets its own starting focus, so a failed step doesn't upset
  // the next one.
  for (const auto& step : steps) {
    (*form)("SSTab1").SetTab(step.tab);
    QWidget* start = view->Widget(step.from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Tab);
    // The window's focusWidget() is asked rather than the application's, as it gives an answer
    // even when the window isn't active.
    EXPECT_EQ(view->Window()->focusWidget(), view->Widget(step.to)) << step.from << " -> " << step.to;
  }
  // A QPlainTextEdit inserts Tab as text unless told to pass the focus on; the empty text shows
  // that the second step typed nothing.
  EXPECT_EQ((*form)("txtDescription").Text(), "");
}

TEST_F(MainWindowWidgets, ShowButtonsAndLinkLabelsRevealTheirFrames) {
  (*form)("SSTab1").SetTab(1);
  // isHidden reads the widget's own flag, while isVisible further down also needs every ancestor
  // to be shown, hence the page selected first.
  EXPECT_TRUE(view->Widget("framScrapeLoc")->isHidden());
  QTest::mouseClick(Get<QPushButton>("cmdShowLocn"), Qt::LeftButton);
  for (const char* key : {"framScrapeLoc", "framFuelLoc(0)", "framGearLoc", "cmdHideLocn"}) {
    EXPECT_TRUE(view->Widget(key)->isVisible()) << key;
  }
  EXPECT_TRUE(view->Widget("cmdShowLocn")->isHidden());
  EXPECT_TRUE(view->Widget("framFuelLoc(1)")->isHidden());

  // The page is changed on the widget this time, to check that the form's Tab() follows. It also
  // brings up the page whose label is clicked next.
  Get<QTabWidget>("SSTab1")->setCurrentIndex(2);
  EXPECT_EQ((*form)("SSTab1").Tab(), 2);
  QTest::mouseClick(Get<QLabel>("lblTab4(29)"), Qt::LeftButton);
  EXPECT_TRUE(view->Widget("framFixedSurf")->isVisible());
  EXPECT_TRUE(view->Widget("framPrimSurf")->isVisible());
}

TEST_F(MainWindowWidgets, CheckBoxesOptionsAndFrameDoubleClicks) {
  (*form)("SSTab1").SetTab(1);
  const int clicks = CountEvents("optGearType", toolkit::Event::kClick);
  // Buttons answer clicks on their indicator and text, at the left of the cell.
  const QPoint left(8, 8);
  QTest::mouseClick(Get<QRadioButton>("optGearType(1)"), Qt::LeftButton, {}, left);
  QTest::mouseClick(Get<QRadioButton>("optGearType(0)"), Qt::LeftButton, {}, left);
  // Choosing option 0 clears option 1, but that raises no Click of its own: two mouse clicks give
  // 2, not 3.
  EXPECT_EQ(counts[clicks], 2);
  EXPECT_EQ((*form)("optGearType", 0).Value(), 1);
  EXPECT_EQ((*form)("optGearType", 1).Value(), 0);
  EXPECT_FALSE(Get<QRadioButton>("optGearType(1)")->isChecked());

  (*form)("chkWheelSteer").SetValue(2);
  // Value 2 is the greyed state, which Qt calls partially checked. A click then moves it to 1,
  // fully checked, and not to 0.
  EXPECT_EQ(Get<QCheckBox>("chkWheelSteer")->checkState(), Qt::PartiallyChecked);
  QTest::mouseClick(Get<QCheckBox>("chkWheelSteer"), Qt::LeftButton, {}, left);
  EXPECT_EQ((*form)("chkWheelSteer").Value(), 1);
  EXPECT_EQ(Get<QCheckBox>("chkWheelSteer")->checkState(), Qt::Checked);

  QTest::mouseDClick(Get<QGroupBox>("Frame23"), Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseClick(Get<QLabel>("lblColNote"), Qt::LeftButton);
  // The double click reports the frame itself, while a single click on lblColNote reports Frame10.
  EXPECT_EQ(helped, (std::vector<std::string>{"Frame23", "Frame10"}));
}

TEST_F(MainWindowWidgets, VisibilityAndEnablingReachTheWidgets) {
  (*form)("txtCdGear").SetEnabled(false);
  EXPECT_FALSE(view->Widget("txtCdGear")->isEnabled());
  (*form)("framNavigation").SetVisible(false);
  // isHidden is the telling check here: isVisible would also be false if the frame's page merely
  // weren't the current one.
  EXPECT_TRUE(view->Widget("framNavigation")->isHidden());
  form->SetCaption("Tavo - Editing: C182.AIR");
  EXPECT_EQ(view->Window()->windowTitle(), "Tavo - Editing: C182.AIR");
}

// What a user sees at 1280 x 800 after an open with every group shown: on each
// tab no two visible controls of one container overlap, none sticks out of its
// container, and no caption is cut.
struct ScreenCase {
  const char* what;
  int version;
  int engineType;
  int fsfsFlag1;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ScreenCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.what; }

class MainWindowScreens : public ::testing::TestWithParam<ScreenCase> {};

// The position is relative to the parent widget, so two descriptions compare only within one
// container.
std::string Describe(const toolkit::Control& control, const QWidget* widget) {
  const QRect r = widget->geometry();
  return control.Key() + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height());
}

TEST_P(MainWindowScreens, NothingOverlapsOrIsClippedAt1280x800) {
  App();
  const auto& screen = GetParam();
  auto form = BuildMainWindowForm();
  MainWindowCommands commands;
  commands.fileVersion = [&screen] { return screen.version; };
  MainWindow window(*form, commands);
  window.Load();
  toolkit::qt::FormView view(*form);
  view.Window()->resize(1280, 800);
  form->Show();
  (*form)("cmdAgree").SetVisible(false);
  (*form)("SSTab1").SetVisible(true);
  for (auto group : {Group::kLocations, Group::kSurfaces, Group::kEngineUnknowns, Group::kScalars}) {
    window.ShowGroup(group);
  }
  VisibilityInputs inputs;
  inputs.version = screen.version;
  inputs.engineType = screen.engineType;
  inputs.numEngines = 4;
  inputs.fsfsFlag1 = screen.fsfsFlag1;
  inputs.nav2 = true;
  inputs.colours.fill(-1);
  ApplyVisibilityRules(*form, inputs);
  (*form)("lblTab4", 0).SetCaption("This aircraft uses a standard template which is not available for editing.");

  for (int tab = 0; tab < kTabCount; ++tab) {
    (*form)("SSTab1").SetTab(tab);
    // Lets Qt deliver pending layout and resize events; before that the geometry may still be out
    // of date.
    QApplication::processEvents();
    std::vector<std::pair<const toolkit::Control*, QWidget*>> shown;
    for (const auto& control : form->Controls()) {
      QWidget* widget = view.Widget(control->Key());
      // The start screen lies under the tab control by design.
      if (widget == nullptr || !widget->isVisible() || widget->parentWidget() == view.Window()) continue;
      shown.emplace_back(control.get(), widget);
    }
    // With nothing collected the loops below would pass without checking anything.
    ASSERT_FALSE(shown.empty()) << screen.what << " tab " << tab;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const auto& [control, widget] = shown[i];
      const std::string where = std::string(screen.what) + " tab " + std::to_string(tab) + ": ";
      // Geometry is in the parent's coordinates, so it can be held directly against the parent's
      // rect.
      EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << where << Describe(*control, widget);
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A wrapping label is cut when it is too low for its actual width, so its height is
        // tested; a label on one line is cut when it is too narrow.
        if (label->wordWrap()) {
          EXPECT_GE(label->height(), label->heightForWidth(label->width())) << where << Describe(*control, widget);
        } else {
          EXPECT_GE(label->width(), label->sizeHint().width()) << where << Describe(*control, widget);
        }
      } else if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << where << Describe(*control, widget);
      } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
        // The text of a box changes with the data, so there is no caption to measure; a fixed
        // minimum of 40 pixels is used instead.
        EXPECT_GE(widget->width(), 40) << where << Describe(*control, widget);
      }
      // Starting at i + 1 compares each pair once and no control with itself.
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const auto& [other, otherWidget] = shown[j];
        // Controls with different parents use different coordinates, and a frame would always
        // cover its own children.
        if (otherWidget->parentWidget() != widget->parentWidget()) continue;
        // Controls may touch: one at x 0 with width 10 covers pixels 0 to 9, so a neighbour at x
        // 10 doesn't intersect it.
        EXPECT_FALSE(widget->geometry().intersects(otherWidget->geometry()))
            << where << Describe(*control, widget) << " overlaps " << Describe(*other, otherWidget);
      }
    }
  }
}

// Test names allow no spaces or dots, which the labels contain, so the index is used: Case0 to
// Case5. Inserting a case in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(EveryVersion, MainWindowScreens,
                         ::testing::Values(ScreenCase{"FS6 piston", 60, 0, 0}, ScreenCase{"FS6 jet", 60, 1, 0},
                                           ScreenCase{"FSFS template", 59, 0, -1},
                                           ScreenCase{"FSFS jet", 59, 1, 0}, ScreenCase{"FS5.0 piston", 49, 0, 0},
                                           ScreenCase{"FS5.1 jet", 51, 1, 0}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(SecondForm, ModalDisplayReturnsWhenTheFormIsHidden) {
  App();
  toolkit::Form calc("frmCalc", "Tavo - Calculated Values");
  calc.Add(toolkit::ControlKind::kCommandButton, "cmdBack", toolkit::kNoIndex, "&Back", {});
  calc.On("cmdBack", toolkit::Event::kClick, [&](int) { calc.Hide(); });
  toolkit::qt::FormView view(calc);
  // Queued before ShowModal, which doesn't return until the form is hidden: the timer fires inside
  // the modal loop, and its click on Back ends that loop.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(view.Window()->isVisible());
    EXPECT_TRUE(calc.Modal());
    QTest::mouseClick(qobject_cast<QPushButton*>(view.Widget("cmdBack")), Qt::LeftButton);
  });
  calc.ShowModal();
  EXPECT_FALSE(calc.Shown());
  EXPECT_FALSE(view.Window()->isVisible());
}

TEST(FormViewText, AccessKeysAndLineBreaks) {
  // A single & is dropped and a doubled one becomes a literal &.
  EXPECT_EQ(toolkit::qt::WithoutAccessKeys("E&XIT && more"), "EXIT & more");
  // CR LF counts as one break and a lone CR as one each, so the two CRs at the end give two line
  // feeds.
  EXPECT_EQ(toolkit::qt::CrToLineBreaks("a\rb\r\nc\r\r"), "a\nb\nc\n\n");
}

}  // namespace
}  // namespace tavo32::editor
