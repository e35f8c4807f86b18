#include "texeditor/app/draw_screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "texeditor/app/draw_cursor.h"
#include "texeditor/app/menu_commands.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

using colours::TextColour;

constexpr int kPanelLeft = Menu::kPanelLeft;
constexpr int kMenuRows = 128;  // the Draw menu keeps to the panel's upper rows
constexpr int kPensTop = 128;   // the pens panel below it
constexpr int kPensClearBottom = 152;
constexpr int kPenSpacing = 16;
constexpr std::uint8_t kArmColour = colours::kSelection;
// Over these colours (the ramp of the arm colour itself) the arms take the opposite index.
constexpr int kArmRampFirst = 95, kArmRampLast = 103;

constexpr std::string_view kDrawMouseHelp[] = {
    "Left: paint with the pen",
    "Drag: a line, one Undo",
    "Right: the pen takes",
    "  the colour under it",
};

struct ScreenPoint {
  int x, y;
};

R8Bitmap& Current(Program& program) { return *program.textures().current; }
GraphicsEngine& Graphics(Program& program) { return program.screen().graphics; }
int Scale(Program& program) { return program.view().zoom ? 2 : 1; }

// The texture pixel under a view pixel.
std::uint8_t TexelAt(Program& program, int viewX, int viewY) {
  return Current(program).GetPixel(program.view().xOffset + viewX, program.view().yOffset + viewY);
}

std::uint8_t TexelUnderCursor(Program& program) {
  return TexelAt(program, program.drawing().cursorX, program.drawing().cursorY);
}

// Draws the texture pixel under view pixel (vx, vy) onto the screen (a 2 x 2 block zoomed).
void ShowViewPixel(Program& program, int vx, int vy) {
  const int s = Scale(program);
  Graphics(program).FillRectangle(vx * s, vy * s, vx * s + s - 1, vy * s + s - 1,
                                  TexelAt(program, vx, vy));
}

// At 1:1 the arms get an outline, so that the cursor shows on every colour: the four corners
// between the arms and one pixel beyond each arm's end.
constexpr ScreenPoint kOutlineOffsets[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
constexpr int kCursorPixelsMax = 16;

bool OnView(int x, int y) { return x >= 0 && x < R8Bitmap::kSide && y >= 0 && y < platform::kScreenHeight; }

// The outline pixels on the view (none when zoomed).
int OutlinePixels(Program& program, ScreenPoint* out) {
  if (Scale(program) != 1) return 0;
  int n = 0;
  for (const ScreenPoint offset : kOutlineOffsets) {
    const int x = program.drawing().cursorX + offset.x, y = program.drawing().cursorY + offset.y;
    if (OnView(x, y)) out[n++] = {x, y};
  }
  return n;
}

// Brightness 0-765 of a palette index as the screen shows it.
int Brightness(Program& program, std::uint8_t index) {
  const std::uint8_t* rgb = Graphics(program).Palette8() + index * 3;
  return rgb[0] + rgb[1] + rgb[2];
}

// Of the palette's darkest and brightest colours (the first of each), the one farther from the
// colour under the pixel.
std::uint8_t OutlineColour(Program& program, std::uint8_t under) {
  int darkest = 0, brightest = 0;
  for (int i = 1; i < 256; ++i) {
    const int b = Brightness(program, static_cast<std::uint8_t>(i));
    if (b < Brightness(program, static_cast<std::uint8_t>(darkest))) darkest = i;
    if (b > Brightness(program, static_cast<std::uint8_t>(brightest))) brightest = i;
  }
  const int b = Brightness(program, under);
  const int toDark = std::abs(b - Brightness(program, static_cast<std::uint8_t>(darkest)));
  const int toLight = std::abs(b - Brightness(program, static_cast<std::uint8_t>(brightest)));
  return static_cast<std::uint8_t>(toDark >= toLight ? darkest : brightest);
}

// The screen pixels of the four arms around the cursor pixel (block when zoomed), those on the
// view only.
int ArmPixels(Program& program, ScreenPoint (&out)[kCursorPixelsMax]) {
  const int s = Scale(program);
  const int left = program.drawing().cursorX * s, top = program.drawing().cursorY * s;
  const int right = left + s - 1, bottom = top + s - 1;
  int n = 0;
  for (int i = 0; i < s; ++i) {
    if (left > 0) out[n++] = {left - 1, top + i};
    if (right < R8Bitmap::kSide - 1) out[n++] = {right + 1, top + i};
    if (top > 0) out[n++] = {left + i, top - 1};
    if (bottom < platform::kScreenHeight - 1) out[n++] = {left + i, bottom + 1};
  }
  return n;
}

std::uint8_t ArmColour(Program& program) {
  const int under = TexelUnderCursor(program);
  return under >= kArmRampFirst && under <= kArmRampLast ? static_cast<std::uint8_t>(255 - under)
                                                         : kArmColour;
}

void DrawCursorArms(Program& program) {
  ScreenPoint arms[kCursorPixelsMax];
  const int n = ArmPixels(program, arms);
  const std::uint8_t colour = ArmColour(program);
  for (int i = 0; i < n; ++i) Graphics(program).PutPixel(arms[i].x, arms[i].y, colour);
  ScreenPoint outline[kCursorPixelsMax];
  const int m = OutlinePixels(program, outline);
  for (int i = 0; i < m; ++i) {
    const ScreenPoint p = outline[i];
    Graphics(program).PutPixel(p.x, p.y, OutlineColour(program, TexelAt(program, p.x, p.y)));
  }
}

// Before the cursor moves: its arms and outline are drawn again from the texture.
void EraseCursorArms(Program& program) {
  ScreenPoint arms[kCursorPixelsMax];
  int n = ArmPixels(program, arms);
  n += OutlinePixels(program, arms + n);
  const int s = Scale(program);
  for (int i = 0; i < n; ++i) {
    Graphics(program).PutPixel(arms[i].x, arms[i].y,
                               TexelAt(program, arms[i].x / s, arms[i].y / s));
  }
}

std::uint8_t& PenColour(Program& program) {
  DrawingState& drawing = program.drawing();
  return drawing.pens[static_cast<std::size_t>(drawing.currentPen)];
}

// The pen's colour at the cursor; in toggle form a pixel that has it already gets back its colour
// at entry (the scratch texture's). Protected colours stay. Painting commits the draw screen's
// undo point.
void PaintAtCursor(Program& program, UndoPoint& undo, bool toggle) {
  const DrawingState& drawing = program.drawing();
  const int x = program.view().xOffset + drawing.cursorX;
  const int y = program.view().yOffset + drawing.cursorY;
  std::uint8_t colour = PenColour(program);
  if (toggle && Current(program).GetPixel(x, y) == colour) {
    colour = program.textures().scratch->GetPixel(x, y);
  }
  Current(program).SetPixelMasked(x, y, colour);
  undo.Commit();
  ShowViewPixel(program, drawing.cursorX, drawing.cursorY);
}

DrawCursor Cursor(Program& program) {
  return {program.drawing().cursorX, program.drawing().cursorY};
}
void SetCursor(Program& program, DrawCursor cursor) {
  program.drawing().cursorX = cursor.x;
  program.drawing().cursorY = cursor.y;
}

// What the pens panel showed when it was drawn last.
struct PensShown {
  std::array<std::uint8_t, 8> pens{};
  // No real pen has index -1, so a fresh value differs from the program's state and the first
  // comparison draws the panel.
  int current = -1;
  bool operator==(const PensShown&) const = default;
};

PensShown Pens(Program& program) { return {program.drawing().pens, program.drawing().currentPen}; }

}  // namespace

void TogglePen(Program& program) { program.drawing().penOn = !program.drawing().penOn; }

void SelectPenColour(Program& program) {
  const int chosen =
      program.screen().dialogs.SelectColour("Select Color for current pen", PenColour(program));
  if (chosen >= 0) PenColour(program) = static_cast<std::uint8_t>(chosen);
}

void EnterPenColour(Program& program) {
  const NumberAnswer answer = program.screen().dialogs.AskNumber("Enter color:");
  const int value = std::abs(answer.number);
  if (answer.result == kDialogOk && value < 256)
    PenColour(program) = static_cast<std::uint8_t>(value);
}

void GetPenColour(Program& program) { PenColour(program) = TexelUnderCursor(program); }

void UndoRedoInDrawScreen(Program& program) {
  program.drawing().penOn = false;
  // The exchange with the undo texture leaves the scratch texture alone here: it keeps the
  // colours at entry that Space paints back.
  TextureSet& textures = program.textures();
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    std::uint8_t* row = textures.current->RowAddress(y);
    std::swap_ranges(row, row + R8Bitmap::kSide, textures.undo->RowAddress(y));
  }
}

void ZoomKeepingCursor(Program& program) {
  DrawCursor cursor = Cursor(program);
  ToggleZoomKeepingCursor(cursor, program.view());
  SetCursor(program, cursor);
}

namespace {

// The view pixel under a screen pixel, kept inside the view when `clamp`; nullopt off the view.
std::optional<DrawCursor> ViewPixelAt(Program& program, int x, int y, bool clamp) {
  const int s = Scale(program);
  DrawCursor at{x / s, y / s};
  const int lastX = LastCursorX(program.view()), lastY = LastCursorY(program.view());
  if (clamp) {
    at.x = std::clamp(x < 0 ? 0 : at.x, 0, lastX);
    at.y = std::clamp(y < 0 ? 0 : at.y, 0, lastY);
    return at;
  }
  if (x < 0 || y < 0 || at.x > lastX || at.y > lastY) return std::nullopt;
  return at;
}

// The current pen at a view pixel, through the mask.
void PaintViewPixel(Program& program, UndoPoint& undo, DrawCursor at) {
  Current(program).SetPixelMasked(program.view().xOffset + at.x, program.view().yOffset + at.y,
                                  PenColour(program));
  undo.Commit();
  ShowViewPixel(program, at.x, at.y);
}

// Every view pixel of the line from `from` to `to` (both ends included).
void PaintLine(Program& program, UndoPoint& undo, DrawCursor from, DrawCursor to) {
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (DrawCursor at = from;;) {
    PaintViewPixel(program, undo, at);
    if (at.x == to.x && at.y == to.y) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, at.x += sx;
    if (twice <= dx) error += dx, at.y += sy;
  }
}

// Left button: a stroke of the pen, one undo step from press to release; right button: the pen
// takes the colour under the pointer. The cursor follows the pointer.
unsigned HandleDrawMouse(Program& program, UndoPoint& undo, std::optional<DrawCursor>& stroke) {
  const platform::MouseEvent& mouse = program.screen().keys.Mouse();
  using platform::MouseEvent;
  if (mouse.kind == MouseEvent::kWheel) return kActionNotMine;
  if (mouse.kind == MouseEvent::kPress) {
    const std::optional<DrawCursor> at = ViewPixelAt(program, mouse.x, mouse.y, false);
    if (!at) return kActionDone;
    SetCursor(program, *at);
    if (mouse.button == MouseEvent::kRight) {
      PenColour(program) = TexelUnderCursor(program);
      return kActionDone;
    }
    program.textures().undo->CopyFrom(*program.textures().current);
    PaintViewPixel(program, undo, *at);
    stroke = at;
    program.screen().keys.FollowDrag();
    return kActionDone;
  }
  if (!stroke) return kActionDone;
  const DrawCursor to = *ViewPixelAt(program, mouse.x, mouse.y, true);
  PaintLine(program, undo, *stroke, to);
  SetCursor(program, to);
  stroke = to;
  if (mouse.kind == MouseEvent::kRelease) stroke.reset();
  return kActionDone;
}

unsigned HandleDrawKey(Program& program, UndoPoint& undo, int key) {
  if (key >= '1' && key <= '8') {
    program.drawing().currentPen = key - '1';
    return kActionDone;
  }
  if (key == keys::kSpace) {
    PaintAtCursor(program, undo, true);
    return kActionDone;
  }
  switch (program.menu(MenuId::Draw).CommandOf(key)) {
    case MenuCommand::None: break;  // a cursor key
    case MenuCommand::ViewReverse: ToggleReverse(program); return kActionRedrawView;
    case MenuCommand::ViewZoom: ZoomKeepingCursor(program); return kActionRedrawView;
    default: return RunMenuCommand(program, MenuId::Draw, key);
  }
  DrawCursor cursor = Cursor(program);
  const CursorMove move = MoveDrawCursor(cursor, program.view(), key);
  SetCursor(program, cursor);
  return move == CursorMove::kScrolled ? kActionRedrawView : kActionDone;
}

}  // namespace

void DrawPensPanel(Program& program) {
  GraphicsEngine& graphics = program.screen().graphics;
  TextWindow& text = program.screen().text;
  graphics.FillRectangle(kPanelLeft, kPensTop, platform::kScreenWidth - 1, kPensClearBottom,
                         colours::kBackground);
  text.SetWindow(kPanelLeft, kPensTop, Menu::kPanelWidth, platform::kScreenHeight - kPensTop);
  text.SetAlignment(Align::kLeft);
  for (int pen = 0; pen < 8; ++pen) {
    const int x = kPenSpacing * (pen % 4), y = 8 * (pen / 4);
    text.DrawText(x, y, std::string(1, static_cast<char>('1' + pen)),
                  TextColour(colours::kHighlight));
    const int left = kPanelLeft + x + 6, top = kPensTop + y;
    graphics.Rectangle(left, top, left + 6, top + 6, colours::kValue);
    graphics.FillRectangle(left + 1, top + 1, left + 5, top + 5,
                           program.drawing().pens[static_cast<std::size_t>(pen)]);
  }
  text.DrawText(0, 16, "Pen\x06:", TextColour(colours::kText));
  text.DrawText(23, 16, std::string(1, static_cast<char>('1' + program.drawing().currentPen)),
                TextColour(colours::kValue));
  text.DrawText(0, 24, "Color:\x06\x06\x06", TextColour(colours::kText));
  text.DrawText(23, 24, std::to_string(PenColour(program)), TextColour(colours::kValue));
  const int left = kPanelLeft + 38, top = kPensTop + 16;
  graphics.Rectangle(left, top, left + 22, top + 14, colours::kValue);
  graphics.FillRectangle(left + 1, top + 1, left + 21, top + 13, PenColour(program));
  text.SetWindow(kPanelLeft, 0, Menu::kPanelWidth, kMenuRows);
}

void DrawScreen(Program& program) {
  UndoPoint undo(program);
  program.drawing().penOn = false;
  DrawCursor cursor = Cursor(program);
  ClampDrawCursor(cursor, program.view());
  SetCursor(program, cursor);
  Graphics(program).FillRectangle(kPanelLeft, kPensClearBottom, platform::kScreenWidth - 1,
                                  platform::kScreenHeight - 1, colours::kBackground);
  PensShown shown;  // nothing yet

  MenuLoopOptions options;
  options.depth = 2;  // F2 / F3 close the Draw and the Edit menu
  options.panelHeight = kMenuRows;
  options.helpTitle = MenuName(MenuId::Draw);
  options.mouseHelp = kDrawMouseHelp;
  options.beforeRun = [&program, &shown, &undo] {
    if (Pens(program) != shown) {
      DrawPensPanel(program);
      shown = Pens(program);
    }
    if (program.drawing().penOn) PaintAtCursor(program, undo, false);
    DrawCursorArms(program);
  };
  std::optional<DrawCursor> stroke;  // the last pixel of the mouse stroke under way
  auto handler = [&program, &undo, &stroke](int key) -> unsigned {
    EraseCursorArms(program);
    if (key == keys::kMouse) return HandleDrawMouse(program, undo, stroke);
    return HandleDrawKey(program, undo, key);
  };
  RunMenuLoop(program.menu(MenuId::Draw), program.LoopContext(), handler, options);
}

}  // namespace texfab
