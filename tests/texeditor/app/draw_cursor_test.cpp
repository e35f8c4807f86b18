// The draw screen's cursor: moves, scrolling at the view's edges, and Zoom keeping the cursor on
// its texture pixel.
#include <gtest/gtest.h>

#include "texeditor/app/draw_cursor.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// Checks the draw cursor's arithmetic on plain ViewState and DrawCursor values, with no program or
// screen behind them. View() builds the starting state: zoom is set before ResetView, and the
// offsets go in last so that the reset cannot replace them. The tests then hand cursor and view to
// one call and compare both afterwards, since a key may change either. Cursor plus offset gives
// the texture pixel under the cursor.
ViewState View(bool zoom, int x, int y) {
  ViewState view;
  view.zoom = zoom;
  ResetView(view);
  view.xOffset = static_cast<std::uint8_t>(x);
  view.yOffset = static_cast<std::uint8_t>(y);
  return view;
}

TEST(DrawCursor, MovesAndScrolls) {
  struct Case {
    bool zoom;
    int cx, cy, ox, oy;
    int key;
    int wantCx, wantCy, wantOx, wantOy;
    // False also covers a key that changes nothing: Down at row 99 with the y offset at 156 stays
    // put and still expects kMoved.
    bool scrolled;
  };
  using namespace keys;
  // A Shift step is 8 for the cursor, but scrolling back takes 7 off the offset (20 to 13) while
  // scrolling on adds 8 (100 to 108), cut at the limit (50 + 8 gives 56 at 1:1).
  const Case cases[] = {
      {true, 3, 10, 20, 0, kShiftLeft, 3, 10, 13, 0, true},     // near the left edge: scroll 7
      {true, 3, 10, 5, 0, kShiftLeft, 0, 10, 0, 0, true},       // offset below 8: both 0
      {true, 3, 10, 0, 0, kShiftLeft, 0, 10, 0, 0, false},
      {true, 8, 10, 20, 0, kShiftLeft, 0, 10, 20, 0, false},    // 8 from the edge: a move
      {true, 124, 10, 100, 0, kShiftRight, 124, 10, 108, 0, true},
      {true, 124, 10, 120, 0, kShiftRight, 127, 10, 128, 0, true},  // 8 below the limit
      {true, 119, 10, 120, 0, kShiftRight, 127, 10, 120, 0, false},
      {true, 10, 95, 0, 100, kShiftDown, 10, 95, 0, 108, true},
      {true, 10, 0, 0, 30, kUp, 10, 0, 0, 29, true},
      {true, 10, 99, 0, 156, kDown, 10, 99, 0, 156, false},
      {true, 0, 0, 4, 4, kHome, 0, 0, 3, 3, true},
      {true, 127, 0, 128, 4, kPgUp, 127, 0, 128, 3, true},
      {false, 255, 100, 0, 0, kRight, 255, 100, 0, 0, false},   // no x scrolling at 1:1
      {false, 250, 100, 0, 0, kShiftRight, 255, 100, 0, 0, false},
      {false, 100, 199, 0, 50, kShiftDown, 100, 199, 0, 56, true},
      {false, 100, 195, 0, 40, kShiftDown, 100, 195, 0, 48, true},
      {false, 100, 5, 0, 20, kShiftUp, 100, 5, 0, 13, true},
      {false, 100, 5, 0, 0, kShiftEnd, 92, 13, 0, 0, false},
  };
  for (const Case& c : cases) {
    ViewState view = View(c.zoom, c.ox, c.oy);
    DrawCursor cursor{c.cx, c.cy};
    const CursorMove move = MoveDrawCursor(cursor, view, c.key);
    const std::string label = "zoom " + std::to_string(c.zoom) + " at " + std::to_string(c.cx) + "," +
                              std::to_string(c.cy) + " offsets " + std::to_string(c.ox) + "," +
                              std::to_string(c.oy);
    EXPECT_EQ(cursor.x, c.wantCx) << label;
    EXPECT_EQ(cursor.y, c.wantCy) << label;
    EXPECT_EQ(view.xOffset, c.wantOx) << label;
    EXPECT_EQ(view.yOffset, c.wantOy) << label;
    EXPECT_EQ(move, c.scrolled ? CursorMove::kScrolled : CursorMove::kMoved) << label;
  }
  // A blocked move reports kMoved, so a key that is not for the cursor needs a result of its own.
  ViewState view = View(false, 0, 0);
  DrawCursor cursor;
  EXPECT_EQ(MoveDrawCursor(cursor, view, 'Q'), CursorMove::kNotACursorKey);
}

TEST(DrawCursor, ZoomKeepsTheTexturePixel) {
  struct Case {
    bool zoom;
    int cx, cy, ox, oy;
  };
  const Case cases[] = {
      {false, 128, 100, 0, 0}, {false, 10, 20, 0, 0},  {false, 255, 199, 0, 56},
      {false, 63, 49, 0, 0},   {false, 64, 50, 0, 0},  {true, 127, 99, 128, 156},
      {true, 0, 0, 0, 0},      {true, 100, 80, 90, 120},
  };
  for (const Case& c : cases) {
    ViewState view = View(c.zoom, c.ox, c.oy);
    DrawCursor cursor{c.cx, c.cy};
    // Taken before the toggle, which changes cursor and view. Cursor (255, 199) with offsets (0,
    // 56) is pixel (255, 255), which the zoomed view can reach only as cursor (127, 99) with
    // offsets (128, 156).
    const int texelX = c.cx + c.ox, texelY = c.cy + c.oy;
    ToggleZoomKeepingCursor(cursor, view);
    EXPECT_NE(view.zoom, c.zoom);
    EXPECT_EQ(cursor.x + view.xOffset, texelX);
    EXPECT_EQ(cursor.y + view.yOffset, texelY);
    // The sums above would also hold with a cursor outside the view, so the bounds are checked on
    // their own.
    EXPECT_LE(cursor.x, LastCursorX(view));
    EXPECT_LE(cursor.y, LastCursorY(view));
    EXPECT_LE(view.xOffset, view.xLimit);
    EXPECT_LE(view.yOffset, view.yLimit);
  }
}

TEST(DrawCursor, ClampedIntoASmallerView) {
  ViewState view = View(true, 0, 0);
  DrawCursor cursor{200, 150};
  ClampDrawCursor(cursor, view);
  EXPECT_EQ(cursor.x, 127);
  EXPECT_EQ(cursor.y, 99);
}

}  // namespace
}  // namespace texfab
