// Undo and redo over random edits of every sample: one edit of every control a binding row, an
// option group or a list takes (frmCalc's too), then random actions of every kind a user has
// (keys, pastes, clicks, picks, focus moves, double-clicks). Undoing every step must give back the
// file the unedited Save wrote, byte for byte; redoing every step the edited one. Neither shows a
// box.

#include <gtest/gtest.h>

#include <random>

#include "aircraft/fsfs.h"
#include "aircraft/open_save.h"
#include "editor/calc/calc_window.h"
#include "editor/tabs/tab_fillers.h"
#include "tests/editor/editor_fixture.h"
#include "toolkit/user_actions.h"

namespace tavo32::testing {
namespace {

namespace fs = std::filesystem;

// The file as it stands, with an FSFS file's two scrambling seeds (drawn anew by every save)
// replaced by fixed ones, so that two saves of one model compare equal.
Bytes Comparable(const Bytes& file) {
  AircraftModel model;
  if (!OpenAircraft(file, model).ok() || model.FileVersion != kVersionFsfs) return file;
  return WriteFsfs(model, [] { return 12345; });
}

Bytes FileBytes(const fs::path& path) {
  Bytes bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
  return bytes;
}

// What Save would write for the model now (empty when it would refuse).
Bytes WhatSaveWrites(const AircraftModel& model) {
  AircraftModel copy = model;
  Bytes bytes;
  if (!BuildAircraftFile(copy, "s.air", bytes).ok) return {};
  return Comparable(bytes);
}

std::string RandomText(std::mt19937& rng, const std::string& shown) {
  static const char* const kOdd[] = {"",   "-",   "abc", "1e5", "12,34", "1.234", "65536", "-32769", "6.399",
                                     "25", "0.5", "7",   "40000", "2100000001", "3,276,700", "x"};
  switch (rng() % 4) {
    case 0: return kOdd[rng() % std::size(kOdd)];
    case 1: return shown + std::to_string(rng() % 10);  // a key at the end
    case 2: return shown.empty() ? shown : shown.substr(0, shown.size() - 1);  // a backspace
    default: return std::to_string(static_cast<long long>(rng() % 2001) - 1000);
  }
}

// One action of a user on the control.
void Act(toolkit::Control& c, std::mt19937& rng) {
  switch (c.Kind()) {
    case toolkit::ControlKind::kTextBox:
      switch (rng() % 5) {
        case 0: toolkit::FocusControl(c); return;
        case 1: toolkit::DoubleClickControl(c); return;
        case 2: toolkit::PasteText(c, RandomText(rng, c.Text())); return;
        default: toolkit::TypeText(c, RandomText(rng, c.Text())); return;
      }
    case toolkit::ControlKind::kComboBox:
      if (!c.List().empty()) toolkit::PickListEntry(c, static_cast<int>(rng() % c.List().size()));
      return;
    case toolkit::ControlKind::kCheckBox:
      if (rng() % 2 == 0) {
        toolkit::ClickControl(c);
      } else {
        toolkit::SetCheckBoxValue(c, static_cast<int>(rng() % 3));
      }
      return;
    default:
      toolkit::ClickControl(c);
      return;
  }
}

// Controls a user can act on, without the file commands, Print and the two EXITs.
std::vector<toolkit::Control*> Targets(toolkit::Form& form) {
  std::vector<toolkit::Control*> out;
  for (const auto& control : form.Controls()) {
    const std::string& name = control->Name();
    if (control->Kind() == toolkit::ControlKind::kCommandButton &&
        (name.starts_with("cmdOpen") || name.starts_with("cmdSave") || name.starts_with("cmdExit") ||
         name == "cmdAgree" || name == "cmdPrint")) {
      continue;
    }
    if (control->Kind() != toolkit::ControlKind::kFrame && control->Kind() != toolkit::ControlKind::kLabel) {
      out.push_back(control.get());
    }
  }
  return out;
}

// Every control that takes an edit: one number (or text) typed into each box, a click on each
// check box and option, a pick in each list.
void EditEveryControl(EditorFixture& editor, toolkit::Form& form, std::mt19937& rng) {
  for (toolkit::Control* c : Targets(form)) {
    if (!c->Visible() || !c->Enabled() || c->Locked()) continue;
    switch (c->Kind()) {
      case toolkit::ControlKind::kTextBox: toolkit::TypeText(*c, std::to_string(rng() % 90 + 1)); break;
      case toolkit::ControlKind::kCheckBox:
      case toolkit::ControlKind::kOptionButton: toolkit::ClickControl(*c); break;
      case toolkit::ControlKind::kComboBox: Act(*c, rng); break;
      default: break;
    }
  }
  editor.dialogs.ClearRecords();
}

int UndoAll(EditorFixture& editor) {
  int steps = 0;
  while (editor.editor.App().History().Undo()) ++steps;
  return steps;
}

int RedoAll(EditorFixture& editor) {
  int steps = 0;
  while (editor.editor.App().History().Redo()) ++steps;
  return steps;
}

TEST(UndoProperty, UndoingEveryStepSavesTheUneditedFileAndRedoingThemTheEditedOne) {
  const fs::path samples = fs::path(PROJECT_SOURCE_DIR) / "samples" / "aircraft";
  const fs::path dir = TempFolder("undo-property");
  std::mt19937 rng(20270102);
  int samplesRun = 0;
  for (const auto& entry : fs::directory_iterator(samples)) {
    if (entry.path().extension() != ".air") continue;
    const std::string sample = entry.path().filename().string();
    SCOPED_TRACE(sample);
    EditorFixture editor;
    ASSERT_TRUE(editor.Open(entry.path()));
    for (auto group : {editor::Group::kLocations, editor::Group::kSurfaces, editor::Group::kEngineUnknowns,
                       editor::Group::kScalars}) {
      editor.editor.Window().ShowGroup(group);
    }
    // Each sample saves into folders of its own under the same file name (which FS5 files store).
    const fs::path uneditedDir = dir / sample / "unedited";
    const fs::path undoneDir = dir / sample / "undone";
    fs::create_directories(uneditedDir);
    fs::create_directories(undoneDir);
    editor.dialogs.QueueFile((uneditedDir / "s.air").string());
    editor.Form()("cmdSave0").Click();
    const Bytes unedited = Comparable(FileBytes(uneditedDir / "s.air"));
    ASSERT_EQ(WhatSaveWrites(editor.Model()), unedited);
    editor.dialogs.ClearRecords();

    EditEveryControl(editor, editor.Form(), rng);
    const bool hasCalc = editor.Model().FileVersion != kVersionFsfs;
    toolkit::Form& calc = editor.editor.CalcForm();
    if (hasCalc) {
      editor.Form()("cmdSecondary").Click();
      ASSERT_TRUE(calc.Shown());
      EditEveryControl(editor, calc, rng);
      calc("cmdBack").Click();
    }
    const auto mainTargets = Targets(editor.Form());
    const auto calcTargets = Targets(calc);
    for (int step = 0; step < 1500; ++step) {
      if (calc.Shown()) {
        toolkit::Control* target = calcTargets[rng() % calcTargets.size()];
        if (target->Name() != "cmdExitC") Act(*target, rng);
      } else {
        Act(*mainTargets[rng() % mainTargets.size()], rng);
      }
      editor.dialogs.ClearRecords();
    }
    if (calc.Shown()) calc("cmdBack").Click();
    const Bytes edited = WhatSaveWrites(editor.Model());
    ASSERT_NE(edited, unedited);
    ASSERT_TRUE(editor.Form().Modified());

    const int steps = UndoAll(editor);
    EXPECT_GT(steps, 100);
    EXPECT_TRUE(editor.dialogs.Messages().empty());
    EXPECT_FALSE(editor.Form().Modified());
    EXPECT_EQ(WhatSaveWrites(editor.Model()), unedited);

    EXPECT_EQ(RedoAll(editor), steps);
    EXPECT_TRUE(editor.dialogs.Messages().empty());
    EXPECT_TRUE(editor.Form().Modified());
    EXPECT_EQ(WhatSaveWrites(editor.Model()), edited);

    EXPECT_EQ(UndoAll(editor), steps);
    editor.dialogs.QueueFile((undoneDir / "s.air").string());
    editor.Form()("cmdSave0").Click();
    EXPECT_EQ(Comparable(FileBytes(undoneDir / "s.air")), unedited);
    ++samplesRun;
  }
  EXPECT_EQ(samplesRun, 7);
}

}  // namespace
}  // namespace tavo32::testing
