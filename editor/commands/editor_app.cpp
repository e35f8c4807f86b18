#include "editor/commands/editor_app.h"

#include "editor/tabs/tab_fillers.h"
#include "editor/toolkit/config_file.h"

namespace tavo32::commands {

EditorApp::EditorApp(EditorSession& session)
    : files_(model_, session.window, session.messages, session.dialogs, session.locale) {
  editor::KorvelCommands& commands = session.window.Commands();
  commands.open = [this] { return files_.Open(); };
  commands.save = [this] { files_.Save(); };
  commands.fileVersion = [this] { return model_.FileVersion; };
  commands.setEditingEnabled = [this](bool enabled) { model_.EditingEnabled = enabled; };
  commands.presetOpen = [this](const std::string& path) { files_.PresetNextOpen(path); };
  commands.lastOpenCancelled = [this] { return files_.State().LastOpenCancelled; };
  tabs::RegisterFillerHandlers(session.korvel, session.messages);
  if (session.rememberRecentFiles) files_.RememberRecentFilesIn(toolkit::ConfigFilePath());
}

HeadlessEditor::HeadlessEditor(toolkit::Locale locale, std::string supportAddress)
    : locale_(std::move(locale)),
      korvel_(editor::BuildKorvelForm()),
      window_(*korvel_, {}),
      boxes_(dialogs_, std::move(supportAddress)),
      session_{*korvel_, window_, dialogs_, boxes_, locale_},
      app_(session_) {
  window_.Load();
}

}  // namespace tavo32::commands
