/*
 * Turns key codes into changes of cursor and view offset, one axis at a time. The texture pixel
 * pointed at is cursor plus offset, so a step moves the cursor while it has room and the offset
 * once it does not. Zoom changes the range of both, and the toggle recomputes them from the
 * absolute position.
 */
#include "texeditor/app/draw_cursor.h"

#include <algorithm>

#include "texeditor/screen/cursor_keys.h"

namespace texfab {
namespace {

constexpr int kShiftedStep = 8;
constexpr int kNearEdgeScroll = 7;  // a shifted step toward the top or left edge scrolls by 7

// One axis: cursor in [0, last], offset in [0, limit]. True when the offset changed.
bool StepAxis(int& cursor, std::uint8_t& offset, int last, int limit, int direction, bool shifted) {
  const int before = offset;
  if (!shifted) {
    if (direction < 0) {
      if (cursor > 0) {
        --cursor;
      } else if (offset > 0) {
        --offset;
      }
    } else if (cursor < last) {
      ++cursor;
    } else if (offset < limit) {
      ++offset;
    }
  } else if (direction < 0) {
    // With less than 8 left in both cursor and offset, both snap to 0: cursor 5 with offset 12
    // scrolls to offset 5, while cursor 5 with offset 6 ends at 0 and 0.
    if (cursor >= kShiftedStep) {
      cursor -= kShiftedStep;
    } else if (offset >= kShiftedStep) {
      offset = static_cast<std::uint8_t>(offset - kNearEdgeScroll);
    } else {
      offset = 0;
      cursor = 0;
    }
  } else {
    if (cursor + kShiftedStep <= last) {
      // Strictly more than 8 must remain to scroll; at exactly 8 the last branch goes to the limit
      // and also puts the cursor on the last pixel.
      cursor += kShiftedStep;
    } else if (limit - offset > kShiftedStep) {
      offset = static_cast<std::uint8_t>(offset + kShiftedStep);
    } else {
      offset = static_cast<std::uint8_t>(limit);
      cursor = last;
    }
  }
  return offset != before;
}

}  // namespace

int LastCursorX(const ViewState& view) { return view.zoom ? 127 : 255; }
int LastCursorY(const ViewState& view) { return view.zoom ? 99 : 199; }

void ClampDrawCursor(DrawCursor& cursor, const ViewState& view) {
  cursor.x = std::clamp(cursor.x, 0, LastCursorX(view));
  cursor.y = std::clamp(cursor.y, 0, LastCursorY(view));
}

CursorMove MoveDrawCursor(DrawCursor& cursor, ViewState& view, int key) {
  const std::optional<CursorKeyDirection> move = CursorKey(key);
  if (!move) return CursorMove::kNotACursorKey;
  bool scrolled = false;
  if (move->dx != 0) {
    scrolled |= StepAxis(cursor.x, view.xOffset, LastCursorX(view), view.xLimit, move->dx, move->shifted);
  }
  if (move->dy != 0) {
    scrolled |= StepAxis(cursor.y, view.yOffset, LastCursorY(view), view.yLimit, move->dy, move->shifted);
  }
  return scrolled ? CursorMove::kScrolled : CursorMove::kMoved;
}

void ToggleZoomKeepingCursor(DrawCursor& cursor, ViewState& view) {
  const int absoluteX = cursor.x + view.xOffset;
  const int absoluteY = cursor.y + view.yOffset;
  ToggleZoom(view);  // the flag and the offset limits
  if (!view.zoom) {
    view.xOffset = 0;
    view.yOffset = 0;
    cursor.x = absoluteX;
    cursor.y = absoluteY;
    if (cursor.y >= 200) {
      view.yOffset = kUnzoomedYLimit;
      cursor.y -= kUnzoomedYLimit;
    }
  } else {
    // Puts the pixel at view column 63, near the middle of the 128, until the offset reaches its
    // cap: absolute x 100 gives offset 37 and cursor 63, x 200 gives offset 128 and cursor 72.
    view.xOffset = static_cast<std::uint8_t>(absoluteX >= 64 ? std::min(absoluteX - 63, 128) : 0);
    view.yOffset = static_cast<std::uint8_t>(absoluteY >= 50 ? std::min(absoluteY - 49, 156) : 0);
    cursor.x = absoluteX - view.xOffset;
    cursor.y = absoluteY - view.yOffset;
  }
  ClampDrawCursor(cursor, view);
}

}  // namespace texfab
