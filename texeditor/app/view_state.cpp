/*
 * Keeps the scroll offsets within limits that depend on Zoom. Whoever changes zoom must also set
 * the limits, as ResetView and ToggleZoom do, because StepView clamps to whatever limits it finds.
 */
#include "texeditor/app/view_state.h"

#include <algorithm>

#include "texeditor/screen/cursor_keys.h"

namespace texfab {
namespace {

// Moves one offset by delta, clamped to [0, limit]; true when it changed.
bool Step(std::uint8_t& offset, int delta, std::uint8_t limit) {
  // The sum is made in int: 3 - 8 gives -5 and clamps to 0, where a byte would wrap to 251.
  int moved = std::clamp(static_cast<int>(offset) + delta, 0, static_cast<int>(limit));
  if (moved == offset) return false;
  offset = static_cast<std::uint8_t>(moved);
  return true;
}

constexpr int kShiftedStep = 8;  // a shifted cursor key scrolls by 8

}  // namespace

void ResetView(ViewState& view) {
  view.xOffset = 0;
  view.yOffset = 0;
  view.savedX = 0;
  view.xLimit = view.zoom ? kZoomedXLimit : kUnzoomedXLimit;
  view.yLimit = view.zoom ? kZoomedYLimit : kUnzoomedYLimit;
}

void ToggleZoom(ViewState& view) {
  if (view.zoom) {
    view.zoom = false;
    view.savedX = view.xOffset;
    view.xOffset = 0;
    view.xLimit = kUnzoomedXLimit;
    view.yLimit = kUnzoomedYLimit;
    // A row offset of 120 becomes 56 here and, unlike x, is not brought back when Zoom returns.
    view.yOffset = std::min(view.yOffset, kUnzoomedYLimit);
  } else {
    view.zoom = true;
    view.xOffset = view.savedX;
    view.xLimit = kZoomedXLimit;
    view.yLimit = kZoomedYLimit;
  }
}

ViewKeyEffect StepView(ViewState& view, int key) {
  if (key == 'R') return ViewKeyEffect::kReverseWanted;
  if (key == 'Z') {
    ToggleZoom(view);
    return ViewKeyEffect::kZoomToggled;
  }
  const std::optional<CursorKeyDirection> move = CursorKey(key);
  if (!move) return ViewKeyEffect::kNotAViewKey;
  const int step = move->shifted ? kShiftedStep : 1;
  // The axes are stepped separately, so one at its limit does not block the other.
  const bool movedX = move->dx != 0 && Step(view.xOffset, move->dx * step, view.xLimit);
  const bool movedY = move->dy != 0 && Step(view.yOffset, move->dy * step, view.yLimit);
  return movedX || movedY ? ViewKeyEffect::kMoved : ViewKeyEffect::kUnchanged;
}

}  // namespace texfab
