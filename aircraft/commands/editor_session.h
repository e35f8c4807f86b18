#pragma once
// One run of the editor without its renderer: the aircraft model, frmKorvel with
// its window behaviour, the message boxes and the file commands, wired together.
// The GUI puts Qt dialogs and a Qt host on it; scripts and tests use scripted dialogs.

#include <memory>
#include <string>

#include "aircraft/commands/file_commands.h"
#include "aircraft/model.h"
#include "editor/main_window.h"
#include "editor/toolkit/dialogs.h"
#include "editor/toolkit/form.h"
#include "editor/toolkit/locale.h"
#include "report/message_boxes.h"

namespace tavo32::commands {

class EditorSession {
 public:
  EditorSession(toolkit::Dialogs& dialogs, toolkit::Locale locale, std::string supportAddress);
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  AircraftModel& Model() { return model_; }
  toolkit::Form& Korvel() { return *korvel_; }
  editor::KorvelWindow& Window() { return window_; }
  report::MessageBoxes& Boxes() { return boxes_; }
  FileCommands& Files() { return files_; }
  const toolkit::Locale& Locale() const { return locale_; }

  // The start state of the window (start screen, groups hidden).
  void Load() { window_.Load(); }

 private:
  editor::KorvelCommands Commands();

  toolkit::Locale locale_;
  AircraftModel model_;
  std::unique_ptr<toolkit::Form> korvel_;
  report::MessageBoxes boxes_;
  editor::KorvelWindow window_;
  FileCommands files_;
};

}  // namespace tavo32::commands
