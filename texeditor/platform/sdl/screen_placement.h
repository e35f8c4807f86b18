// Where the 320 x 200 screen sits in a window's drawable area: the largest whole scale factor
// that fits, centred, with black borders around it; and the way back from a pointer position.
#pragma once

#include <algorithm>
#include <optional>

#include "texeditor/platform/machine.h"

namespace texfab::platform::sdl {

struct ScreenPlacement {
  int left = 0, top = 0;  // drawable pixels
  int scale = 1;
};

inline ScreenPlacement PlaceScreen(int drawableWidth, int drawableHeight) {
  ScreenPlacement p;
  p.scale = std::max(1, std::min(drawableWidth / kScreenWidth, drawableHeight / kScreenHeight));
  p.left = (drawableWidth - kScreenWidth * p.scale) / 2;
  p.top = (drawableHeight - kScreenHeight * p.scale) / 2;
  return p;
}

struct ScreenPoint {
  int x = 0, y = 0;
};

// The screen pixel under a pointer at window coordinates (x, y); pixelsPerPoint is the drawable
// size over the window size (above 1 on high-density outputs). nullopt over the borders.
inline std::optional<ScreenPoint> ScreenPixelAt(const ScreenPlacement& p, double x, double y,
                                                double pixelsPerPointX, double pixelsPerPointY) {
  const double px = x * pixelsPerPointX - p.left, py = y * pixelsPerPointY - p.top;
  if (px < 0 || py < 0) return std::nullopt;
  const int sx = static_cast<int>(px) / p.scale, sy = static_cast<int>(py) / p.scale;
  if (sx >= kScreenWidth || sy >= kScreenHeight) return std::nullopt;
  return ScreenPoint{sx, sy};
}

// The same, kept on the screen's edge (a drag that leaves the picture goes on along its edge).
inline ScreenPoint ClampedScreenPixelAt(const ScreenPlacement& p, double x, double y,
                                        double pixelsPerPointX, double pixelsPerPointY) {
  const double px = x * pixelsPerPointX - p.left, py = y * pixelsPerPointY - p.top;
  return {std::clamp(static_cast<int>(std::max(px, 0.0)) / p.scale, 0, kScreenWidth - 1),
          std::clamp(static_cast<int>(std::max(py, 0.0)) / p.scale, 0, kScreenHeight - 1)};
}

}  // namespace texfab::platform::sdl
