// Every editable row of every tab and of frmCalc, for every version and engine kind: typing
// the text a box shows stores exactly the value the model holds. A value is taken once
// through its box first (shown, typed back), so that it is one the box can hold; typing
// what the box then shows must change nothing. A stored conversion that is not the inverse
// of the shown one (within the rounding of the display) fails here, whichever row it is on.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "editor/calc/calc_window.h"
#include "editor/tabs/tab_fillers.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

struct Surface {
  toolkit::Form& form;
  std::span<const tabs::Binding> rows;
};

// What the box of row's i-th control shows for the model now, typed back into it. A text
// or value equal to the box's own is an edit all the same.
void TypeShown(EditorFixture& editor, toolkit::Form& form, const tabs::Binding& row, int i) {
  toolkit::Control& box = form.At(row.Key(i));
  if (row.shown == tabs::Shown::kCheck) {
    const int value = static_cast<int>(tabs::BoundValue(row, editor.Model(), row.element + i));
    if (box.Value() == value) {
      form.Raise(box, toolkit::Event::kClick);
    } else {
      box.SetValue(value);
    }
    return;
  }
  tabs::FillContext fill(form, editor.Model(), editor.editor.Boxes(), editor.editor.Locale(), {});
  const std::string shown = tabs::ShownText(row, editor.Model(), i, fill);
  if (box.Text() == shown) {
    form.Raise(box, toolkit::Event::kChange);
  } else {
    box.SetText(shown);
  }
}

// Checked round trips per control key.
std::map<std::string, int> checked;

void ExpectRoundTrips(EditorFixture& editor, const Surface& surface, int version, const std::string& what) {
  for (const tabs::Binding& row : surface.rows) {
    if (!row.rule.editable || !row.Applies(editor.Model(), version)) continue;
    for (int i = 0; i < row.count; ++i) {
      const std::string where = what + " " + row.Key(i) + " (" + row.field.name + ")";
      if (!editor.Model().EditingEnabled) return;
      TypeShown(editor, surface.form, row, i);
      // A held value outside what the box accepts (a glider's shaft power of 0) is none the
      // box can hold.
      if (!editor.TakeBoxes().empty()) continue;
      ++checked[row.Key(i)];
      const AircraftModel held = editor.Model();
      TypeShown(editor, surface.form, row, i);
      for (const auto& [title, text] : editor.TakeBoxes()) ADD_FAILURE() << where << ": " << title << ": " << text;
      if (row.shown == tabs::Shown::kText) {
        EXPECT_EQ(tabs::BoundText(row, editor.Model(), row.element + i), tabs::BoundText(row, held, row.element + i))
            << where;
      } else {
        EXPECT_EQ(tabs::BoundValue(row, editor.Model(), row.element + i), tabs::BoundValue(row, held, row.element + i))
            << where;
      }
    }
  }
}

TEST(ShownTextRoundTrip, TypingTheShownTextStoresTheHeldValue) {
  const fs::path samples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
  std::set<int> versionsSeen;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() != ".air") continue;
    for (int engineType : {0, 1, 2}) {
      EditorFixture editor;
      ASSERT_TRUE(editor.Open(entry.path())) << entry.path();
      const int version = editor.Model().FileVersion;
      versionsSeen.insert(version);
      editor.Model().EngineType = static_cast<std::uint8_t>(engineType);
      editor.Model().EditingEnabled = false;
      editor.Fill(version);
      editor.Model().EditingEnabled = true;
      editor.TakeBoxes();
      const std::string what = entry.path().filename().string() + " engine type " + std::to_string(engineType);
      for (const auto& rows : tabs::MainWindowBindings()) {
        ExpectRoundTrips(editor, {editor.Form(), rows}, version, what);
      }
      editor.Form()("cmdSecondary").Click();
      ASSERT_TRUE(editor.editor.CalcForm().Shown()) << what;
      ExpectRoundTrips(editor, {editor.editor.CalcForm(), calc::CalcBindings()}, version, what + " frmCalc");
    }
  }
  EXPECT_EQ(versionsSeen.size(), static_cast<std::size_t>(kVersionCount));
  // Every editable control was checked somewhere.
  for (const auto& rows : tabs::MainWindowBindings()) {
    for (const tabs::Binding& row : rows) {
      for (int i = 0; row.rule.editable && i < row.count; ++i) EXPECT_GT(checked[row.Key(i)], 0) << row.Key(i);
    }
  }
  for (const tabs::Binding& row : calc::CalcBindings()) {
    for (int i = 0; row.rule.editable && i < row.count; ++i) EXPECT_GT(checked[row.Key(i)], 0) << row.Key(i);
  }
}

}  // namespace
}  // namespace tavo32::testing
