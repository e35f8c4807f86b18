#include "texeditor/app/histogram_screen.h"

#include <algorithm>
#include <cstdlib>

#include "texeditor/screen/key_codes.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr std::int32_t kLastColour = 255;

constexpr std::string_view kHistogramMouseHelp[] = {"Click a column: cursor", "  to that colour"};

// A left press on a histogram column (column x is colour x) puts the cursor on that colour.
unsigned ClickOnHistogram(std::int32_t& cursor, const platform::MouseEvent& mouse) {
  const bool onColumns = mouse.x >= 0 && mouse.x <= kLastColour && mouse.y >= 0 && mouse.y < platform::kScreenHeight;
  if (mouse.kind == platform::MouseEvent::kPress && mouse.button == platform::MouseEvent::kLeft && onColumns) {
    cursor = mouse.x;
  }
  return kActionDone;
}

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
  TextureSet& textures = program.textures();
  GraphicsEngine& graphics = program.screen().graphics;
  DrawingState& drawing = program.drawing();
  MenuLoopContext context = program.LoopContext();
  // The histogram takes the place of the texture view: no abbreviated form, no view keys. It is
  // counted afresh whenever it is drawn, so every command that changed the texture shows.
  context.abbreviated = nullptr;
  context.drawView = [&textures, &graphics] {
    textures.histogram.Update(*textures.current);
    textures.histogram.Draw(graphics, textures.mask);
  };
  context.drawViewFull = nullptr;
  context.viewCommand = nullptr;

  MenuLoopOptions options;
  options.redrawOnEntry = true;
  options.helpTitle = MenuName(menu);
  options.mouseHelp = kHistogramMouseHelp;
  options.beforeRun = [&textures, &graphics, &drawing] {
    const int cursor = drawing.colourCursor;
    drawing.pixelCount = static_cast<std::int32_t>(textures.histogram.Count(cursor));
    drawing.colourType = std::string(IndexClassShortName(cursor));
    textures.histogram.MarkColumn(graphics, cursor);
  };
  auto handler = [&program, &textures, &graphics, &drawing, &command](int key) -> unsigned {
    // Every key takes the marking away first; the next pass marks the cursor column again.
    textures.histogram.MarkColumn(graphics, drawing.colourCursor);
    if (MoveColourCursor(drawing.colourCursor, key)) return kActionDone;
    if (key == keys::kMouse) return ClickOnHistogram(drawing.colourCursor, program.screen().keys.Mouse());
    return command(key);
  };
  RunMenuLoop(program.menu(menu), context, handler, options);
}

}  // namespace texfab
