#include "texeditor/app/main_loop.h"

#include "texeditor/app/menu_commands.h"

namespace texfab {

void AboutBox(Program& program) {
  program.screen().dialogs.MessageBox("TEXFAB Version 0.91 (Beta)", "Texture editor for R8 files",
                                      true);
}

void StartEditor(Program& program) {
  const std::string& editor = program.settings().externalEditor;
  UserDialogs& dialogs = program.screen().dialogs;
  if (editor.empty()) {
    dialogs.MessageBox("No external editor defined!", "Press any key.", true);
    return;
  }
  dialogs.MessageBox("Couldn't launch editor for", editor, true);
}

void EditMenu(Program& program) { RunCommandMenu(program, MenuId::Edit); }
void ImageMenu(Program& program) { RunCommandMenu(program, MenuId::Image); }
void ProcessMenu(Program& program) { RunCommandMenu(program, MenuId::Process); }
void MaskScreen(Program& program) { RunCommandMenu(program, MenuId::Mask); }
void ColorScreen(Program& program) { RunCommandMenu(program, MenuId::Color); }

void MainLoop(Program& program) {
  MenuLoopOptions options;
  options.depth = 0;
  options.redrawOnEntry = true;
  RunCommandMenu(program, MenuId::Main, options);
}

}  // namespace texfab
