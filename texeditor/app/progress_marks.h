// The progress marks of commands that walk the texture row by row: a growing line along the top
// of the screen.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Starting texture row `row`: screen pixel (row, 0) becomes colour 31 and (row, 1) colour 0.
void MarkProgressRow(Program& program, int row);

}  // namespace texfab
