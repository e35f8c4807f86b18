#include "editor/cli/editor_values.h"

#include <algorithm>

#include "aircraft/open_save.h"
#include "editor/commands/file_commands.h"

namespace tavo32::cli {
namespace {

using toolkit::Control;
using toolkit::ControlKind;

// Boxes that describe the file on disk rather than the aircraft in it.
bool DescribesTheFile(const Control& control) {
  return control.Name() == "txtFileName" || control.Name() == "txtFileLen" || control.Name() == "txtFileTitle";
}

// A box shows the blanks that pad a version's fixed-width text as nothing; they are no difference.
std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string CheckValue(int value) {
  switch (value) {
    case 0: return "unchecked";
    case 1: return "checked";
    default: return "grey";
  }
}

void Collect(toolkit::Form& form, const std::string& window, bool formShown, std::vector<ShownValue>& out) {
  for (const auto& c : form.Controls()) {
    const Control& control = *c;
    if (DescribesTheFile(control)) continue;
    ShownValue v;
    v.window = window;
    v.key = control.Key();
    switch (control.Kind()) {
      case ControlKind::kTextBox: v.value = WithoutTrailingBlanks(control.Text()); break;
      case ControlKind::kCheckBox: v.value = CheckValue(control.Value()); break;
      case ControlKind::kComboBox: {
        const int i = control.ListIndex();
        v.value = i >= 0 && i < static_cast<int>(control.List().size()) ? control.List()[static_cast<std::size_t>(i)]
                                                                         : std::string();
        break;
      }
      case ControlKind::kOptionButton: {
        // The group once, at its first button: the caption of the selected one.
        const auto group = form.Array(control.Name());
        if (group.empty() || group.front() != &control) continue;
        v.key = control.Name();
        v.name = editor::NameOfControl(form, control);
        v.name.label.clear();
        for (const Control* option : group) {
          if (option->Value() != 0) v.value = editor::ShownCaption(option->Caption());
          v.shown = v.shown || (formShown && editor::EffectivelyVisible(form, *option));
        }
        out.push_back(std::move(v));
        continue;
      }
      default: continue;
    }
    v.name = editor::NameOfControl(form, control);
    // frmCalc has no tabs; it is the window the Miscellaneous tab's button opens.
    if (window == "frmCalc") v.name.tab = "Secondary Aerodynamics (1100)";
    v.shown = formShown && editor::EffectivelyVisible(form, control);
    out.push_back(std::move(v));
  }
}

}  // namespace

OpenedEditor::OpenedEditor(const std::string& path, const toolkit::Locale& locale)
    : editor_(std::make_unique<commands::HeadlessEditor>(locale, std::string())) {
  // The open's own message names the file and the reason; the window's box would add its advice.
  AircraftModel probe;
  if (const OpenResult opened = OpenAircraftFile(path, probe); !opened.ok()) {
    error_ = OpenFailureText(opened);
    return;
  }
  commands::HeadlessEditor& ed = *editor_;
  ed.Dialogs().QueueFile(commands::FullPath(path));
  ed.MainForm()("cmdAgree").Click();
  if (!ed.MainForm().Loaded() || !ed.Files().State().FileLoaded) {
    for (const auto& box : ed.Dialogs().Messages()) error_ += (error_.empty() ? "" : " ") + box.text;
    if (error_.empty()) error_ = "the file could not be opened";
    return;
  }
  // Every group the user can reach; FSFS files hide the Scalars group's way in.
  editor::MainWindow& window = ed.Window();
  for (auto group : {editor::Group::kLocations, editor::Group::kSurfaces, editor::Group::kEngineUnknowns}) {
    window.ShowGroup(group);
  }
  toolkit::Form& mainForm = ed.MainForm();
  if (mainForm("cmdShowScal").Visible() || mainForm("lblTab4", 35).Visible()) window.ShowGroup(editor::Group::kScalars);
  ed.Dialogs().ClearRecords();
  ok_ = true;
}

bool OpenedEditor::OpenCalc() {
  toolkit::Form& calc = editor_->CalcForm();
  if (calc.Shown()) return true;
  toolkit::Form& mainForm = editor_->MainForm();
  if (!editor::EffectivelyVisible(mainForm, mainForm("cmdSecondary"))) return false;
  mainForm("cmdSecondary").Click();
  return calc.Shown();
}

void OpenedEditor::CloseCalc() {
  toolkit::Form& calc = editor_->CalcForm();
  if (calc.Shown()) calc("cmdBack").Click();
}

std::vector<ShownValue> OpenedEditor::Values() {
  std::vector<ShownValue> values;
  CloseCalc();
  Collect(editor_->MainForm(), "frmKorvel", true, values);
  const bool calcOpen = OpenCalc();
  Collect(editor_->CalcForm(), "frmCalc", calcOpen, values);
  CloseCalc();
  return values;
}

}  // namespace tavo32::cli
