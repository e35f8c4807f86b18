/*
 * Suspends the graphics screen, runs a command shell as a child process and restores the screen
 * afterwards. One check of standard input decides both which program starts and which notice is
 * shown.
 */
#include "texeditor/app/dos_shell.h"

#include "texeditor/app/text_screen.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/host_files.h"
#include "texeditor/platform/spawn.h"

namespace texfab {

std::string ShellProgram(bool terminalOnInput, const platform::EnvironmentLookup& environment) {
  if (terminalOnInput) return environment("COMSPEC").value_or("C:COMMAND.COM");
  // An empty TERMINAL counts as unset, whereas an empty COMSPEC above is returned as it stands.
  const auto terminal = environment("TERMINAL");
  return terminal && !terminal->empty() ? *terminal : "x-terminal-emulator";
}

void DosShell(Program& program) {
  const bool terminalOnInput = platform::StandardInputIsTerminal();
  const std::string shell = ShellProgram(terminalOnInput, platform::GetEnv);
  program.screen().graphics.LeaveGraphics();
  PrintOnTextScreen(program, "Shell to DOS...\nType EXIT to return to TEXFAB\n\n",
                    terminalOnInput ? "A shell is running in the terminal; TEXFAB carries on when it ends."
                                    : "A terminal window is open; TEXFAB carries on when it is closed.");
  const int code = platform::Spawn(shell, {shell}, ServeWindowWhileChildRuns(program));
  program.screen().graphics.EnterGraphics();
  // Graphics mode is back by now, so the box can be shown; exit codes other than -1 pass without a
  // message.
  if (code == -1) program.screen().dialogs.MessageBox("Couldn't shell to DOS", "Press any key.", true);
}

}  // namespace texfab
