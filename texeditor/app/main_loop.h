// The main menu loop and its dispatch table, and the submenus it opens.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

void MainLoop(Program& program);

// The Process menu: its filters are not there yet; it opens, takes Undo/Redo and the view keys,
// and closes with Esc.
void ProcessMenu(Program& program);

void AboutBox(Program& program);
void StartEditor(Program& program);

}  // namespace texfab
