#include "texeditor/app/colour_screen.h"

#include <cstdlib>

#include "texeditor/app/histogram_screen.h"
#include "texeditor/app/menu_commands.h"
#include "texeditor/app/progress_marks.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/filters/filters.h"

namespace texfab {
namespace {

// Every pixel of colour `from` becomes `to`, where the mask allows.
void ReplaceEverywhere(Program& program, std::uint8_t from, std::uint8_t to) {
  R8Bitmap& texture = *program.textures().current;
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    MarkRowProgress(program.screen().graphics, y);
    const std::uint8_t* row = texture.RowAddress(y);
    for (int x = 0; x < R8Bitmap::kSide; ++x) {
      // Each position is tested once, before its own write, so a pixel just changed is not picked
      // up again.
      if (row[x] == from) texture.SetPixelMasked(x, y, to);
    }
  }
}

// Every pixel of `colour` moves one step along its ramp, where the mask allows; at the end of the
// ramp nothing changes (the undo point is taken all the same).
void StepColour(Program& program, std::uint8_t colour, int direction) {
  UndoPoint undo(program);
  const int stepped = filters::StepAlongRamp(colour, direction);
  if (stepped == colour) return;
  ReplaceEverywhere(program, colour, static_cast<std::uint8_t>(stepped));
  undo.Commit();
}

std::uint8_t CursorColour(Program& program) {
  return static_cast<std::uint8_t>(program.drawing().colourCursor);
}

}  // namespace

void ReplaceColour(Program& program, std::uint8_t from, std::uint8_t to) {
  UndoPoint undo(program);
  ReplaceEverywhere(program, from, to);
  undo.Commit();
}

void DarkenColour(Program& program, std::uint8_t colour) { StepColour(program, colour, -1); }
void LightenColour(Program& program, std::uint8_t colour) { StepColour(program, colour, +1); }

void ReplaceCursorColour(Program& program) {
  const NumberAnswer answer = program.screen().dialogs.AskNumber("Replace with:");
  // The sign is dropped, so -12 means 12. Answers above 255 are ignored below, since the cast
  // would wrap 256 to 0.
  const int value = std::abs(answer.number);
  if (answer.result == kDialogOk && value <= 255) {
    ReplaceColour(program, CursorColour(program), static_cast<std::uint8_t>(value));
  }
}

void DarkenCursorColour(Program& program) { DarkenColour(program, CursorColour(program)); }
void LightenCursorColour(Program& program) { LightenColour(program, CursorColour(program)); }

void ColorScreen(Program& program) {
  // Keys are looked up in the same menu the screen is given below, so the two ids have to change
  // together.
  auto command = [&program](int key) { return RunMenuCommand(program, MenuId::Color, key); };
  RunHistogramScreen(program, MenuId::Color, command);
}

}  // namespace texfab
