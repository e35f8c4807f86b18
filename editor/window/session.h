#pragma once
// What the editor's commands are installed on: the main form and its window
// logic, the dialogs, the message boxes and the locale. The GUI builds one with
// Qt dialogs and a renderer; the command line builds one with scripted dialogs.
#include <functional>
#include <string>
#include <vector>

#include "editor/window/main_window.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"
#include "toolkit/locale.h"
#include "messages/message_boxes.h"

namespace tavo32 {

struct AircraftModel;

struct EditorSession {
  toolkit::Form& mainForm;
  editor::MainWindow& window;
  toolkit::Dialogs& dialogs;
  messages::MessageBoxes& messages;
  const toolkit::Locale& locale;
  // Gives a further form (frmCalc) its renderer; does nothing headless.
  std::function<void(toolkit::Form&)> attachForm = [](toolkit::Form&) {};
  // The window remembers opened files in the user's configuration; scripts and tests do not.
  bool rememberRecentFiles = false;
  // The aircraft open in the editor and its file title, for views that only read it (the
  // Tables window); nullptr while no file is open. The installed commands set them.
  std::function<const AircraftModel*()> openAircraft = [] { return nullptr; };
  std::function<std::string()> openFileTitle = [] { return std::string(); };
  // The files opened lately, newest first (empty unless rememberRecentFiles).
  std::function<std::vector<std::string>()> recentFiles = [] { return std::vector<std::string>(); };
  // Runs after every Open that loaded a file, for views that follow the open aircraft.
  std::function<void()> fileOpened = [] {};
  // Undo and redo of the last edit step (the desktop's keys); false when there was none to take.
  std::function<bool()> undo = [] { return false; };
  std::function<bool()> redo = [] { return false; };
};

// Installs commands, fillers and field handlers on a new session: sets
// session.window.Commands() and registers handlers with session.mainForm.On(...).
// It runs before the window's start state is applied.
using SessionSetup = std::function<void(EditorSession&)>;

}  // namespace tavo32
