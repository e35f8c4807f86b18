// The drawing cursor of the draw screen: its moves (which scroll the view at the edges), the Zoom
// toggle that keeps it on the same texture pixel, and its limits. Pure state, no drawing.
#pragma once

#include "texeditor/app/view_state.h"

namespace texfab {

struct DrawCursor {
  int x = 0;  // view pixels: 0-255 x 0-199 at 1:1, 0-127 x 0-99 zoomed
  int y = 0;
};

// The last view pixel in each direction for the present Zoom.
int LastCursorX(const ViewState& view);
int LastCursorY(const ViewState& view);

// Keeps the cursor inside the view (after Zoom changed outside the draw screen).
void ClampDrawCursor(DrawCursor& cursor, const ViewState& view);

enum class CursorMove : unsigned char { kNotACursorKey, kMoved, kScrolled };

// A cursor key: a single step moves one view pixel, or scrolls the view by one at its edge; a
// shifted step moves 8, and near an edge scrolls instead (see the .cpp). kScrolled when the view
// offsets changed (the view must be drawn again).
CursorMove MoveDrawCursor(DrawCursor& cursor, ViewState& view, int key);

// Zoom on or off with the cursor kept on the texture pixel it points at.
void ToggleZoomKeepingCursor(DrawCursor& cursor, ViewState& view);

}  // namespace texfab
