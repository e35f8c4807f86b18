/*
 * Runs the main menu at loop depth 0 with a redraw on entry, and wraps the about box and three
 * submenus as functions taking just the program, the form the command tables bind.
 */
#include "texeditor/app/main_loop.h"

#include "texeditor/app/command_line.h"
#include "texeditor/app/menu_commands.h"

namespace texfab {

void AboutBox(Program& program) {
  program.screen().dialogs.MessageBox(kAboutTitle, "Texture editor for R8 files", true);
}

void EditMenu(Program& program) { RunCommandMenu(program, MenuId::Edit); }
void ImageMenu(Program& program) { RunCommandMenu(program, MenuId::Image); }
void ProcessMenu(Program& program) { RunCommandMenu(program, MenuId::Process); }

void MainLoop(Program& program) {
  MenuLoopOptions options;
  options.depth = 0;
  options.redrawOnEntry = true;
  RunCommandMenu(program, MenuId::Main, options);
}

}  // namespace texfab
