// The main menu loop and its dispatch table, and the submenus it opens.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

void MainLoop(Program& program);

// Edit and Image menus, and the Mask and Color screens: the commands of these menus are not there
// yet; the menus open, take Undo/Redo and the view keys, and close with Esc.
void EditMenu(Program& program);
void ImageMenu(Program& program);
void MaskScreen(Program& program);
void ColorScreen(Program& program);

void AboutBox(Program& program);

}  // namespace texfab
