// What the Color and Mask screens share: the histogram in place of the texture view, the colour
// cursor over its 256 columns with its keys, and Goto.
#pragma once

#include <cstdint>
#include <functional>

#include "texeditor/app/program.h"

namespace texfab {

// Left/Right by one, Shift+Left/Right by 8, Home/End, Tab to the start of the next ramp; false
// for any other key.
bool MoveColourCursor(std::int32_t& cursor, int key);

// "Goto color:": the absolute value of the answer becomes the cursor when it is at most 255.
void GotoColour(Program& program);

// The screen's own commands; the cursor column has been unmarked when it runs. The return value
// is what the menu loop does next (kActionRedrawView counts and draws the histogram afresh).
using HistogramCommand = std::function<unsigned(int key)>;

// Runs the menu over the histogram until Esc or Alt+X. The cursor keys are handled here; every
// other key of the menu goes to `command`.
void RunHistogramScreen(Program& program, MenuId menu, const HistogramCommand& command);

}  // namespace texfab
