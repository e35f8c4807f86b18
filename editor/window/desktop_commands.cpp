#include "editor/window/desktop_commands.h"

namespace tavo32::editor {
namespace {

struct CommandButtons {
  DesktopCommand command;
  const char* tabButton;    // followed by the tab's number
  const char* startButton;  // on the start screen; nullptr: nothing there
};

constexpr CommandButtons kButtons[] = {
    {DesktopCommand::kOpen, "cmdOpen", "cmdAgree"},
    {DesktopCommand::kSave, "cmdSave", nullptr},
    {DesktopCommand::kExit, "cmdExit", nullptr},
    {DesktopCommand::kHelp, "cmdHelp", nullptr},
};

toolkit::Control* Usable(toolkit::Control* button) {
  return button != nullptr && button->Visible() && button->Enabled() ? button : nullptr;
}

// The button that does the command on the screen shown; nullptr when there is none.
toolkit::Control* ButtonFor(toolkit::Form& form, DesktopCommand command) {
  if (!form.Loaded()) return nullptr;
  for (const auto& row : kButtons) {
    if (row.command != command) continue;
    const toolkit::Control& tabs = form("SSTab1");
    if (tabs.Visible()) return Usable(form.FindKey(row.tabButton + std::to_string(tabs.Tab())));
    return row.startButton != nullptr ? Usable(form.FindKey(row.startButton)) : nullptr;
  }
  return nullptr;
}

}  // namespace

bool RunDesktopCommand(MainWindow& window, DesktopCommand command) {
  if (toolkit::Control* button = ButtonFor(window.Form(), command)) {
    button->Click();
    return true;
  }
  // The start screen has no EXIT button; the window's close does the same.
  if (command == DesktopCommand::kExit && window.Form().Loaded()) {
    window.Exit();
    return true;
  }
  return false;
}

bool OpenGivenFile(MainWindow& window, const std::string& path) {
  toolkit::Control* open = ButtonFor(window.Form(), DesktopCommand::kOpen);
  if (open == nullptr || !window.Commands().presetOpen) return false;
  window.Commands().presetOpen(path);
  open->Click();
  return true;
}

}  // namespace tavo32::editor
