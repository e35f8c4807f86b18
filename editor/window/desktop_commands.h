#pragma once
// What the desktop's standard keys and a dropped file do on frmKorvel. Each goes through the
// button that already does it on the tab shown, so a key acts exactly as the click would.
#include <string>

#include "editor/window/main_window.h"

namespace tavo32::editor {

enum class DesktopCommand {
  kOpen,  // Ctrl+O: the tab's Open (on the start screen, "I agree !!")
  kSave,  // Ctrl+S: the tab's Save
  kExit,  // Ctrl+Q, Ctrl+W: the tab's EXIT (on the start screen, the end of the program)
  kHelp,  // F1: the tab's Help
};

// Runs the command; false when the screen shown has nothing for it.
bool RunDesktopCommand(MainWindow& window, DesktopCommand command);

// Opens `path` as if the Open dialog had returned it (a file dropped onto the window).
bool OpenGivenFile(MainWindow& window, const std::string& path);

}  // namespace tavo32::editor
