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

}  // namespace texfab
