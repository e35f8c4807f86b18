// The texture view on the left 256 x 200 pixels of the screen, the view command that scrolls,
// zooms and reverses it, and Undo/Redo.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Draws the view; while a key is waiting only its two edge strips (and sets the abbreviated flag).
void DrawView(Program& program);
// Draws the whole view regardless of waiting keys and clears the abbreviated flag.
void DrawViewFull(Program& program);

// Scroll, zoom and reverse keys; true when the view changed.
bool ViewCommand(Program& program, int key);

// Reverse: the flag flips and all three textures are mirrored vertically.
void ToggleReverse(Program& program);

// Exchanges the current and the undo texture (through the scratch texture).
void UndoRedo(Program& program);

}  // namespace texfab
