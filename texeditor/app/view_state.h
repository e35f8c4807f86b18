// The view's scroll position and its limits, and the keys that move it. Pure state: the drawing
// and the flipping of textures for Reverse live in texture_view.
#pragma once

#include <cstdint>

namespace texfab {

struct ViewState {
  bool reverse = false;
  bool zoom = false;
  std::uint8_t xOffset = 0;  // first texture column shown
  std::uint8_t yOffset = 0;  // first texture row shown
  std::uint8_t savedX = 0;   // the zoomed column offset, kept while Zoom is off
  std::uint8_t xLimit = 0;
  std::uint8_t yLimit = 56;
  bool abbreviated = false;  // the view was last drawn in its fast form
};

// 1:1 shows 256 x 200 texture pixels, 2:1 shows 128 x 100.
inline constexpr std::uint8_t kUnzoomedXLimit = 0, kUnzoomedYLimit = 56;
inline constexpr std::uint8_t kZoomedXLimit = 128, kZoomedYLimit = 156;

// Offsets 0 and the limits of the present Zoom (start-up).
void ResetView(ViewState& view);

// Zoom off: remember x, x 0, limits 0/56, y at most 56. Zoom on: x back, limits 128/156.
void ToggleZoom(ViewState& view);

enum class ViewKeyEffect : std::uint8_t {
  kNotAViewKey,
  kUnchanged,      // a view key that could not move (at a limit)
  kMoved,
  kZoomToggled,
  kReverseWanted,  // R: the caller flips the textures and toggles the flag
};

// Applies one key of the view command to the offsets (R only reports itself).
ViewKeyEffect StepView(ViewState& view, int key);

}  // namespace texfab
