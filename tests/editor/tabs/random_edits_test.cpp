// Random edits of every sample: texts of every kind typed into random controls, clicks,
// picks and double-clicks, a few thousand steps each. Nothing may crash (the sanitizer build
// runs this too), every numeric field a rule stored holds a value its box accepts, and a
// save afterwards either succeeds and reopens or is refused with a message.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "editor/calc/calc_window.h"
#include "editor/tabs/tab_fillers.h"
#include "tests/editor/editor_fixture.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// The five ways of making a text are about equally likely: a fixed odd one, a whole number, a
// decimal number, a run of one letter, or a jumble of number characters. The last two may also
// come out empty.
std::string RandomText(std::mt19937& rng) {
  static const char* const kOdd[] = {"",      "-",       ".",      ",",          "1e5",     "1e400", "-0",
                                     "nan",   "inf",     "0x10",   " 12 ",       "12,34",   "1.234", "abc",
                                     "\r\n",  "\xe2\x82\xac", "65536", "-32769", "89597",   "2100000001", "6.399",
                                     "0.005", "-107,500", "3,276,700", "4200000000", "1,2,3", "--5"};
  switch (rng() % 5) {
    case 0: return kOdd[rng() % std::size(kOdd)];
    // The range is -100000 to 100000, so both ends lie beyond what a 16-bit field can hold. The
    // cast comes before the subtraction because rng() is unsigned: 5 - 100000 would wrap round
    // instead of giving -99995.
    case 1: return std::to_string(static_cast<long long>(rng() % 200001) - 100000);
    case 2: {
      // The quotient lies in 0 to just under 1, so x starts between -0.5 and 0.5 and is then
      // doubled 0 to 39 times. Small exponents give pure fractions, large ones magnitudes of up to
      // 2^38.
      const double x = std::ldexp(static_cast<double>(rng()) / 4294967296.0 - 0.5, static_cast<int>(rng() % 40));
      return std::to_string(x);
    }
    case 3: return std::string(rng() % 300, static_cast<char>('a' + rng() % 26));
    default: {
      std::string text;
      const char alphabet[] = "0123456789.,-+eE ";
      // The length is 0 to 11. One is taken off sizeof because the array also holds its closing
      // NUL, which must not get into the text.
      for (std::size_t n = rng() % 12; n > 0; --n) text += alphabet[rng() % (sizeof alphabet - 1)];
      return text;
    }
  }
}

// Controls a user can act on, without the file commands and Exit.
std::vector<toolkit::Control*> Targets(toolkit::Form& form) {
  // The pointers are borrowed from the form, which keeps ownership, so the list may be used only
  // while the form lives and keeps its controls.
  std::vector<toolkit::Control*> out;
  for (const auto& control : form.Controls()) {
    const auto kind = control->Kind();
    const std::string& name = control->Name();
    // The prefixes catch the numbered button of each tab, such as cmdOpen0 and cmdOpen5. Exit
    // would unload the form in the middle of the run, and cmdAgree runs the open command too.
    if (kind == toolkit::ControlKind::kCommandButton &&
        (name.starts_with("cmdOpen") || name.starts_with("cmdSave") || name.starts_with("cmdExit") ||
         name == "cmdAgree" || name == "cmdPrint")) {
      continue;
    }
    out.push_back(control.get());
  }
  return out;
}

// A text box gets a double-click in 1 of 4 cases, a text typed piece by piece in 1 of 4 (3/4 times
// 1/3) and a whole text at once in the other half.
void Act(toolkit::Control& c, std::mt19937& rng) {
  switch (c.Kind()) {
    case toolkit::ControlKind::kTextBox:
      if (rng() % 4 == 0) {
        c.DblClick();
      } else if (rng() % 3 == 0) {
        const std::string text = RandomText(rng);
        // Each prefix is set as its own change, as typing would do: "-5" passes through "-" first.
        // It stops after 19 characters, which keeps a run of 299 letters short, and an empty text
        // sets nothing.
        for (std::size_t n = 1; n <= text.size() && n < 20; ++n) c.SetText(text.substr(0, n));
      } else {
        c.SetText(RandomText(rng));
      }
      return;
    case toolkit::ControlKind::kComboBox:
      // The index runs from -3 to 56, so negative picks and high ones are tried as well as
      // ordinary ones.
      c.SetListIndex(static_cast<int>(rng() % 60) - 3);
      return;
    case toolkit::ControlKind::kCheckBox:
      c.SetValue(static_cast<int>(rng() % 3));
      return;
    default:
      if (rng() % 2 == 0) {
        c.Click();
      } else {
        c.DblClick();
      }
      return;
  }
}

// A stored value whose shown form lies inside the row's accepted range (within rounding).
void ExpectAccepted(const tabs::Binding& row, const AircraftModel& before, const AircraftModel& after,
                    const std::string& sample) {
  if (!row.rule.editable || row.rule.special != nullptr || row.shown != tabs::Shown::kNumber) return;
  if (!tabs::InVersions(row.versions, after.FileVersion)) return;
  for (int i = 0; i < row.count; ++i) {
    const std::int64_t was = tabs::BoundValue(row, before, i);
    std::int64_t now = tabs::BoundValue(row, after, i);
    // A value the edits left alone is not judged: the sample may have come with one outside the
    // range, and only what a rule stored is at issue.
    if (was == now) continue;
    const tabs::StoredConversion stored = tabs::StoreConversionOf(row);
    // A field kept as an unsigned word sits in a signed one: 40000 is held as -25536 and must be
    // turned back before it is compared with the range.
    if (stored.unsignedWord) now = WordToUnsigned(static_cast<std::int16_t>(now));
    // This undoes the stored conversion: scale back by factor and divisor, then take off the
    // offset. With factor 2, divisor 1 and offset 0, a stored 5 is a shown 2.5.
    const double x = static_cast<double>(now) / stored.factor * stored.divisor - stored.offset;
    // Half a stored step, measured in shown units, is what rounding may add. With factor 10 and
    // divisor 1 that is 0.05; the 1e-9 covers floating-point error.
    const double slack = std::abs(stored.divisor / stored.factor) * 0.5 + 1e-9;
    EXPECT_GE(x, row.rule.min - slack) << sample << " " << row.Key(i);
    EXPECT_LE(x, row.rule.max + slack) << sample << " " << row.Key(i);
  }
}

TEST(RandomEdits, NeverCrashStoreOnlyAcceptedValuesAndSaveOrRefuse) {
  const fs::path samples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
  const fs::path dir = TempFolder("random-edits");
  // One fixed seed serves the whole run. The samples share the generator, so the edits a sample
  // gets depend on the samples the folder listing gave before it.
  std::mt19937 rng(20261225);
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() != ".air") continue;
    const std::string sample = entry.path().filename().string();
    EditorFixture editor;
    ASSERT_TRUE(editor.Open(entry.path())) << sample;
    const AircraftModel opened = editor.Model();
    const auto mainForm = Targets(editor.Form());
    const auto calc = Targets(editor.editor.CalcForm());
    for (int step = 0; step < 3000; ++step) {
      toolkit::Form& calcForm = editor.editor.CalcForm();
      // While frmCalc is shown only its own controls are acted on. About one step in 50 goes back,
      // so both windows get their share of the steps.
      if (calcForm.Shown()) {
        if (rng() % 50 == 0) {
          calcForm("cmdBack").Click();
        } else {
          toolkit::Control* target = calc[rng() % calc.size()];
          if (target->Name() != "cmdExitC") Act(*target, rng);
        }
      } else {
        Act(*mainForm[rng() % mainForm.size()], rng);
      }
      // No step is judged by its messages; they are dropped here so that they do not pile up over
      // 3000 steps.
      editor.dialogs.ClearRecords();
    }
    if (editor.editor.CalcForm().Shown()) editor.editor.CalcForm()("cmdBack").Click();
    ASSERT_TRUE(editor.Form().Loaded()) << sample;

    const AircraftModel& edited = editor.Model();
    for (const auto& table : {tabs::DescriptionBindings(), tabs::GeneralBindings(), tabs::AirframeBindings(),
                              tabs::EnginesBindings(), tabs::MiscellaneousBindings(), tabs::ReferenceBindings(),
                              calc::CalcBindings()}) {
      for (const tabs::Binding& row : table) ExpectAccepted(row, opened, edited, sample);
    }
    // The total must follow the first four tanks after whatever edits were made. Each is widened
    // as an unsigned word before adding, so a capacity above 32767 counts as positive.
    EXPECT_EQ(edited.FuelTotal, WordToUnsigned(edited.TankCap[0]) + WordToUnsigned(edited.TankCap[1]) +
                                    WordToUnsigned(edited.TankCap[2]) + WordToUnsigned(edited.TankCap[3]))
        << sample;

    // The file name has to be queued before the click, because the save asks for it while the
    // click is being handled.
    const fs::path saved = dir / ("edited-" + sample);
    editor.dialogs.QueueFile(saved.string());
    editor.Form()("cmdSave0").Click();
    const auto boxes = editor.TakeBoxes();
    ASSERT_FALSE(boxes.empty()) << sample;
    if (boxes.back().second.starts_with("Modified .AIR file saved as")) {
      EXPECT_TRUE(editor.Open(saved)) << sample;
      for (const auto& [title, text] : editor.TakeBoxes()) {
        EXPECT_NE(title, "Flightwright Error") << sample << ": " << text;
      }
    } else {
      // The refusal is the last box and the reason comes before it, hence at least two boxes. No
      // file may be left behind under the chosen name.
      EXPECT_EQ(boxes.back().second, "Changes not saved !") << sample;
      EXPECT_GE(boxes.size(), 2u) << sample << ": a refused save says why";
      EXPECT_FALSE(fs::exists(saved)) << sample;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tavo32::testing
