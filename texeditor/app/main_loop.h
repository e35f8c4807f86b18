// The main menu loop and the submenus it opens (their commands are bound in menu_commands.cpp).
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

void MainLoop(Program& program);

// Edit, Image and Process menus, and the Mask and Color screens (their commands are bound in
// menu_commands.cpp; those not there yet leave the keys to the view command).
void EditMenu(Program& program);
void ImageMenu(Program& program);
void ProcessMenu(Program& program);
void MaskScreen(Program& program);
void ColorScreen(Program& program);

void AboutBox(Program& program);

}  // namespace texfab
