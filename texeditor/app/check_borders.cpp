/*
 * Fills the screen with the texture flanked by strips of its own opposite edges, and runs the key
 * loop that scrolls this picture. The row offset lives only in that loop; a key that moves it or
 * changes the texture sets a flag, and the redraw happens before the next key is read.
 */
#include "texeditor/app/check_borders.h"

#include <algorithm>
#include <cstring>

#include "texeditor/app/texture_view.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

constexpr int kSeamWidth = 32;          // neighbour columns shown on each side
constexpr int kLargestRowOffset = 88;   // the last screen row then shows texture row 255
constexpr int kSeparatorLeft = 256;
constexpr int kSeparatorRight = 257;

struct OffsetStep {
  int key;
  int delta;
};

constexpr OffsetStep kSteps[] = {
    {keys::kUp, -1}, {keys::kShiftUp, -8}, {keys::kDown, 1}, {keys::kShiftDown, 8}};

}  // namespace

void DrawTiledView(Program& program, int rowOffset) {
  constexpr int side = R8Bitmap::kSide;
  for (int i = 0; i < platform::kScreenHeight; ++i) {
    // At offset 0 this asks for rows from -32 up, so RowAddress has to accept rows outside the
    // texture.
    const std::uint8_t* row = program.textures().current->RowAddress(rowOffset - kSeamWidth + i);
    std::uint8_t* screen = program.screen().graphics.Frame() + i * platform::kScreenWidth;
    // The left strip is the texture's last 32 columns and the right strip its first 32, as
    // neighbouring copies would show.
    std::memcpy(screen, row + side - kSeamWidth, kSeamWidth);
    std::memcpy(screen + kSeamWidth, row, side);
    std::memcpy(screen + kSeamWidth + side, row, kSeamWidth);
  }
}

void CheckBorders(Program& program) {
  int rowOffset = 0;
  bool redraw = true;
  for (;;) {
    if (redraw) DrawTiledView(program, rowOffset);
    redraw = false;
    const int key = Menu::NormaliseKey(program.screen().keys.ReadKey());
    if (key == keys::kEsc) break;
    if (key == 'R') {
      ToggleReverse(program);
      redraw = true;
    } else if (key == 'U') {
      UndoRedo(program);
      redraw = true;
    }
    for (const OffsetStep& step : kSteps) {
      if (key != step.key) continue;
      // Shift+Up from offset 5 gives -3, clamped to 0; a key pressed at the limit moves nothing
      // and causes no redraw.
      const int moved = std::clamp(rowOffset + step.delta, 0, kLargestRowOffset);
      redraw = moved != rowOffset;
      rowOffset = moved;
    }
  }
  // The middle tile covered columns 32 to 287, and with them these two.
  program.screen().graphics.VerticalLine(kSeparatorLeft, 0, platform::kScreenHeight - 1, colours::kBackground);
  program.screen().graphics.VerticalLine(kSeparatorRight, 0, platform::kScreenHeight - 1, colours::kBackground);
}

}  // namespace texfab
