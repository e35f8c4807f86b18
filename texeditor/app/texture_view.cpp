/*
 * Draws the part of the current texture that ViewState selects and carries out the commands that
 * change that selection. StepView does the arithmetic on the offsets, while the flipping for
 * Reverse happens here, because it touches pixels. ViewCommand changes state only and reports
 * whether the view changed; drawing is a separate call. The row functions rely on the offset
 * limits: 56 + 199 and 156 + 99 both end at row 255, the last of the texture.
 */
#include "texeditor/app/texture_view.h"

#include <cstdlib>
#include <cstring>

#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// A wheel notch scrolls the view as a cursor key with Shift does (8 rows), with Shift held by
// columns; turning the wheel away from the user shows the rows above.
bool WheelCommand(Program& program, const platform::MouseEvent& mouse) {
  if (mouse.kind != platform::MouseEvent::kWheel) return false;
  const bool columns = (mouse.flags & (platform::shift::kLeftShift | platform::shift::kRightShift)) != 0;
  const int key = columns ? (mouse.wheel > 0 ? keys::kShiftLeft : keys::kShiftRight)
                          : (mouse.wheel > 0 ? keys::kShiftUp : keys::kShiftDown);
  bool moved = false;
  // Even the tallest range, 156 rows, is crossed in 20 notches of 8, so the cap of 64 loses no
  // movement and only bounds the loop.
  for (int notch = 0; notch < std::abs(mouse.wheel) && notch < 64; ++notch) {
    // StepView stands to the left of the || so that it runs for every notch, even after one has
    // moved the view.
    moved = StepView(program.view(), key) == ViewKeyEffect::kMoved || moved;
  }
  return moved;
}

constexpr int kViewHeight = 200;
constexpr int kStripColumns = 25;        // abbreviated 1:1 view: columns 0-24 and 231-255
constexpr int kZoomedStripTexels = 13;   // abbreviated 2:1 view: 13 texture columns a side
constexpr int kZoomedColumns = 128;

std::uint8_t* ScreenRow(Program& program, int y) {
  return program.screen().graphics.Frame() + y * platform::kScreenWidth;
}

// One screen row of the 1:1 view, screen columns [from, to).
void DrawUnzoomedRow(Program& program, int r, int from, int to) {
  const ViewState& view = program.view();
  const std::uint8_t* source = program.textures().current->RowAddress(view.yOffset + r);
  std::uint8_t* target = ScreenRow(program, r);
  // The mask keeps the column within the 256 texels of a row.
  for (int x = from; x < to; ++x) target[x] = source[(view.xOffset + x) & 0xFF];
}

// Screen rows 2r and 2r+1 of the 2:1 view, texture columns [from, to) of the 128 visible.
void DrawZoomedRow(Program& program, int r, int from, int to) {
  const ViewState& view = program.view();
  const std::uint8_t* source = program.textures().current->RowAddress(view.yOffset + r);
  std::uint8_t* top = ScreenRow(program, 2 * r);
  for (int c = from; c < to; ++c) {
    std::uint8_t colour = source[(view.xOffset + c) & 0xFF];
    top[2 * c] = colour;
    top[2 * c + 1] = colour;
  }
  // The second screen row is a copy of the first, limited to the columns just drawn; texture
  // columns 115 to 128 give 26 bytes from screen column 230.
  std::memcpy(ScreenRow(program, 2 * r + 1) + 2 * from, top + 2 * from,
              static_cast<std::size_t>(2 * (to - from)));
}

void DrawFull(Program& program) {
  if (program.view().zoom) {
    for (int r = 0; r < kViewHeight / 2; ++r) DrawZoomedRow(program, r, 0, kZoomedColumns);
  } else {
    for (int r = 0; r < kViewHeight; ++r) DrawUnzoomedRow(program, r, 0, R8Bitmap::kSide);
  }
  program.view().abbreviated = false;
}

// Only the two edge strips are refreshed; the middle keeps its old pixels until DrawFull runs,
// which is what the abbreviated flag records.
void DrawAbbreviated(Program& program) {
  if (program.view().zoom) {
    for (int r = 0; r < kViewHeight / 2; ++r) {
      DrawZoomedRow(program, r, 0, kZoomedStripTexels);
      DrawZoomedRow(program, r, kZoomedColumns - kZoomedStripTexels, kZoomedColumns);
    }
  } else {
    for (int r = 0; r < kViewHeight; ++r) {
      DrawUnzoomedRow(program, r, 0, kStripColumns);
      DrawUnzoomedRow(program, r, R8Bitmap::kSide - kStripColumns, R8Bitmap::kSide);
    }
  }
  program.view().abbreviated = true;
}

}  // namespace

void DrawView(Program& program) {
  // With a key already waiting, this picture would soon be replaced, so the cheap form keeps
  // scrolling responsive.
  if (program.screen().keys.KeyWaiting()) {
    DrawAbbreviated(program);
  } else {
    DrawFull(program);
  }
}

void DrawViewFull(Program& program) { DrawFull(program); }

// Undo and scratch are flipped along with the current texture; otherwise an Undo after R would
// bring back an upside-down picture under the new flag.
void ToggleReverse(Program& program) {
  program.view().reverse = !program.view().reverse;
  program.textures().current->FlipVertical();
  program.textures().scratch->FlipVertical();
  program.textures().undo->FlipVertical();
}

bool ViewCommand(Program& program, int key) {
  if (key == keys::kMouse) return WheelCommand(program, program.screen().keys.Mouse());
  switch (StepView(program.view(), key)) {
    case ViewKeyEffect::kReverseWanted:
      ToggleReverse(program);
      return true;
    case ViewKeyEffect::kMoved:
    case ViewKeyEffect::kZoomToggled:
      return true;
    case ViewKeyEffect::kUnchanged:
    case ViewKeyEffect::kNotAViewKey:
      return false;
  }
  return false;
}

// A swap, so a second call restores the first state. The scratch texture is overwritten and ends
// up holding the former current one.
void UndoRedo(Program& program) {
  program.textures().scratch->CopyFrom(*program.textures().current);
  program.textures().current->CopyFrom(*program.textures().undo);
  program.textures().undo->CopyFrom(*program.textures().scratch);
}

}  // namespace texfab
