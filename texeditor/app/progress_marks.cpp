/*
 * Shows a row loop's progress on screen, taking the row number as x.
 */
#include "texeditor/app/progress_marks.h"

namespace texfab {

void MarkProgressRow(Program& program, int row) {
  program.screen().graphics.PutPixel(row, 0, 31);
  program.screen().graphics.PutPixel(row, 1, 0);
}

}  // namespace texfab
