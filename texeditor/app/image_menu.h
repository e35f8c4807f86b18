// The Image menu's commands: flips, quarter turns, Overlay with another R8 file and Clear (bound
// to the menu's rows in menu_commands.cpp). Flips and turns ignore the colour mask; Overlay and
// Clear write through it.
#pragma once

#include <functional>

#include "texeditor/app/program.h"

namespace texfab {

enum class QuarterTurn {
  kPlus90,   // the top-left corner moves to the bottom left
  kMinus90,  // the top-left corner moves to the top right
};

// target(x, y) = source(255 - y, x) for +90, source(y, 255 - x) for -90. onRow is called before
// each target row is written.
void TurnTexture(const R8Bitmap& source, R8Bitmap& target, QuarterTurn turn,
                 const std::function<void(int row)>& onRow = {});

// Each opens an undo point first.
void FlipTextureVertically(Program& program);
void FlipTextureHorizontally(Program& program);
void TurnQuarter(Program& program, QuarterTurn turn);
void TurnPlus90(Program& program);
void TurnMinus90(Program& program);
void OverlayTexture(Program& program);
void ClearTexture(Program& program);


}  // namespace texfab
