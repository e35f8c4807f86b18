/*
 * Ties one aircraft model to an editor session by filling the session's and the window's callbacks
 * with lambdas over the app's members. An edit stored on either window reaches the single history
 * through its edit context, so undo runs across both windows in one sequence. Open and Save go
 * through the file commands and then decide whether that history still holds. The headless editor
 * builds the same app on scripted dialogs.
 */
#include "editor/commands/editor_app.h"

#include "editor/tabs/tab_fillers.h"
#include "messages/help_topics.h"
#include "toolkit/config_file.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::commands {

// Members are built in the header's order: the model before all that refer to it, frmCalc before
// its edit context and the history that observes it. The onStored lambdas name history_ before it
// exists, which works because they only capture this and read it when a rule stores something.
EditorApp::EditorApp(EditorSession& session)
    : files_(model_, session.window, session.messages, session.dialogs, session.locale),
      mainFormEdit_{session.mainForm, model_, session.messages, session.locale, [this] { history_.Stored(); }},
      calcForm_(calc::BuildCalcForm()),
      calcEdit_{*calcForm_, model_, session.messages, session.locale, [this] { history_.Stored(); }},
      calc_(calcEdit_, session.mainForm),
      print_(model_, session.mainForm, files_, session.messages, session.dialogs, session.locale),
      history_(model_, {&session.mainForm, calcForm_.get()}) {
  history_.OnModified([&mainForm = session.mainForm](bool modified) { mainForm.SetModified(modified); });
  // Called while the history is still restoring, so control changes made here are not recorded as
  // part of a step. The control's owner picks the bindings, since one step can hold controls of
  // both windows.
  history_.OnRestored([this](toolkit::Control& control) {
    if (&control.Owner() == calcForm_.get()) {
      tabs::PresentNumberBox(calcEdit_, calc::CalcTables(), control);
    } else {
      tabs::PresentNumberBox(mainFormEdit_, tabs::MainWindowBindings(), control);
    }
  });
  session.undo = [this] { return history_.Undo(); };
  session.redo = [this] { return history_.Redo(); };
  editor::MainWindowCommands& commands = session.window.Commands();
  commands.open = [this, &session] {
    const bool opened = files_.Open();
    // A file loaded, or a model that may hold parts of two: the steps so far no longer apply. (A
    // file that could not be read changed nothing; the aircraft shown stays editable, its steps too.)
    if (files_.State().LastOpenRead || !model_.EditingEnabled) history_.Reset();
    // Only the main form is updated here; frmCalc gets its read-only state when the secondary
    // command shows it.
    ShowWhetherEditable(session.mainForm);
    if (opened) session.fileOpened();
    return opened;
  };
  commands.save = [this] {
    // A Save that returns false keeps the undo steps.
    if (files_.Save()) history_.Reset();
  };
  commands.secondary = [this] {
    ShowWhetherEditable(*calcForm_);
    calc_.Show(files_.State().CurrentFileTitle);
  };
  commands.unloadCalc = [this] { calcForm_->Unload(); };
  messages::MessageBoxes& boxes = session.messages;
  commands.help = [this, &boxes](int tab) {
    messages::ShowHelp(boxes, {"frmKorvel", "cmdHelp" + std::to_string(tab)}, tabs::HelpFilesOf(model_.FileVersion));
  };
  commands.frameHelp = [this, &boxes](toolkit::Control& frame) {
    messages::ShowHelp(boxes, {"frmKorvel", frame.Key()}, tabs::HelpFilesOf(model_.FileVersion));
  };
  print_.SetCalcForm(calcForm_.get());
  session.mainForm.On("cmdPrint", toolkit::Event::kClick, [this](int) { print_.Run(); });
  commands.fileVersion = [this] { return model_.FileVersion; };
  commands.setEditingEnabled = [this](bool enabled) { model_.EditingEnabled = enabled; };
  commands.presetOpen = [this](const std::string& path) { files_.PresetNextOpen(path); };
  commands.lastOpenCancelled = [this] { return files_.State().LastOpenCancelled; };
  // Points at the live model, so later edits, undo and Open show through it.
  session.openAircraft = [this]() -> const AircraftModel* { return files_.State().FileLoaded ? &model_ : nullptr; };
  session.openFileTitle = [this] { return files_.State().CurrentFileTitle; };
  session.recentFiles = [this] { return files_.RecentFiles(); };
  tabs::RegisterFillerHandlers(session.mainForm, session.messages);
  if (session.rememberRecentFiles) files_.RememberRecentFilesIn(toolkit::ConfigFilePath());
  tabs::RegisterMainWindowRules(mainFormEdit_);
  session.attachForm(*calcForm_);
}

void EditorApp::ShowWhetherEditable(toolkit::Form& form) {
  const bool editable = model_.EditingEnabled;
  form.SetReadOnly(!editable);
  form.SetStatusText(editable ? "" : kEditsOffNote);
}

// "frmCalc.NAME(2)" gives {true, "NAME(2)"}; "NAME(2)" gives {false, "NAME(2)"}. The prefix match
// is case-sensitive, and the key is a view into the argument, whose text must outlive the result.
ControlName ParseControlName(std::string_view name) {
  constexpr std::string_view kCalcPrefix = "frmCalc.";
  if (name.starts_with(kCalcPrefix)) return {true, name.substr(kCalcPrefix.size())};
  return {false, name};
}

HeadlessEditor::HeadlessEditor(toolkit::Locale locale, std::string supportAddress)
    : locale_(std::move(locale)),
      mainForm_(editor::BuildMainWindowForm()),
      window_(*mainForm_, {}),
      boxes_(dialogs_, std::move(supportAddress)),
      session_{*mainForm_, window_, dialogs_, boxes_, locale_},
      app_(session_) {
  // Loads only after app_ is built, so anything loading triggers finds the commands and rules
  // installed.
  window_.Load();
}

}  // namespace tavo32::commands
