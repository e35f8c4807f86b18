/*
 * Paints a full-screen list of keys and mouse actions over the running program and waits until it
 * is dismissed. The entry function copies the frame and the text window's state, has the screen
 * drawn, blocks on the key queue and then puts back what it copied. The left column is read from
 * the menu's own table, so it follows changes there; the right column comes from fixed lists and
 * the caller's mouse actions, with the row handed on from one block to the next.
 */
#include "texeditor/menu/key_help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "texeditor/menu/menu.h"
#include "texeditor/platform/machine.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"

namespace texfab {
namespace {

using colours::TextColour;

constexpr int kLineHeight = 8;
constexpr int kLeftColumn = 4;
constexpr int kRightColumn = 150;
constexpr int kFirstRow = 14;
// The byte after this code is a colour: \x10\x1f in the tables below is code 16 with colour 0x1f,
// and \x10\x0f switches to colour 0x0f.
constexpr std::uint8_t kCodeForeground = 16;

// The keys every menu loop handles the same way.
constexpr std::string_view kSharedKeys[] = {
    "\x10\x1f" "Esc\x10\x0f   back",
    "\x10\x1f" "F2\x10\x0f    save",
    "\x10\x1f" "F3\x10\x0f    open",
    "\x10\x1f" "Alt+X\x10\x0f end TEXFAB",
    "\x10\x1f" "F1\x10\x0f    this help",
};
// Where the texture view is shown.
constexpr std::string_view kViewKeys[] = {
    "\x10\x1f" "Cursor\x10\x0f scroll, Shift: 8",
    "\x10\x1f" "R\x10\x0f reverse, \x10\x1fZ\x10\x0f zoom",
};

constexpr std::string_view kSharedMouse[] = {"Click an item: its key"};
constexpr std::string_view kViewMouse[] = {"Wheel: scroll by rows", "Shift+Wheel: by columns"};

// Lines one under the other from row y; the row after them.
int DrawLines(TextWindow& text, int y, std::span<const std::string_view> lines, std::uint16_t colour) {
  for (std::string_view line : lines) {
    text.DrawText(kRightColumn, y, line, colour);
    y += kLineHeight;
  }
  return y;
}

// "~Open" as the panel shows it: the marked letter in the highlight colour.
std::string Marked(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A ~ that is the last character marks nothing and is copied as it stands. For "~Open" the O
    // is wrapped in two colour switches and "pen" follows in the normal colour.
    if (text[i] == '~' && i + 1 < text.size()) {
      out += {static_cast<char>(kCodeForeground), static_cast<char>(colours::kHighlight), text[++i],
              static_cast<char>(kCodeForeground), static_cast<char>(colours::kText)};
    } else {
      out += text[i];
    }
  }
  return out;
}

void DrawScreen(const Menu& menu, std::string_view title, bool viewKeys,
                std::span<const std::string_view> mouseActions, TextWindow& text) {
  GraphicsEngine& graphics = text.Engine();
  graphics.FillRectangle(0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1, colours::kBackground);
  graphics.Rectangle(1, 1, platform::kScreenWidth - 2, platform::kScreenHeight - 2, colours::kText);
  text.SetWindow(3, 3, platform::kScreenWidth - 6, platform::kScreenHeight - 6);
  text.SetAlignment(Align::kCentre);
  text.DrawText(0, 0, title.empty() ? std::string("Keys") : "Keys: " + std::string(title),
                TextColour(colours::kMenuTitle));
  // The window is kScreenHeight - 6 high, so this is its last line of text.
  text.DrawText(0, platform::kScreenHeight - 6 - kLineHeight, "Esc closes this help", TextColour(colours::kHighlight));
  text.SetAlignment(Align::kLeft);

  int y = kFirstRow;
  for (const MenuItem& item : menu.Items()) {
    if (item.Kind() == kMenuEnd) break;
    // Lines that name keys: items and texts with a marked character.
    const bool namesKeys = (item.Kind() == kMenuItem || item.Kind() == kMenuText) &&
                           item.text.find('~') != std::string_view::npos;
    // The last row allowed starts at kScreenHeight - 24 and ends at kScreenHeight - 17, just above
    // the closing hint at kScreenHeight - 14; further key lines are left out.
    if (!namesKeys || y > platform::kScreenHeight - 3 * kLineHeight) continue;
    text.DrawText(kLeftColumn, y, Marked(item.text), TextColour(colours::kText));
    y += kLineHeight;
  }
  y = DrawLines(text, kFirstRow, kSharedKeys, TextColour(colours::kText));
  if (viewKeys) y = DrawLines(text, y, kViewKeys, TextColour(colours::kText));
  y += kLineHeight / 2;
  text.DrawText(kRightColumn, y, "Mouse", TextColour(colours::kMenuTitle));
  y = DrawLines(text, y + kLineHeight, kSharedMouse, TextColour(colours::kValue));
  if (viewKeys) y = DrawLines(text, y, kViewMouse, TextColour(colours::kValue));
  DrawLines(text, y, mouseActions, TextColour(colours::kValue));
}

}  // namespace

void ShowKeyHelp(const Menu& menu, std::string_view title, bool viewKeys,
                 std::span<const std::string_view> mouseActions, TextWindow& text, KeyQueue& keys) {
  GraphicsEngine& graphics = text.Engine();
  const std::vector<std::uint8_t> saved(graphics.Frame(), graphics.Frame() + platform::kFrameBytes);
  // DrawScreen changes both the window and the alignment, so they have to be read before it runs.
  const int left = text.Left(), top = text.Top(), width = text.Width(), height = text.Height();
  const Align align = text.Alignment();
  DrawScreen(menu, title, viewKeys, mouseActions, text);
  for (;;) {
    // Keys other than the three tested below are read and dropped, so they do not reach the menu
    // afterwards.
    const int key = keys.ReadKey();
    if (key == keys::kEsc || key == keys::kF1) break;
    if (key == keys::kCloseRequest) {
      keys.PushKey(keys::kCloseRequest);
      break;
    }
  }
  std::copy(saved.begin(), saved.end(), graphics.Frame());
  text.SetWindow(left, top, width, height);
  text.SetAlignment(align);
}

}  // namespace texfab
