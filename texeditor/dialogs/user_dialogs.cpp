/*
 * Draws small boxes over the texture view and, where an answer is needed, reads keys from the
 * shared queue until one settles it. The message, question and number boxes hold a SavedWindow, so
 * the caller's text window returns when they end; the colour selector stays on its own box.
 * InputLine opens no box: it edits inside the current window, which AskNumber or the file selector
 * must have opened before. Two fatal exits for lack of memory close the file, one for graphics
 * mode and one for the console.
 */
#include "texeditor/dialogs/user_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "texeditor/dialogs/file_names.h"
#include "texeditor/platform/dos_files.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/display_names.h"
#include "texeditor/screen/graphics_engine.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr const char* kModule = "R8USER";
constexpr int kViewWidth = 256;  // boxes are centred over the texture view, never wider
constexpr std::uint8_t kCodeClearRight = 11;
constexpr std::uint8_t kCodeRule = 18;
constexpr std::string_view kYesNoSuffix = " (\x10\x1fY\x10\x14/\x10\x1fN\x10\x14)?";

using colours::TextColour;

// The window as a dialog found it, put back when the dialog returns.
class SavedWindow {
 public:
  // Must be constructed before OpenBox, which changes the window these values are read from. It
  // keeps position, size and alignment, not the pixels under the box.
  explicit SavedWindow(TextWindow& text)
      : text_(text), left_(text.Left()), top_(text.Top()), width_(text.Width()),
        height_(text.Height()), align_(text.Alignment()) {}
  // Runs on each way out of the dialog, early returns included.
  ~SavedWindow() {
    text_.SetWindow(left_, top_, width_, height_);
    text_.SetAlignment(align_);
  }
  // A copy would put the window back a second time, at the end of its own scope.
  SavedWindow(const SavedWindow&) = delete;
  SavedWindow& operator=(const SavedWindow&) = delete;

 private:
  TextWindow& text_;
  int left_, top_, width_, height_;
  Align align_;
};

int BoxWidth(int contentWidth) { return std::min(contentWidth, kViewWidth); }

// Centred in the window; a line wider than the window starts at its left edge and is clipped.
void DrawCentred(TextWindow& text, int y, std::string_view line, std::uint16_t colour) {
  // Leaves the alignment at left, which matters in SelectColour: it draws on after its title and
  // has no SavedWindow to reset it.
  text.SetAlignment(text.TextWidth(line) <= text.Width() ? Align::kCentre : Align::kLeft);
  text.DrawText(0, y, line, colour);
  text.SetAlignment(Align::kLeft);
}

// Signed decimal as typed: an optional minus, then digits up to the first other character.
int ParseNumber(std::string_view text) {
  // "-12" gives -12, "1-2" stops at the second minus and gives 1, and an empty text or a lone "-"
  // gives 0. There is no overflow check; AskNumber allows four characters, so values stay between
  // -999 and 9999.
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

std::string ClearedLine(std::string_view text) {
  std::string line(text);
  line += static_cast<char>(kCodeClearRight);
  return line;
}

}  // namespace

UserDialogs::UserDialogs(GraphicsEngine& graphics, TextWindow& text, KeyQueue& keys)
    : graphics_(graphics), text_(text), keys_(keys) {}

namespace {

// A close request that answers a box is kept for the menu, which asks about unsaved work.
int KeepCloseRequest(KeyQueue& keys, int key) {
  // Pushed back after reading, so the box still closes and the next ReadKey gets the request.
  if (key == keys::kCloseRequest) keys.PushKey(key);
  return key;
}

}  // namespace

void UserDialogs::MessageBox(std::string_view line1, std::string_view line2, bool wait) {
  SavedWindow saved(text_);
  // A line wider than the widest box (a long path) keeps its end behind "»", as the selector shows it.
  const int widest = BoxWidth(kViewWidth) - 6;
  // Shortened before measuring, so the box is sized for the text that is really drawn: at most 250
  // pixels, plus 16 for margins, capped at 256.
  const std::string first = FitKeepingEnd(line1, widest, text_);
  const std::string second = FitKeepingEnd(line2, widest, text_);
  const int width = std::max(text_.TextWidth(first), text_.TextWidth(second));
  text_.OpenBox(BoxWidth(width + 16), 22);
  DrawCentred(text_, 0, first, TextColour(colours::kValue));
  DrawCentred(text_, text_.FontHeight(), second, TextColour(colours::kHighlight));
  if (wait) KeepCloseRequest(keys_, keys_.ReadKey());
}

// Any key but y or Y counts as no, Esc and a close request among them. The question is not
// shortened as in MessageBox; one that is too wide starts at the left edge.
int UserDialogs::AskYesNo(std::string_view question) {
  SavedWindow saved(text_);
  std::string line(question);
  line += kYesNoSuffix;
  text_.OpenBox(BoxWidth(text_.TextWidth(line) + 16), 14);
  DrawCentred(text_, 0, line, TextColour(colours::kValue));
  const int key = KeepCloseRequest(keys_, keys_.ReadKey());
  return key == 'y' || key == 'Y' ? 1 : 0;
}

// Edits a copy and repaints the whole field before each key. text is written only on Enter, so the
// other results leave it untouched.
int UserDialogs::InputLine(int x, int y, int fieldWidth, std::uint16_t colours, std::uint8_t cursorColour,
                           int maxLength, std::string& text, std::string_view allowed, bool mouseLeaves) {
  // A negative length would turn into a huge size_t, so it counts as 0.
  const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 0));
  std::string work;
  try {
    // Reserving room for the longest text here means that typing does not have to allocate later,
    // and a failure shows before anything is drawn.
    work.reserve(limit + 1);
  } catch (const std::bad_alloc&) {
    return kDialogOutOfMemory;
  }
  work.assign(text, 0, std::min(text.size(), limit));

  const std::uint8_t foreground = colours & 0xFF;
  const std::uint8_t background = colours >> 8;
  // Foreground and background change places, which shows the untouched text reversed.
  const std::uint16_t marked = TextColour(background, foreground);
  std::size_t cursor = work.size();
  std::size_t offset = 0;  // first visible character
  bool untouched = true;   // until the first key the text is marked as to be replaced

  // Glyphs differ in width, so positions are summed glyph by glyph. The cast keeps characters
  // above 127 from becoming negative.
  auto widthOf = [&](std::size_t from, std::size_t to) {
    int w = 0;
    for (std::size_t i = from; i < to; ++i) w += text_.GlyphWidth(static_cast<std::uint8_t>(work[i]));
    return w;
  };

  for (;;) {
    // Scroll so that the cursor line stays inside the field.
    if (cursor < offset) offset = cursor;
    while (offset < cursor && widthOf(offset, cursor) > fieldWidth - 1) ++offset;

    const int left = text_.Left() + x;
    const int top = text_.Top() + y;
    graphics_.FillRectangle(left, top, left + fieldWidth - 1, top + text_.FontHeight() - 1, background);
    // Text starts one pixel in, which leaves a column for the cursor line in front of the first
    // character.
    int px = 1;
    for (std::size_t i = offset; i < work.size(); ++i) {
      const auto c = static_cast<std::uint8_t>(work[i]);
      const int w = text_.GlyphWidth(c);
      if (px + w > fieldWidth) break;
      text_.DrawGlyph(x + px, y, c, untouched ? marked : colours);
      px += w;
    }
    // The scrolling above keeps this width at fieldWidth - 1 or less, so the line falls at most on
    // the last column of the field.
    const int cursorX = left + widthOf(offset, cursor);
    graphics_.VerticalLine(cursorX, top, top + text_.FontHeight() - 1, cursorColour);

    const int key = keys_.ReadKey();
    // Handled before untouched is cleared, so moving the mouse does not take the marking off the
    // text.
    if (key == keys::kMouse || key == keys::kCloseRequest) {
      if (key == keys::kMouse && mouseLeaves && keys_.Mouse().kind == platform::MouseEvent::kPress) {
        keys_.PushKey(keys::kMouse);
        return kDialogMouse;
      }
      continue;
    }
    // Any other key ends the marking, but only a character typed first replaces the text. After an
    // arrow key, or a character that is not allowed, typing inserts.
    const bool firstKey = untouched;
    untouched = false;
    switch (key) {
      case keys::kEnter:
        text = work;
        return kDialogOk;
      case keys::kEsc:
        return kDialogCancelled;
      case keys::kBackspace:
        if (cursor > 0) work.erase(--cursor, 1);
        break;
      case keys::kDel:
        if (cursor < work.size()) work.erase(cursor, 1);
        break;
      case keys::kHome: cursor = 0; break;
      case keys::kEnd: cursor = work.size(); break;
      case keys::kLeft:
        if (cursor > 0) --cursor;
        break;
      case keys::kRight:
        if (cursor < work.size()) ++cursor;
        break;
      default: {
        if (key < 32 || key > 255) break;
        const char c = static_cast<char>(key);
        if (!allowed.empty() && allowed.find(c) == std::string_view::npos) break;
        // Comes after the check against allowed, so a refused character does not wipe the text.
        if (firstKey) {
          work.clear();
          cursor = 0;
          offset = 0;
        }
        // With a limit of 4 and "1234", typing 9 with the cursor before the 4 gives "1239"; at any
        // other position the key does nothing.
        if (work.size() < limit) {
          work.insert(cursor++, 1, c);
        } else if (limit > 0 && cursor + 1 == work.size()) {
          work[cursor] = c;  // at full length only the last character can be retyped
        }
        break;
      }
    }
  }
}

NumberAnswer UserDialogs::AskNumber(std::string_view prompt) {
  SavedWindow saved(text_);
  const int promptWidth = text_.TextWidth(prompt);
  // The field starts where the prompt ends and is 22 pixels wide, which leaves 6 spare in the box.
  text_.OpenBox(BoxWidth(promptWidth + 28), 14);
  text_.DrawText(0, 0, prompt, TextColour(colours::kValue));
  std::string typed;
  const int result = InputLine(promptWidth, 0, 22, TextColour(colours::kValue), colours::kSelection, 4,
                               typed, kNumberChars);
  if (result == kDialogOutOfMemory) {
    graphics_.LeaveGraphics();
    TEXFAB_MEMORY_FULL_CONSOLE(kModule);
  }
  // Only Esc gets here, since mouseLeaves is off. Enter on an empty field is not a cancel: it
  // gives kDialogOk with 0.
  if (result != kDialogOk) return {kDialogCancelled, 0};
  return {kDialogOk, ParseNumber(typed)};
}

int UserDialogs::SelectColour(std::string_view title, int start) {
  constexpr int kFooterRow = 158;
  text_.OpenBox(167, 171);
  DrawCentred(text_, 0, title, TextColour(colours::kHighlight));
  text_.DrawGlyph(0, 8, kCodeRule, TextColour(colours::kText));
  text_.DrawGlyph(0, 156, kCodeRule, TextColour(colours::kText));

  // Index 37 is column 5 of row 2, so its cell starts 1 + 50 = 51 pixels right of and 11 + 18 = 29
  // below the window's corner.
  auto cellLeft = [&](int i) { return text_.Left() + 1 + (i % 16) * 10; };
  auto cellTop = [&](int i) { return text_.Top() + 11 + (i / 16) * 9; };
  for (int i = 0; i < 256; ++i) {
    graphics_.FillRectangle(cellLeft(i), cellTop(i), cellLeft(i) + 8, cellTop(i) + 7,
                            static_cast<std::uint8_t>(i));
  }
  text_.DrawText(1, kFooterRow, "Color:", TextColour(colours::kText));
  text_.DrawText(41, kFooterRow, "Type:", TextColour(colours::kText));

  // A start outside the palette is moved to the nearest end, for example -1 to 0.
  int index = std::clamp(start, 0, 255);
  for (;;) {
    text_.DrawText(24, kFooterRow, "\x05\x05\x05", TextColour(colours::kValue));
    text_.DrawText(24, kFooterRow, std::to_string(index), TextColour(colours::kValue));
    text_.DrawText(64, kFooterRow, ClearedLine(IndexClassLongName(index)), TextColour(colours::kValue));

    const int x = cellLeft(index), y = cellTop(index);
    // Cells are 9 x 8 pixels at a pitch of 10 x 9, so the frame runs in the one-pixel gaps and can
    // be erased without touching a colour.
    graphics_.Rectangle(x - 1, y - 1, x + 9, y + 8, colours::kSelection);
    const int key = keys_.ReadKey();
    graphics_.Rectangle(x - 1, y - 1, x + 9, y + 8, colours::kBackground);
    switch (key) {
      // Left and right run through the grid in index order, from 15 on to 16, and stop at the
      // ends; up and down keep the column and do nothing in the outer rows.
      case keys::kLeft: index = std::max(index - 1, 0); break;
      case keys::kRight: index = std::min(index + 1, 255); break;
      case keys::kUp:
        if (index >= 16) index -= 16;
        break;
      case keys::kDown:
        if (index < 240) index += 16;
        break;
      case keys::kHome: index = 0; break;
      case keys::kEnd: index = 255; break;
      case keys::kEnter: return index;
      case keys::kEsc: return -1;
      default: break;
    }
  }
}

// The box needs graphics mode, so it is shown and answered before LeaveGraphics.
void FatalMemoryFull(UserDialogs& dialogs, std::string_view module, int line) {
  std::string whereText = "Line: " + std::to_string(line) + " file: ";
  whereText += module;
  dialogs.MessageBox("Memory full.\n", whereText, true);
  dialogs.Graphics().LeaveGraphics();
  std::exit(1);
}

// Callers leave graphics mode first, as AskNumber does. The name is printed with an explicit
// length because a string_view need not end in a zero byte.
void FatalMemoryFullConsole(std::string_view module, int line) {
  std::fprintf(stderr, "\nDEBUG: Error in file %.*s in line %d:\nMemory full\n",
               static_cast<int>(module.size()), module.data(), line);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace texfab
