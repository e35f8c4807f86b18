// `tavo32 set FILE CONTROL=TEXT... [-o OUT]`: each edit goes into the control as if typed into
// the window, so the field rules check, convert and store it; a refused edit is reported with
// the window's message, and then nothing is written.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/open_save.h"
#include "editor/calc/calc_window.h"
#include "editor/cli/console.h"
#include "editor/cli/editor_values.h"
#include "editor/cli/headless.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/tab_fillers.h"
#include "messages/message_boxes.h"
#include "toolkit/user_actions.h"

namespace tavo32::cli {
namespace {

using toolkit::Control;
using toolkit::ControlKind;

struct Edit {
  std::string control;  // as given: NAME, NAME(i) or frmCalc.NAME
  std::string text;
};

// The binding row that takes edits of the control, for the number test; nullptr when no
// numeric row does (texts, lists, handlers of their own).
const tabs::Binding* NumericRow(const Control& control, bool onCalc, int version) {
  const tabs::Binding* row = onCalc ? tabs::RuleRow(calc::CalcTables(), control.Name(), control.Index(), version)
                                    : tabs::RuleRow(tabs::MainWindowBindings(), control.Name(), control.Index(), version);
  return row != nullptr && row->shown == tabs::Shown::kNumber ? row : nullptr;
}

class Editor {
 public:
  Editor(OpenedEditor& opened, const toolkit::Locale& locale) : opened_(opened), locale_(locale) {}

  // Applies one edit; returns the refusal (empty when the edit was taken). Warnings the
  // window shows for an accepted value are added to `warnings`.
  std::string Apply(const Edit& edit, std::vector<std::string>& warnings) {
    commands::HeadlessEditor& ed = opened_.Editor();
    const commands::ControlName named = commands::ParseControlName(edit.control);
    const bool onCalc = named.onCalc;
    if (onCalc) {
      if (!opened_.OpenCalc()) return "frmCalc cannot be opened for this file";
    } else {
      opened_.CloseCalc();
    }
    toolkit::Form& form = ed.FormOf(named);
    Control* control = ed.Find(named);
    if (control == nullptr) return "no control named " + edit.control;
    if (!editor::EffectivelyVisible(form, *control)) return edit.control + " is not shown for this file";
    if (!control->Enabled()) return edit.control + " is disabled";
    if (control->Locked()) return edit.control + " is read-only";

    ed.Dialogs().ClearRecords();
    std::string refused = Enter(*control, onCalc, edit);
    if (!refused.empty()) return refused;
    for (const auto& box : ed.Dialogs().Messages()) {
      if (box.title == messages::kDataErrorTitle || box.title == messages::kErrorTitle) {
        refused += (refused.empty() ? "" : " ") + ConsoleText(box.text);
      } else if (box.title == messages::kWarningTitle) {
        warnings.push_back(edit.control + ": " + ConsoleText(box.text));
      }
    }
    return refused;
  }

 private:
  std::string Enter(Control& control, bool onCalc, const Edit& edit) {
    switch (control.Kind()) {
      case ControlKind::kTextBox:
        if (NumericRow(control, onCalc, opened_.Model().FileVersion) != nullptr && !locale_.ToDouble(edit.text)) {
          // The window ignores such a text without a word; here that would lose the edit.
          return "\"" + edit.text + "\" is not a number (the window ignores it)";
        }
        if (control.MaxLength() > 0 && static_cast<int>(edit.text.size()) > control.MaxLength()) {
          return edit.control + " takes at most " + std::to_string(control.MaxLength()) + " characters";
        }
        toolkit::PasteText(control, edit.text);
        return {};
      case ControlKind::kCheckBox:
        if (edit.text.size() != 1 || !toolkit::SetCheckBoxValue(control, edit.text[0] - '0')) {
          return "a check box takes 0, 1 or 2";
        }
        return {};
      case ControlKind::kOptionButton:
        if (edit.text != "1") return "an option button can only be selected (=1)";
        toolkit::ClickControl(control);
        return {};
      case ControlKind::kComboBox: {
        const auto& list = control.List();
        auto found = std::find(list.begin(), list.end(), edit.text);
        int index = found != list.end() ? static_cast<int>(found - list.begin()) : -1;
        if (index < 0 && !edit.text.empty() && std::all_of(edit.text.begin(), edit.text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
          index = std::stoi(edit.text.substr(0, 6));
        }
        if (!toolkit::PickListEntry(control, index)) return "no entry \"" + edit.text + "\" in the list";
        return {};
      }
      default:
        return edit.control + " takes no value";
    }
  }

  OpenedEditor& opened_;
  const toolkit::Locale& locale_;
};

}  // namespace

int SetCommand(const command_line::SetArgs& args) {
  const std::optional<std::string> file = args.file;
  const std::optional<std::string>& out = args.out;
  const toolkit::Locale& locale = args.locale;
  std::vector<Edit> edits;
  for (const command_line::ControlEdit& edit : args.edits) edits.push_back({edit.control, edit.text});
  OpenedEditor opened(*file, locale);
  if (!opened.ok()) {
    PutLine(stderr, *file + ": " + ConsoleText(opened.error()));
    return 1;
  }
  Editor editor(opened, locale);
  std::vector<std::string> refusals, warnings;
  for (const Edit& edit : edits) {
    const std::string refused = editor.Apply(edit, warnings);
    if (!refused.empty()) refusals.push_back(edit.control + "=" + edit.text + ": " + refused);
  }
  opened.CloseCalc();
  for (const std::string& warning : warnings) PutLine(stderr, "warning: " + warning);
  if (!refusals.empty()) {
    for (const std::string& refusal : refusals) PutLine(stderr, refusal);
    PutLine(stderr, "tavo32 set: nothing written (" + std::to_string(refusals.size()) + " of " +
                        std::to_string(edits.size()) + (edits.size() == 1 ? " edit" : " edits") + " refused)");
    return 1;
  }
  const std::string target = out.value_or(*file);
  const SaveResult saved = SaveAircraftFile(opened.Editor().Model(), target);
  if (!saved.ok) {
    PutLine(stderr, SaveFailureText(target, saved));
    return 1;
  }
  return 0;
}

}  // namespace tavo32::cli
