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

namespace tavo32::cli {
namespace {

using toolkit::Control;
using toolkit::ControlKind;

constexpr std::string_view kCalcPrefix = "frmCalc.";

struct Edit {
  std::string control;  // as given: NAME, NAME(i) or frmCalc.NAME
  std::string text;
};

// The binding row that takes edits of the control, for the number test; nullptr when no
// numeric row does (texts, lists, handlers of their own).
const tabs::Binding* NumericRow(const Control& control, bool onCalc, int version) {
  static const std::span<const tabs::Binding> calc[] = {calc::CalcBindings()};
  const tabs::Binding* row = onCalc ? tabs::RuleRow(calc, control.Name(), control.Index(), version)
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
    const bool onCalc = std::string_view(edit.control).starts_with(kCalcPrefix);
    const std::string key = onCalc ? edit.control.substr(kCalcPrefix.size()) : edit.control;
    if (onCalc) {
      if (!opened_.OpenCalc()) return "frmCalc cannot be opened for this file";
    } else {
      opened_.CloseCalc();
    }
    toolkit::Form& form = onCalc ? ed.CalcForm() : ed.MainForm();
    Control* control = form.FindKey(key);
    if (control == nullptr) return "no control named " + edit.control;
    if (!editor::EffectivelyVisible(form, *control)) return edit.control + " is not shown for this file";
    if (!control->Enabled()) return edit.control + " is disabled";
    if (control->Locked()) return edit.control + " is read-only";

    ed.Dialogs().ClearRecords();
    std::string refused = Enter(form, *control, onCalc, edit);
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
  std::string Enter(toolkit::Form& form, Control& control, bool onCalc, const Edit& edit) {
    switch (control.Kind()) {
      case ControlKind::kTextBox:
        if (NumericRow(control, onCalc, opened_.Model().FileVersion) != nullptr && !locale_.ToDouble(edit.text)) {
          // The window ignores such a text without a word; here that would lose the edit.
          return "\"" + edit.text + "\" is not a number (the window ignores it)";
        }
        if (control.MaxLength() > 0 && static_cast<int>(edit.text.size()) > control.MaxLength()) {
          return edit.control + " takes at most " + std::to_string(control.MaxLength()) + " characters";
        }
        // A typed text raises Change even when it is the text already there.
        if (control.Text() == edit.text) {
          form.Raise(control, toolkit::Event::kChange);
        } else {
          control.SetText(edit.text);
        }
        return {};
      case ControlKind::kCheckBox: {
        if (edit.text != "0" && edit.text != "1" && edit.text != "2") return "a check box takes 0, 1 or 2";
        const int value = edit.text[0] - '0';
        if (control.Value() == value) {
          form.Raise(control, toolkit::Event::kClick);
        } else {
          control.SetValue(value);
        }
        return {};
      }
      case ControlKind::kOptionButton:
        if (edit.text != "1") return "an option button can only be selected (=1)";
        if (control.Value() == 0) {
          control.SetValue(1);
        } else {
          control.Click();
        }
        return {};
      case ControlKind::kComboBox: {
        const auto& list = control.List();
        auto found = std::find(list.begin(), list.end(), edit.text);
        int index = found != list.end() ? static_cast<int>(found - list.begin()) : -1;
        if (index < 0 && !edit.text.empty() && std::all_of(edit.text.begin(), edit.text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
          index = std::stoi(edit.text.substr(0, 6));
        }
        if (index < 0 || index >= static_cast<int>(list.size())) return "no entry \"" + edit.text + "\" in the list";
        if (control.ListIndex() == index) {
          form.Raise(control, toolkit::Event::kClick);
        } else {
          control.SetListIndex(index);
        }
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
    PutLine(stderr, target + ": " + saved.message);
    return 1;
  }
  return 0;
}

}  // namespace tavo32::cli
