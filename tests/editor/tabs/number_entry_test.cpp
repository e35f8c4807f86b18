// Numeric boxes without a window: the kept value each shows when a text is not taken, the note
// that says so, and the grouping swapped with the focus, in both locales.

#include <gtest/gtest.h>

#include "editor/calc/calc_window.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"
#include "tests/editor/editor_fixture.h"
#include "toolkit/user_actions.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";

// Every numeric box of the rows in force, and the row.
template <typename Visit>
void ForEachNumberBox(toolkit::Form& form, std::span<const std::span<const tabs::Binding>> tables,
                      const AircraftModel& m, Visit visit) {
  for (const auto& table : tables) {
    for (const tabs::Binding& row : table) {
      if (!row.rule.editable || row.shown != tabs::Shown::kNumber || !row.Applies(m, m.FileVersion)) continue;
      for (int i = 0; i < row.count; ++i) visit(row, i, form.At(row.Key(i)));
    }
  }
}

// The kept value a box shows again is what the Open showed: the display pattern of its row.
TEST(NumberEntry, TheKeptValueIsWhatTheOpenShowedOnEverySample) {
  for (const auto& entry : fs::directory_iterator(kSamples)) {
    SCOPED_TRACE(entry.path().filename().string());
    EditorFixture editor;
    ASSERT_TRUE(editor.Open(entry.path()));
    int boxes = 0;
    ForEachNumberBox(editor.Form(), tabs::MainWindowBindings(), editor.Model(),
                     [&](const tabs::Binding& row, int i, toolkit::Control& box) {
                       tabs::EditContext ctx{editor.Form(), editor.Model(), editor.editor.Boxes(), editor.editor.Locale(), {}};
                       EXPECT_EQ(tabs::KeptText(ctx, row, i), box.Text()) << box.Key();
                       ++boxes;
                     });
    EXPECT_GT(boxes, 80);
  }
}

struct LocaleCase {
  const char* name;
  toolkit::Locale (*locale)();
  const char* mgtow;
  const char* edited;
};

class FocusSwap : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(FocusSwap, GroupedNumbersLoseTheirSeparatorsWhileFocusedAndNoTextIsLost) {
  const LocaleCase& c = GetParam();
  EditorFixture editor(c.locale());
  ASSERT_TRUE(editor.Open(kSamples / "sparrow-fs6.air"));
  toolkit::Control& mgtow = editor.At("txtMGTOW");
  ASSERT_EQ(mgtow.Text(), c.mgtow);
  toolkit::FocusControl(mgtow);
  EXPECT_EQ(mgtow.Text(), "2450");
  EXPECT_FALSE(editor.Form().Modified());
  toolkit::PasteText(mgtow, "24500");  // a 0 typed at the end
  EXPECT_EQ(editor.Model().MGTOW, 24500);
  toolkit::FocusControl(editor.At("txtMGLW"));
  EXPECT_EQ(mgtow.Text(), c.edited);
  toolkit::PasteText(editor.At("txtMGLW"), "240");  // a backspace
  toolkit::FocusNothing(editor.Form());
  EXPECT_EQ(editor.Text("txtMGLW"), "240");
  EXPECT_EQ(editor.Model().MGLW, 240);

  // A text that is no number: nothing stored, a note naming what is kept, the kept value back on leaving.
  toolkit::FocusControl(mgtow);
  toolkit::PasteText(mgtow, "24500x");
  EXPECT_EQ(editor.Model().MGTOW, 24500);
  EXPECT_EQ(mgtow.InvalidNote(), "\"24500x\" is not a number: " + std::string(c.edited) + " is kept.");
  toolkit::FocusNothing(editor.Form());
  EXPECT_EQ(mgtow.Text(), c.edited);
  EXPECT_TRUE(mgtow.InvalidNote().empty());

  // frmCalc's boxes do the same.
  toolkit::Form& calc = editor.editor.CalcForm();
  editor.Form()("cmdSecondary").Click();
  toolkit::Control& wingLift = calc("txtWingLift");
  const std::string shown = wingLift.Text();
  toolkit::FocusControl(wingLift);
  EXPECT_EQ(wingLift.Text(), editor.editor.Locale().WithoutGrouping(shown));
  toolkit::PasteText(wingLift, wingLift.Text() + "x");
  EXPECT_FALSE(wingLift.InvalidNote().empty());
  toolkit::FocusControl(calc("cmdBack"));
  EXPECT_EQ(wingLift.Text(), shown);
  calc("cmdBack").Click();
}

INSTANTIATE_TEST_SUITE_P(BothLocales, FocusSwap,
                         ::testing::Values(LocaleCase{"English", &toolkit::Locale::English, "2,450", "24,500"},
                                           LocaleCase{"German", &toolkit::Locale::German, "2.450", "24.500"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NumberEntry, EveryTextNotTakenIsNotedAndTheNoteGoesWithTheNextTakenOne) {
  EditorFixture editor;
  ASSERT_TRUE(editor.Open(kSamples / "sparrow-fs6.air"));
  struct Case {
    const char* key;
    const char* text;
    const char* note;  // "" when the text is taken
  };
  const Case cases[] = {
      {"txtFlapNotches", "25", "25 was not taken: 4 is kept."},  // out of range
      {"txtFlapNotches", "3", ""},
      {"txtFlapNotches", "", "\"\" is not a number: 3 is kept."},
      {"txtTankCap(0)", "70000", "70000 was not taken: 26 is kept."},  // above the per-tank maximum
      {"txtTankCap(0)", "-5", "-5 was not taken: 26 is kept."},        // no negative capacity
      {"txtTankCap(0)", "30", ""},
      {"txtPerfModID", "abc", ""},  // set back to its stored value at once
      {"txtCraftName", "abc", ""},  // a text, not a number
  };
  for (const Case& c : cases) {
    toolkit::PasteText(editor.At(c.key), c.text);
    EXPECT_EQ(editor.At(c.key).InvalidNote(), c.note) << c.key << " " << c.text;
  }
  toolkit::Form& calc = editor.editor.CalcForm();
  editor.Form()("cmdSecondary").Click();
  toolkit::PasteText(calc("txtWingLift"), "65536");
  EXPECT_NE(calc("txtWingLift").InvalidNote().find(" was not taken: "), std::string::npos);
  calc("cmdBack").Click();

  // While edits are off, nothing is taken and nothing is noted: the window takes no typing.
  editor.CancelOpen();
  toolkit::PasteText(editor.At("txtFlapNotches"), "abc");
  EXPECT_TRUE(editor.At("txtFlapNotches").InvalidNote().empty());
}

}  // namespace
}  // namespace tavo32::testing
