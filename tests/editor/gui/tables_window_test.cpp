// The Tables window on the offscreen platform: Ctrl+T and the tab bar's button open it on the
// aircraft being edited, it lists the tables held and plots them, and a second aircraft lays
// its series over the first.
#include "editor/gui/tables_window.h"

#include <gtest/gtest.h>

#include "tests/editor/gui/test_application.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QSet>
#include <QLabel>
#include <QWindow>
#include <memory>
#include <string>

#include "aircraft/open_save.h"
#include "editor/commands/editor_app.h"

namespace tavo32::gui {
namespace {

// Drives a TablesWindow by key presses, button clicks and direct calls, then reads back its title,
// table list and chart series. The first test goes through a HeadlessEditor, whose file dialogs
// are answered from a queue, while the others load a sample with Open and hand the model to the
// window themselves. The tests start with App() because Qt needs its application object before a
// widget is made.
QApplication& App() { return testing::TestApplication(); }

std::string SamplePath(const char* name) { return std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/" + name; }

// A failed open is reported with the sample's name, but the model is still returned, so the
// caller's own checks run on and may fail as well.
AircraftModel Open(const char* name) {
  AircraftModel m;
  EXPECT_TRUE(OpenAircraftFile(SamplePath(name), m).ok()) << name;
  return m;
}

// Names come in the order the chart holds its series, and the tests compare that order too: the
// edited aircraft first, the overlay after it.
QStringList SeriesNames(const TablesWindow& window) {
  QStringList names;
  for (auto* series : window.ChartView()->chart()->series()) names << series->name();
  return names;
}

TEST(TablesWindow, CtrlTAndTheTabBarButtonOpenItOnTheAircraftBeingEdited) {
  App();
  commands::HeadlessEditor editor(toolkit::Locale::English(), "");
  toolkit::qt::FormView view(editor.MainForm());
  // Declared last, so it is destroyed first, before the view and the editor it was installed on.
  std::unique_ptr<TablesWindow> tables;
  InstallTablesWindow(view, editor.Session(), tables);
  editor.MainForm().Show();
  QApplication::setActiveWindow(view.Window());
  // Qt matches a window's shortcuts only while that window is active, so a key sent earlier could
  // be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.Window()));

  // The answer has to be queued before the click, because the click itself runs the open.
  editor.Dialogs().QueueFile(SamplePath("tern-fs6.air"));
  editor.MainForm()("cmdAgree").Click();
  ASSERT_TRUE(editor.Files().State().FileLoaded);
  QTest::keyClick(view.Window(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_NE(tables, nullptr);
  EXPECT_TRUE(tables->isVisible());
  EXPECT_EQ(tables->windowTitle(), "Tavo - Tables: tern-fs6.air");
  EXPECT_EQ(tables->List()->count(), static_cast<int>(tables::TablesHeld(editor.Model()).size()));
  EXPECT_EQ(tables->List()->item(0)->text(), "Table 0400 (17 entries)");
  EXPECT_TRUE(tables->SelectTable("0601"));
  EXPECT_FALSE(tables->SelectTable("0501")) << "a jet holds no piston tables";

  // Closing leaves the object alive: the same pointer must be visible again after the button is
  // clicked.
  tables->close();
  // findChild looks the button up by its Qt object name, so renaming it breaks this test.
  auto* button = view.Window()->findChild<QToolButton*>("cmdTables");
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_TRUE(tables->isVisible());
  ASSERT_NE(tables->windowHandle(), nullptr);
  EXPECT_EQ(tables->windowHandle()->transientParent(), view.Window()->windowHandle());

  // A second Open refreshes the open window and keeps the table chosen where the new aircraft holds it.
  ASSERT_TRUE(tables->SelectTable("0400"));
  editor.Dialogs().QueueFile(SamplePath("sparrow-fs6.air"));
  editor.MainForm()("cmdOpen0").Click();
  EXPECT_EQ(tables->windowTitle(), "Tavo - Tables: sparrow-fs6.air");
  EXPECT_EQ(tables->List()->currentItem()->text(), "Table 0400 (17 entries)");
  EXPECT_TRUE(tables->SelectTable("0501")) << "the piston tables of the new aircraft";
  // The chart title has an en dash where the window title has a plain hyphen.
  EXPECT_EQ(tables->ChartView()->chart()->title(), "sparrow-fs6.air \u2013 Table 0501 (17 entries)");

  QApplication::setActiveWindow(tables.get());
  QTest::keyClick(tables.get(), Qt::Key_Escape);
  EXPECT_FALSE(tables->isVisible()) << "Esc closes it";
}

TEST(TablesWindow, AGridHasNineColoursAndAHeatMap) {
  App();
  TablesWindow window;
  const AircraftModel piston = Open("sparrow-fs6.air");
  window.SetAircraft(piston, "sparrow-fs6.air");
  ASSERT_TRUE(window.SelectTable("0503"));
  QSet<QRgb> colours;
  // A set drops duplicates, so two rows sharing a colour would leave fewer than nine.
  for (auto* series : window.ChartView()->chart()->series()) {
    colours.insert(static_cast<QLineSeries*>(series)->pen().color().rgb());
  }
  EXPECT_EQ(colours.size(), 9) << "every row of the grid has a colour of its own";
  // isHidden is asked because this window is not shown here, which makes isVisible false for its
  // children whatever their own state.
  EXPECT_FALSE(window.HeatMap()->isHidden());
  const QImage heat = BuildHeatMap(*tables::FindTable("0503"), piston, "sparrow-fs6.air");
  EXPECT_GT(heat.width(), 9 * 20);
  ASSERT_TRUE(window.SelectTable("0400"));
  EXPECT_TRUE(window.HeatMap()->isHidden()) << "a table of one row has no heat map";
}

TEST(TablesWindow, PlotsEachTableAndOverlaysASecondAircraft) {
  App();
  TablesWindow window;
  const AircraftModel piston = Open("sparrow-fs6.air");
  window.SetAircraft(piston, "sparrow-fs6.air");
  ASSERT_TRUE(window.SelectTable("0400"));
  EXPECT_EQ(SeriesNames(window), QStringList{"sparrow-fs6.air"});
  const auto* series = static_cast<QLineSeries*>(window.ChartView()->chart()->series().front());
  ASSERT_EQ(series->count(), 17);
  // A point's x is the entry's index and its y the stored value, so entry 3 lies at (3,
  // Table0400[3]).
  EXPECT_EQ(series->at(3).y(), piston.Table0400[3]);
  EXPECT_EQ(series->at(3).x(), 3);

  ASSERT_TRUE(window.SelectTable("0503"));
  EXPECT_EQ(window.ChartView()->chart()->series().size(), 9) << "one series per row of the grid";

  const AircraftModel jet = Open("tern-fs6.air");
  // The overlay is passed by address, so jet stays a named local until nullptr removes it below.
  window.SetOverlay(&jet, "tern-fs6.air");
  EXPECT_EQ(window.windowTitle(), "Tavo - Tables: sparrow-fs6.air (with tern-fs6.air)");
  ASSERT_TRUE(window.SelectTable("0400"));
  EXPECT_EQ(SeriesNames(window), (QStringList{"sparrow-fs6.air", "tern-fs6.air"}));
  ASSERT_TRUE(window.SelectTable("0503"));
  // Nine rows of the piston grid plus one series for the jet, whose name tells that the table is
  // missing.
  ASSERT_EQ(window.ChartView()->chart()->series().size(), 10);
  EXPECT_EQ(SeriesNames(window).back(), "tern-fs6.air (no table 0503)") << "the jet holds no such table";
  window.SetOverlay(nullptr, {});
  ASSERT_TRUE(window.SelectTable("0400"));
  EXPECT_EQ(SeriesNames(window), QStringList{"sparrow-fs6.air"});

  // A Flight Shop aircraft holds no tables: nothing to list or plot.
  window.SetAircraft(Open("sparrow-fsfs.air"), "sparrow-fsfs.air");
  EXPECT_EQ(window.List()->count(), 0);
  EXPECT_TRUE(window.ChartView()->chart()->series().isEmpty());
}

}  // namespace
}  // namespace tavo32::gui
