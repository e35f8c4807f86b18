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
  const NumberAnswer answer = program.screen().dialogs.AskNumber("Goto color:");
  const int value = std::abs(answer.number);
  if (answer.result == kDialogOk && value <= kLastColour) program.drawing().colourCursor = value;
}

void RunHistogramScreen(Program& program, MenuId menu, const HistogramCommand& command) {
  MenuLoopContext context = program.LoopContext();
  // The histogram takes the place of the texture view: no abbreviated form, no view keys. It is
  // counted afresh whenever it is drawn, so every command that changed the texture shows.
  context.abbreviated = nullptr;
  context.drawView = [&program] {
    program.textures().histogram.Update(*program.textures().current);
    program.textures().histogram.Draw(program.screen().graphics, program.textures().mask);
  };
  context.drawViewFull = nullptr;
  context.viewCommand = nullptr;

  MenuLoopOptions options;
  options.redrawOnEntry = true;
  options.beforeRun = [&program] {
    const int cursor = program.drawing().colourCursor;
    program.drawing().pixelCount = static_cast<std::int32_t>(program.textures().current->ColourCounts()[static_cast<std::size_t>(cursor)]);
    program.drawing().colourType = std::string(IndexClassShortName(cursor));
    program.textures().histogram.MarkColumn(program.screen().graphics, cursor);
  };
  auto handler = [&program, &command](int key) -> unsigned {
    // Every key takes the marking away first; the next pass marks the cursor column again.
    program.textures().histogram.MarkColumn(program.screen().graphics, program.drawing().colourCursor);
    if (MoveColourCursor(program.drawing().colourCursor, key)) return kActionDone;
    return command(key);
  };
  RunMenuLoop(program.menu(menu), context, handler, options);
}

}  // namespace texfab
