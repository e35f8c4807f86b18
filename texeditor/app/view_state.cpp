/*
 * Turns view keys into changes of ViewState and reports the effect, leaving drawing and flipping
 * to the caller. The offsets stay within the limits of the present zoom, so both zoom changes set
 * limits and offsets together.
 */
#include "texeditor/app/view_state.h"

#include <algorithm>

#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// Moves one offset by delta, clamped to [0, limit]; true when it changed.
bool Step(std::uint8_t& offset, int delta, std::uint8_t limit) {
  // The sum is formed as an int so that it can go below zero before clamping: offset 3 with delta
  // -8 gives -5, then 0.
  int moved = std::clamp(static_cast<int>(offset) + delta, 0, static_cast<int>(limit));
  if (moved == offset) return false;
  offset = static_cast<std::uint8_t>(moved);
  return true;
}

struct Move {
  int key;
  int dx;
  int dy;
};

// Single steps, the shifted steps of 8, and the diagonals of both.
constexpr Move kMoves[] = {
    {keys::kLeft, -1, 0},        {keys::kRight, 1, 0},        {keys::kUp, 0, -1},
    {keys::kDown, 0, 1},         {keys::kHome, -1, -1},       {keys::kPgUp, 1, -1},
    {keys::kEnd, -1, 1},         {keys::kPgDn, 1, 1},         {keys::kShiftLeft, -8, 0},
    {keys::kShiftRight, 8, 0},   {keys::kShiftUp, 0, -8},     {keys::kShiftDown, 0, 8},
    {keys::kShiftHome, -8, -8},  {keys::kShiftPgUp, 8, -8},   {keys::kShiftEnd, -8, 8},
    {keys::kShiftPgDn, 8, 8},
};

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
    // The column must be saved before it is zeroed on the next line, or zooming in again could not
    // return to it.
    view.savedX = view.xOffset;
    view.xOffset = 0;
    view.xLimit = kUnzoomedXLimit;
    view.yLimit = kUnzoomedYLimit;
    // A zoomed row offset may be as high as 156, which becomes 56 here. Zooming in needs no such
    // step, as its limit is the larger one.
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
  for (const Move& move : kMoves) {
    if (move.key != key) continue;
    bool movedX = move.dx != 0 && Step(view.xOffset, move.dx, view.xLimit);
    // Each axis is stepped on its own, so a diagonal key at the left edge still moves up or down.
    bool movedY = move.dy != 0 && Step(view.yOffset, move.dy, view.yLimit);
    return movedX || movedY ? ViewKeyEffect::kMoved : ViewKeyEffect::kUnchanged;
  }
  return ViewKeyEffect::kNotAViewKey;
}

}  // namespace texfab
