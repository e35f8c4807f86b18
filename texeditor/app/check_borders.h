// Check Borders: the texture as one tile among its neighbours, so seams show. Reached with B from
// the Edit, Image and Process menus.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Runs until Esc. Up/Down (with Shift by 8) move the rows shown, R toggles Reverse (the new
// orientation stays), U is Undo/Redo. The whole screen is drawn over: on return the separator is
// black again and the caller redraws the view and its menu in full.
void CheckBorders(Program& program);

// Draws the tiled screen for row offset n (0-88): screen row i shows texture row n - 32 + i.
void DrawTiledView(Program& program, int rowOffset);

}  // namespace texfab
