// The Color screen (main menu C): the colour histogram with a cursor, and the commands that
// replace, darken or lighten every pixel of the cursor colour (through the colour mask).
#pragma once

#include <cstdint>

#include "texeditor/app/program.h"

namespace texfab {

// Each opens an undo point, walks the texture row by row (with the progress marks) and recounts.
void ReplaceColour(Program& program, std::uint8_t from, std::uint8_t to);
void DarkenColour(Program& program, std::uint8_t colour);   // one ramp step, where the ramp allows
void LightenColour(Program& program, std::uint8_t colour);

void ColorScreen(Program& program);

}  // namespace texfab
