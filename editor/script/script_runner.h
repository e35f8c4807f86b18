#pragma once
// Runs the editor without a window from a script of user actions, one per line,
// and reports each action as one line of JSON: the message boxes it showed and,
// on request, the state of every control or the model.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/editor_app.h"
#include "editor/json/model_json.h"
#include "toolkit/dialogs.h"

namespace tavo32::script {

// Parts of a script line quoted back in an error message are cut to this many bytes.
inline constexpr std::size_t kEchoLength = 200;
// A script file larger than this is refused before it runs.
inline constexpr std::size_t kLargestScript = 4u << 20;

// Decodes the escapes of a TEXT argument: \r \n \t \\ and \s (a blank).
std::string DecodeText(std::string_view text);

class ScriptRunner {
 public:
  ScriptRunner(toolkit::Locale locale, std::string supportAddress);

  // Runs one line (1-based number `n`) and writes its JSON line to `out`;
  // comments and blank lines write nothing. Returns false when the line
  // reported an error.
  bool RunLine(int n, std::string_view line, std::ostream& out);
  // Runs every line until the end or until the main window is unloaded.
  // Returns the number of lines that reported an error.
  int Run(std::istream& in, std::ostream& out);

  // True once frmKorvel has been unloaded (Exit, or a first open that failed).
  bool Ended() { return !editor_.MainForm().Loaded(); }
  commands::HeadlessEditor& Editor() { return editor_; }

 private:
  struct Outcome {
    std::string error;   // empty on success
    json::Json extras;   // further members of the line's object (an object, or null for none)
  };
  Outcome Execute(std::string_view action, std::string_view rest);
  Outcome Open(std::string_view path, bool cancel);
  Outcome Save(std::string_view rest);
  // `print PATH` (overwrite answered Yes), `print PATH no`, `print` (dialog cancelled).
  Outcome Print(std::string_view rest);
  Outcome Type(std::string_view rest, bool keyByKey);
  Outcome ClickControl(std::string_view rest);
  Outcome Select(std::string_view rest);
  Outcome DoubleClick(std::string_view rest);
  // `undo` (back) and `redo`: one edit step; nothing happens when there is none.
  Outcome Step(bool back);
  Outcome OpenCalc();
  Outcome Back();
  // The control a NAME of a script line means: "frmCalc.NAME" on the calculated-values
  // window, any other on frmKorvel; nullptr with `error` set when there is none or its
  // window cannot take input (frmCalc is modal).
  toolkit::Control* Resolve(std::string_view name, std::string& error);
  json::Json DumpControls(toolkit::Form& form);

  commands::HeadlessEditor editor_;
};

// `tavo32 script [--locale NAME] FILE`; returns the exit status.

}  // namespace tavo32::script
