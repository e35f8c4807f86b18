<<<<<<< HEAD
// The progress line of commands that walk the texture row by row: starting row r lights screen
// pixel (r, 0) and blanks (r, 1).
#pragma once

#include "texeditor/screen/colours.h"
#include "texeditor/screen/graphics_engine.h"

namespace texfab {

inline void MarkRowProgress(GraphicsEngine& graphics, int row) {
  graphics.PutPixel(row, 0, colours::kHighlight);
  graphics.PutPixel(row, 1, colours::kBackground);
}
=======
// The progress marks of commands that walk the texture row by row: a growing line along the top
// of the screen.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Starting texture row `row`: screen pixel (row, 0) becomes colour 31 and (row, 1) colour 0.
void MarkProgressRow(Program& program, int row);
>>>>>>> filters

}  // namespace texfab
