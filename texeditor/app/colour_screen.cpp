#include "texeditor/app/colour_screen.h"

#include <cstdlib>

#include "texeditor/app/histogram_screen.h"
#include "texeditor/app/progress_marks.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr unsigned kRedraw = kActionRedrawView | kActionFullMenu;

void ReplaceEverywhere(Program& program, std::uint8_t from, std::uint8_t to) {
  R8Bitmap& texture = *program.current;
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    MarkRowProgress(program.graphics, y);
    const std::uint8_t* row = texture.RowAddress(y);
    for (int x = 0; x < R8Bitmap::kSide; ++x) {
      if (row[x] == from) texture.SetPixelMasked(x, y, to);
    }
  }
}

}  // namespace

void ReplaceColour(Program& program, std::uint8_t from, std::uint8_t to) {
  UndoPoint undo(program);
  ReplaceEverywhere(program, from, to);
  program.histogram.Update(*program.current);
}

void DarkenColour(Program& program, std::uint8_t colour) {
  UndoPoint undo(program);
  if (CanDarken(colour)) ReplaceEverywhere(program, colour, static_cast<std::uint8_t>(colour - 1));
  program.histogram.Update(*program.current);
}

void LightenColour(Program& program, std::uint8_t colour) {
  UndoPoint undo(program);
  if (CanLighten(colour)) ReplaceEverywhere(program, colour, static_cast<std::uint8_t>(colour + 1));
  program.histogram.Update(*program.current);
}

void ColorScreen(Program& program) {
  auto command = [&program](int key) -> unsigned {
    const auto cursor = static_cast<std::uint8_t>(program.colourCursor);
    switch (key) {
      case 'P': {
        const NumberAnswer answer = program.dialogs.AskNumber("Replace with:");
        const int value = std::abs(answer.number);
        if (answer.result == kDialogOk && value <= 255) {
          ReplaceColour(program, cursor, static_cast<std::uint8_t>(value));
        }
        return kRedraw;
      }
      case 'K': DarkenColour(program, cursor); return kRedraw;
      case 'L': LightenColour(program, cursor); return kRedraw;
      case 'U':
        UndoRedo(program);
        program.histogram.Update(*program.current);
        return kRedraw;
      default: return kActionDone;  // Space: nothing on this screen
    }
  };
  RunHistogramScreen(program, MenuId::Color, command);
}

}  // namespace texfab
