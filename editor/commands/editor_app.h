#pragma once
// The aircraft side of an editor session: the one aircraft model of the run, the
// file commands, installed on the window's buttons, and the history of the edits.
// The GUI and the headless editor (scripts, tests) both build one on their session.


#include <memory>
#include <string>
#include <string_view>

#include "editor/commands/edit_history.h"
#include "editor/commands/file_commands.h"
#include "editor/commands/print_command.h"
#include "aircraft/model.h"
#include "editor/calc/calc_window.h"
#include "editor/tabs/field_rules.h"
#include "editor/window/session.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "messages/message_boxes.h"

namespace tavo32::commands {

// The status line while the fields take no edits.
inline constexpr const char* kEditsOffNote =
    "The last Open did not load a file: the values shown take no edits until an AIR file opens.";

class EditorApp {
 public:
  // Sets the window's open, save, help, secondary, file-version and editing-flag commands,
  // registers the fillers' and the field rules' handlers and Print on frmKorvel and builds frmCalc
  // (given its renderer through the session).
  explicit EditorApp(EditorSession& session);
  // The session's main form may be gone already; frmCalc is the app's own.
  ~EditorApp() { calcForm_->SetObserver(nullptr); }
  EditorApp(const EditorApp&) = delete;
  EditorApp& operator=(const EditorApp&) = delete;

  AircraftModel& Model() { return model_; }
  FileCommands& Files() { return files_; }
  calc::CalcWindow& Calc() { return calc_; }
  toolkit::Form& CalcForm() { return *calcForm_; }
  PrintCommand& Print() { return print_; }
  EditHistory& History() { return history_; }

 private:
  // The windows take typing only while the model takes edits; the status line says why not.
  void ShowWhetherEditable(toolkit::Form& form);

  AircraftModel model_;
  FileCommands files_;
  tabs::EditContext mainFormEdit_;
  std::unique_ptr<toolkit::Form> calcForm_;
  tabs::EditContext calcEdit_;
  calc::CalcWindow calc_;
  PrintCommand print_;
  EditHistory history_;
};

// A control as scripts and `tavo32 set` name it: "frmCalc.NAME" is NAME on the calculated-values
// window, any other NAME is on the main window.
struct ControlName {
  bool onCalc = false;
  std::string_view key;  // NAME or NAME(i) on its window
};
ControlName ParseControlName(std::string_view name);

// A whole editor without a renderer: frmKorvel, its window logic, scripted
// dialogs, message boxes, a pinned locale and the EditorApp, in its start state.
class HeadlessEditor {
 public:
  HeadlessEditor(toolkit::Locale locale, std::string supportAddress);
  // The main form outlives the app and its history.
  ~HeadlessEditor() { mainForm_->SetObserver(nullptr); }
  HeadlessEditor(const HeadlessEditor&) = delete;
  HeadlessEditor& operator=(const HeadlessEditor&) = delete;

  toolkit::ScriptedDialogs& Dialogs() { return dialogs_; }
  toolkit::Form& MainForm() { return *mainForm_; }
  editor::MainWindow& Window() { return window_; }
  messages::MessageBoxes& Boxes() { return boxes_; }
  const toolkit::Locale& Locale() const { return locale_; }
  EditorSession& Session() { return session_; }
  EditorApp& App() { return app_; }
  AircraftModel& Model() { return app_.Model(); }
  FileCommands& Files() { return app_.Files(); }
  toolkit::Form& CalcForm() { return app_.CalcForm(); }
  // The window a control name names, and the control on it (nullptr when it has none).
  toolkit::Form& FormOf(const ControlName& name) { return name.onCalc ? CalcForm() : MainForm(); }
  toolkit::Control* Find(const ControlName& name) { return FormOf(name).FindKey(name.key); }

 private:
  toolkit::ScriptedDialogs dialogs_;
  toolkit::Locale locale_;
  std::unique_ptr<toolkit::Form> mainForm_;
  editor::MainWindow window_;
  messages::MessageBoxes boxes_;
  EditorSession session_;
  EditorApp app_;
};

}  // namespace tavo32::commands
