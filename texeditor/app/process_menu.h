// The Process menu: the filters of texeditor/filters over the current texture, their two levels,
// Undo/Redo and Check Borders.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Runs the Process menu until Esc, Alt+X or F2 / F3.
void ProcessMenu(Program& program);

// One key of the Process menu; the menu loop's action (see MenuAction).
unsigned ProcessCommand(Program& program, int key);

}  // namespace texfab
