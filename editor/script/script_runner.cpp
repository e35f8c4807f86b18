/*
 * Replays user actions on a windowless editor and prints a JSON line for each. Run reads the
 * lines, RunLine hands the action to Execute, and the Outcome carries the error and any extra
 * members back into the report. Opening, saving and printing click the form's own buttons, so the
 * answer to a dialog is queued before the click that may ask for it. All lines work on the one
 * editor_, so what a line does depends on those before it.
 */
#include "editor/script/script_runner.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>

#include "editor/json/model_json.h"
#include "toolkit/user_actions.h"

namespace tavo32::script {
namespace {

// A piece of a script line quoted in an error: at most kEchoLength bytes (never in the middle of a
// UTF-8 character), so a huge line is not printed back whole.
std::string Echo(std::string_view piece) {
  if (piece.size() <= kEchoLength) return std::string(piece);
  // The piece is longer than the limit here, so piece[cut] exists. If a three-byte character spans
  // bytes 199 to 201, byte 200 is a continuation byte, cut steps back to 199 and the character is
  // dropped whole.
  std::size_t cut = kEchoLength;
  while (cut > 0 && (static_cast<unsigned char>(piece[cut]) & 0xC0) == 0x80) --cut;
  return std::string(piece.substr(0, cut)) + "...";
}

using toolkit::Control;
using toolkit::ControlKind;

// Splits off the first blank-separated word; the rest starts after one blank.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  const auto blank = text.find(' ');
  if (blank == std::string_view::npos) return {text, {}};
  // Just one blank is dropped, so with two blanks between a name and x the rest is " x", its
  // leading blank kept.
  return {text.substr(0, blank), text.substr(blank + 1)};
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first odd character without an error, so "12x" is refused by ptr !=
  // end, and a number too large for int by ec.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

json::Json ControlJson(const Control& control) {
  json::Json out = {{control.Kind() == ControlKind::kTextBox ? "Text" : "Caption", json::Text(control.Text())},
                    {"Visible", control.Visible()},
                    {"Enabled", control.Enabled()}};
  switch (control.Kind()) {
    case ControlKind::kCheckBox: out["Value"] = control.Value(); break;
    case ControlKind::kOptionButton: out["Value"] = control.Value() != 0; break;
    case ControlKind::kComboBox:
      out["ListIndex"] = control.ListIndex();
      out["ListCount"] = control.List().size();
      break;
    default: break;
  }
  return out;
}

}  // namespace

std::string DecodeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[i + 1]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '\\': out += '\\'; break;
      default:  // not an escape: keep both characters
        out += text[i];
        out += text[i + 1];
        break;
    }
    // Steps over the second character too. That makes \\n a backslash and an n: the two
    // backslashes are consumed as a pair, so the n is not read as part of an escape.
    ++i;
  }
  return out;
}

ScriptRunner::ScriptRunner(toolkit::Locale locale, std::string supportAddress)
    : editor_(std::move(locale), std::move(supportAddress)) {}

bool ScriptRunner::RunLine(int n, std::string_view line, std::ostream& out) {
  // Comes before the blank test, so that an empty line with a Windows line ending counts as blank.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return true;
  const auto [action, rest] = SplitWord(line);

  // Leaves just this line's boxes for the report below.
  editor_.Dialogs().ClearRecords();
  const Outcome outcome = Execute(action, rest);

  json::Json boxes = json::Json::array();
  for (const auto& box : editor_.Dialogs().Messages()) boxes.push_back({json::Text(box.title), json::Text(box.text)});
  json::Json report = {{"n", n}, {"boxes", std::move(boxes)}};
  if (outcome.extras.is_object()) {
    for (const auto& [name, value] : outcome.extras.items()) report[name] = value;
  }
  if (!outcome.error.empty()) report["error"] = json::Text(outcome.error);
  // Line escapes line breaks inside texts, so a report is one physical line. The flush lets a
  // program at the other end of a pipe read it before sending its next action.
  out << json::Line(report) << '\n' << std::flush;
  return outcome.error.empty();
}

int ScriptRunner::Run(std::istream& in, std::ostream& out) {
  int errors = 0;
  int n = 0;
  std::string line;
  // Ended() comes first, so no line is taken from the stream once the main window is gone. n also
  // counts comments and blank lines and so matches the line in the script.
  while (!Ended() && std::getline(in, line)) {
    if (!RunLine(++n, line, out)) ++errors;
  }
  return errors;
}

constexpr const char* kCalcIsOpen = "frmCalc is open: only its controls (frmCalc.NAME) take actions until back";

ScriptRunner::Outcome ScriptRunner::Execute(std::string_view action, std::string_view rest) {
  if (Ended()) return {"the editor has ended", {}};
  const bool calcOpen = editor_.CalcForm().Shown();
  const bool onMainWindow = action == "open" || action == "cancel" || action == "save" || action == "calc";
  if (calcOpen && onMainWindow) return {kCalcIsOpen, {}};
  if (action == "open") return rest.empty() ? Outcome{"open needs a PATH", {}} : Open(rest, false);
  if (action == "cancel") return Open({}, true);
  if (action == "save") return Save(rest);
  if (action == "type") return Type(rest, true);
  if (action == "set") return Type(rest, false);
  if (action == "click") return ClickControl(rest);
  if (action == "select") return Select(rest);
  if (action == "dblclick") return DoubleClick(rest);
  if (action == "dump") {
    toolkit::Form& calc = editor_.CalcForm();
    // Null while the window is closed, so "calc" is present in both cases.
    const json::Json calcJson =
        calc.Shown() ? json::Json{{"caption", json::Text(calc.Caption())}, {"controls", DumpControls(calc)}} : json::Json();
    return {{},
            {{"controls", DumpControls(editor_.MainForm())},
             {"calc", calcJson},
             {"caption", json::Text(editor_.MainForm().Caption())}}};
  }
  if (action == "model") return {{}, {{"model", json::ModelJson(editor_.Model())}}};
  if (action == "calc") return OpenCalc();
  if (action == "back") return Back();
  if (action == "print") return Print(rest);
  if (action == "undo") return Step(true);
  if (action == "redo") return Step(false);
  return {"unknown action: " + Echo(action), {}};
}

ScriptRunner::Outcome ScriptRunner::Open(std::string_view path, bool cancel) {
  if (cancel) {
    // Queued before the click below, which is what asks for the file.
    editor_.Dialogs().QueueCancel();
  } else {
    editor_.Dialogs().QueueFile(commands::FullPath(std::string(path)));
  }
  // Until "I agree !!" has run, the first open is the one it starts.
  Control& agree = editor_.MainForm()("cmdAgree");
  if (agree.Visible()) {
    agree.Click();
  } else {
    editor_.MainForm()("cmdOpen0").Click();
  }
  return {};
}

ScriptRunner::Outcome ScriptRunner::Save(std::string_view rest) {
  bool answerNo = false;
  // A trailing " no" is taken as the answer, not as part of the path. The word alone, as in "save
  // no", has no blank before it in rest and names a file.
  if (rest.ends_with(" no")) {
    answerNo = true;
    rest.remove_suffix(3);
  }
  if (rest.empty()) return {"save needs a PATH", {}};
  const std::string path = commands::FullPath(toolkit::WithDefaultExtension(std::string(rest), "air"));
  editor_.Dialogs().QueueFile(path);
  // The command alone decides whether it asks.
  editor_.Dialogs().AnswerNextQuestion(answerNo ? toolkit::kAnswerNo : toolkit::kAnswerYes);
  editor_.MainForm()("cmdSave0").Click();
  return {};
}

ScriptRunner::Outcome ScriptRunner::Print(std::string_view rest) {
  bool answerNo = false;
  if (rest.ends_with(" no")) {
    answerNo = true;
    rest.remove_suffix(3);
  }
  // Unlike save, print without a path is a valid action: the dialog is cancelled, and no answer to
  // a question is queued.
  if (rest.empty()) {
    editor_.Dialogs().QueueCancel();
  } else {
    const std::string path =
        commands::FullPath(toolkit::WithDefaultExtension(std::string(rest), commands::kReportExtension));
    editor_.Dialogs().QueueFile(path);
    editor_.Dialogs().AnswerNextQuestion(answerNo ? toolkit::kAnswerNo : toolkit::kAnswerYes);
  }
  editor_.MainForm()("cmdPrint").Click();
  return {};
}

// The name ends at the first blank and what follows is the text as it stands; its escapes are
// decoded after the split. "set NAME" alone passes an empty text.
ScriptRunner::Outcome ScriptRunner::Type(std::string_view rest, bool keyByKey) {
  const auto [name, text] = SplitWord(rest);
  std::string error;
  Control* control = Resolve(name, error);
  if (control == nullptr) return {error, {}};
  if (control->Kind() != ControlKind::kTextBox) return {Echo(name) + " is not a text box", {}};
  if (keyByKey) {
    toolkit::TypeText(*control, DecodeText(text));
  } else {
    toolkit::PasteText(*control, DecodeText(text));
  }
  return {};
}

ScriptRunner::Outcome ScriptRunner::ClickControl(std::string_view rest) {
  const auto [name, valueText] = SplitWord(rest);
  std::string error;
  Control* control = Resolve(name, error);
  if (control == nullptr) return {error, {}};
  // A value counts for a check box and is ignored for other kinds; a check box without one is
  // clicked.
  if (control->Kind() == ControlKind::kCheckBox && !valueText.empty()) {
    const auto value = ParseInt(valueText);
    if (!value || !toolkit::SetCheckBoxValue(*control, *value)) return {"a check box takes 0, 1 or 2", {}};
    return {};
  }
  // The qualification matters: inside the class the bare name would find this method.
  toolkit::ClickControl(*control);
  return {};
}

ScriptRunner::Outcome ScriptRunner::Select(std::string_view rest) {
  const auto [name, indexText] = SplitWord(rest);
  std::string error;
  Control* control = Resolve(name, error);
  if (control == nullptr) return {error, {}};
  if (control->Kind() != ControlKind::kComboBox) return {Echo(name) + " is not a drop-down list", {}};
  const auto index = ParseInt(indexText);
  // A missing index is an empty text, which ParseInt refuses, so it ends in the same error as an
  // index the list does not take.
  if (!index || !toolkit::PickListEntry(*control, *index)) return {"no entry " + Echo(indexText) + " in " + Echo(name), {}};
  return {};
}

ScriptRunner::Outcome ScriptRunner::DoubleClick(std::string_view rest) {
  std::string error;
  Control* control = Resolve(rest, error);
  if (control == nullptr) return {error, {}};
  toolkit::DoubleClickControl(*control);
  return {};
}

ScriptRunner::Outcome ScriptRunner::Step(bool back) {
  commands::EditHistory& history = editor_.App().History();
  if (back) {
    history.Undo();
  } else {
    history.Redo();
  }
  return {};
}

ScriptRunner::Outcome ScriptRunner::OpenCalc() {
  // Success means just that the button was clicked; whether frmCalc opened shows under "calc" in a
  // later dump.
  editor_.MainForm()("cmdSecondary").Click();
  return {};
}

ScriptRunner::Outcome ScriptRunner::Back() {
  toolkit::Form& calc = editor_.CalcForm();
  if (!calc.Shown()) return {"frmCalc is not open", {}};
  calc("cmdBack").Click();
  return {};
}

Control* ScriptRunner::Resolve(std::string_view name, std::string& error) {
  const commands::ControlName named = commands::ParseControlName(name);
  const bool calcOpen = editor_.CalcForm().Shown();
  // The window is judged before the name is looked up, so a control of the wrong window gets that
  // reason and not "no control named".
  if (named.onCalc && !calcOpen) {
    error = "frmCalc is not open";
    return nullptr;
  }
  if (!named.onCalc && calcOpen) {
    error = kCalcIsOpen;
    return nullptr;
  }
  Control* control = editor_.Find(named);
  if (control == nullptr) error = "no control named " + Echo(name);
  return control;
}

json::Json ScriptRunner::DumpControls(toolkit::Form& form) {
  json::Json out = json::Json::object();
  for (const auto& control : form.Controls()) out[control->Key()] = ControlJson(*control);
  return out;
}

}  // namespace tavo32::script
