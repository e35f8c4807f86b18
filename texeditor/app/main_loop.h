// The main menu loop and the submenus it opens (their commands are bound in menu_commands.cpp).
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

void MainLoop(Program& program);

// The Edit, Image and Process menus: their rows' commands, the view keys, Esc. The Mask and
// Color screens are mask_screen.h and colour_screen.h, the draw screen draw_screen.h, the
// filters process_menu.h.
void EditMenu(Program& program);
void ImageMenu(Program& program);
void ProcessMenu(Program& program);

void AboutBox(Program& program);

}  // namespace texfab
