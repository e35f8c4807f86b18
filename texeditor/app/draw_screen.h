// The draw screen (Edit, Draw): eight pens, a cursor with four arms, painting through the colour
// mask. The Draw menu's rows name the commands below (bound in menu_commands.cpp); the pen keys,
// Space and the cursor keys are the screen's own.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Opens an undo point on entry (the scratch texture keeps the state at entry for Space's toggle
// paint); the pen starts off. Runs until Esc or Alt+X.
void DrawScreen(Program& program);

// The Draw menu's commands.
void TogglePen(Program& program);             // O: while on, every move paints
void SelectPenColour(Program& program);       // S: from the colour grid
void EnterPenColour(Program& program);        // E: a typed number; outside 0-255 ignored
void GetPenColour(Program& program);          // G: the pixel under the cursor
void UndoRedoInDrawScreen(Program& program);  // U: the pen goes off first
void ZoomKeepingCursor(Program& program);     // Z: the cursor stays on its texture pixel

// Pens 1-8 with their colours, the current pen and its colour, in the panel below the menu.
void DrawPensPanel(Program& program);


}  // namespace texfab
