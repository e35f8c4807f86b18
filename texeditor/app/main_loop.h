// The main menu loop and the submenus it opens (their commands are bound in menu_commands.cpp).
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

void MainLoop(Program& program);

// Edit, Image and Process menus, and the Mask and Color screens: most of their commands are not
// there yet; the menus open, take Undo/Redo and the view keys, and close with Esc.
void EditMenu(Program& program);
void ImageMenu(Program& program);
void ProcessMenu(Program& program);
void MaskScreen(Program& program);
void ColorScreen(Program& program);

void AboutBox(Program& program);
void StartEditor(Program& program);

}  // namespace texfab
