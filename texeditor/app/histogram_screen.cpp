#include "texeditor/app/histogram_screen.h"

#include <algorithm>
#include <cstdlib>

#include "texeditor/screen/key_codes.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr std::int32_t kLastColour = 255;

}  // namespace

bool MoveColourCursor(std::int32_t& cursor, int key) {
  switch (key) {
    case keys::kLeft: cursor = std::max(cursor - 1, 0); return true;
    case keys::kRight: cursor = std::min(cursor + 1, kLastColour); return true;
    case keys::kShiftLeft: cursor = cursor <= 8 ? 0 : cursor - 8; return true;
    case keys::kShiftRight: cursor = std::min(cursor + 8, kLastColour); return true;
    case keys::kHome: cursor = 0; return true;
    case keys::kEnd: cursor = kLastColour; return true;
    case keys::kTab:
      while (CanLighten(cursor)) ++cursor;
      if (cursor < kLastColour) ++cursor;
      return true;
    default: return false;
  }
}

void GotoColour(Program& program) {
  const NumberAnswer answer = program.dialogs.AskNumber("Goto color:");
  const int value = std::abs(answer.number);
  if (answer.result == kDialogOk && value <= kLastColour) program.colourCursor = value;
}

void RunHistogramScreen(Program& program, MenuId menu, const HistogramCommand& command) {
  MenuLoopContext context = program.LoopContext();
  // The histogram takes the place of the texture view: no abbreviated form, no view keys. It is
  // counted afresh whenever it is drawn, so every command that changed the texture shows.
  context.abbreviated = nullptr;
  context.drawView = [&program] {
    program.histogram.Update(*program.current);
    program.histogram.Draw(program.graphics, program.mask);
  };
  context.drawViewFull = nullptr;
  context.viewCommand = nullptr;

  MenuLoopOptions options;
  options.redrawOnEntry = true;
  options.beforeRun = [&program] {
    const int cursor = program.colourCursor;
    program.pixelCount = static_cast<std::int32_t>(program.current->ColourCounts()[static_cast<std::size_t>(cursor)]);
    program.colourType = std::string(IndexClassShortName(cursor));
    program.histogram.MarkColumn(program.graphics, cursor);
  };
  auto handler = [&program, &command](int key) -> unsigned {
    // Every key takes the marking away first; the next pass marks the cursor column again.
    program.histogram.MarkColumn(program.graphics, program.colourCursor);
    if (MoveColourCursor(program.colourCursor, key)) return kActionDone;
    return command(key);
  };
  RunMenuLoop(program.menu(menu), context, handler, options);
}

}  // namespace texfab
