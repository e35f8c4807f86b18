// The Color screen (main menu C): the colour histogram with a cursor, and the commands that
// replace, darken or lighten every pixel of the cursor colour (through the colour mask).
#pragma once

#include <cstdint>

#include "texeditor/app/program.h"

namespace texfab {

// Each opens an undo point and walks the texture row by row with the progress marks. Darken and
// Lighten move one ramp step where the ramp allows (and otherwise change nothing).
void ReplaceColour(Program& program, std::uint8_t from, std::uint8_t to);
void DarkenColour(Program& program, std::uint8_t colour);
void LightenColour(Program& program, std::uint8_t colour);

// The Color menu's commands, on the colour cursor.
void ReplaceCursorColour(Program& program);  // P: asks "Replace with:"
void DarkenCursorColour(Program& program);   // K
void LightenCursorColour(Program& program);  // L

void ColorScreen(Program& program);

}  // namespace texfab
