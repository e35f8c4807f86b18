/*
 * Ties model, form, message boxes, window and file commands together through callbacks on one
 * session object.
 */
#include "aircraft/commands/editor_session.h"

#include "editor/tabs/tab_fillers.h"

namespace tavo32::commands {

// Members initialise in declaration order, so window_ gets its callbacks before files_ exists;
// they may run only after construction.
EditorSession::EditorSession(toolkit::Dialogs& dialogs, toolkit::Locale locale, std::string supportAddress)
    : locale_(std::move(locale)),
      korvel_(editor::BuildKorvelForm()),
      boxes_(dialogs, std::move(supportAddress)),
      window_(*korvel_, Commands()),
      files_(model_, window_, boxes_, dialogs, locale_) {
  tabs::RegisterFillerHandlers(*korvel_, boxes_);
}

editor::KorvelCommands EditorSession::Commands() {
  editor::KorvelCommands commands;
  // Captures this, so the session must not move.
  commands.open = [this] { return files_.Open(); };
  commands.save = [this] { files_.Save(); };
  commands.fileVersion = [this] { return model_.FileVersion; };
  commands.setEditingEnabled = [this](bool enabled) { model_.EditingEnabled = enabled; };
  return commands;
}

}  // namespace tavo32::commands
