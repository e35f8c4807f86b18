/*
 * Draws a menu table on the panel and turns key codes into the menu's hot keys and commands. The
 * constructor derives the hot keys, the marks with their commands and the height of the lines from
 * the items once. Run draws, then reads keys until it has one to return. While drawing, x_ and y_
 * carry the position from item to item, and marked items leave the rectangles that HotKeyAt
 * searches, so a mouse position can be resolved only after a draw. CommandOf maps a returned key
 * to its command.
 */
#include "texeditor/menu/menu.h"

#include "texeditor/screen/display_names.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "texeditor/platform/host_files.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"

namespace texfab {
namespace {

constexpr std::uint8_t kTilde = '~';
constexpr std::uint8_t kCodeClearRight = 11;
constexpr std::uint8_t kCodeClearBelow = 12;
constexpr std::uint8_t kCodeForeground = 16;
constexpr std::uint8_t kCodeRule = 18;
constexpr std::uint8_t kGlyphOn = 26;
constexpr std::uint8_t kGlyphOff = 25;
constexpr int kLineHeight = 8;
constexpr int kRuleHeight = 2;
constexpr int kClearLimit = 192;
constexpr int kFreeMemoryRow1 = 184;
constexpr int kFreeMemoryRow2 = 192;

FreeMemorySource& MemorySource() {
  // A function-local static is built on first use, so the source is ready whenever it is first
  // asked for; the returned reference lets the setter replace it.
  static FreeMemorySource source = platform::AvailableMemory;
  return source;
}

// The text with every "~x" turned into x in the highlight colour and back to normal text.
std::string MarkedText(std::string_view text) {
  std::string out;
  // Each mark grows from 2 bytes to 5, so 8 spare bytes cover two marks; more marks only cost a
  // reallocation.
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c == kTilde) {
      if (i + 1 < text.size()) {
        out += static_cast<char>(kCodeForeground);
        out += static_cast<char>(colours::kHighlight);
        out += text[++i];
        out += static_cast<char>(kCodeForeground);
        out += static_cast<char>(colours::kText);
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// The first panel row below the menu's lines.
int LinesBottom(const std::vector<MenuItem>& items) {
  int y = 0;
  for (const MenuItem& item : items) {
    const MenuKind kind = item.Kind();
    if (kind == kMenuEnd) break;
    // An item that stays on the line adds no height; the item that ends the line counts for all of
    // them.
    if (item.Layout() != kLineEnds) continue;
    y += kind == kMenuRule || kind == kMenuBlankRule ? kRuleHeight : kLineHeight;
  }
  return y;
}

int UpperCase(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

}  // namespace

void SetMenuFreeMemorySource(FreeMemorySource source) {
  // An empty source brings back the default, because calling an empty std::function would throw.
  MemorySource() = source ? std::move(source) : FreeMemorySource(platform::AvailableMemory);
}

std::uint64_t MenuFreeMemory() { return MemorySource()(); }

std::vector<MarkedKey> MarkedKeys(const std::vector<MenuItem>& items) {
  std::vector<MarkedKey> marks;
  for (const MenuItem& item : items) {
    // Marks in kMenuText lines are only highlighted: the S of "~S~h~i~f~t" does not become a hot
    // key.
    if (item.Kind() != kMenuItem) continue;
    const std::string_view text = item.text;
    std::size_t mark = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (static_cast<std::uint8_t>(text[i]) != kTilde) continue;
      const auto key = static_cast<std::uint16_t>(UpperCase(static_cast<std::uint8_t>(text[++i])));
      // The n-th mark takes the n-th command: in "~-/~+ " the - gets the first and the + the
      // second.
      const MenuCommand command = mark < item.commands.size() ? item.commands[mark] : MenuCommand::None;
      marks.push_back({key, command});
      ++mark;
    }
  }
  return marks;
}

std::vector<std::uint16_t> BuildHotKeys(const std::vector<MenuItem>& items,
                                        std::span<const std::uint16_t> fixedKeys) {
  std::vector<std::uint16_t> keys(fixedKeys.begin(), fixedKeys.end());
  for (const MarkedKey& mark : MarkedKeys(items)) keys.push_back(mark.key);
  return keys;
}

int Menu::NormaliseKey(int code) { return code < 256 ? UpperCase(code) : code; }

Menu::Menu(std::vector<MenuItem> items, std::span<const std::uint16_t> fixedKeys, TextWindow& text,
           KeyQueue& keys)
    : text_(text), keys_(keys) {
  try {
    // items_ is filled first because the three derivations below read it, not the moved-from
    // parameter.
    items_ = std::move(items);
    hotKeys_ = BuildHotKeys(items_, fixedKeys);
    markedKeys_ = MarkedKeys(items_);
    contentBottom_ = LinesBottom(items_);
  } catch (const std::bad_alloc&) {
    status_ = 1;
    error_ = 1;
  }
}

bool Menu::IsHotKey(int code) const {
  return code >= 0 && std::find(hotKeys_.begin(), hotKeys_.end(), code) != hotKeys_.end();
}

MenuCommand Menu::CommandOf(int code) const {
  code = NormaliseKey(code);
  for (const MarkedKey& mark : markedKeys_) {
    if (mark.key == code) return mark.command;
  }
  // Only an Alt key in the menu's key list is translated. kAltF is listed for the main menu and
  // gives the command of F; an unlisted one gives None.
  if (const char letter = keys::LetterOfAltKey(code); letter != 0 && IsHotKey(code)) {
    return CommandOf(letter);
  }
  return MenuCommand::None;
}

int Menu::Run() {
  if (drawMode_ != kMenuDrawNone) Draw();
  DrawFreeMemory();
  for (;;) {
    const int code = NormaliseKey(keys_.ReadKey());
    if (IsHotKey(code) || code == keys::kF1 || code == keys::kMouse || code == keys::kCloseRequest) {
      // From the second Run on, only changing items are repainted unless the caller sets the mode
      // again.
      drawMode_ = kMenuDrawChanging;
      return code;
    }
    if (drawMode_ == kMenuDrawNone) {
      drawMode_ = kMenuDrawChanging;
      return -1;
    }
  }
}

int Menu::HotKeyAt(int x, int y) const {
  for (const KeyArea& area : keyAreas_) {
    if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) return area.key;
  }
  return 0;
}

void Menu::Draw() {
  x_ = 0;
  y_ = 0;
  keyAreas_.clear();
  for (const MenuItem& item : items_) {
    DrawItem(item);
    if (item.Kind() == kMenuEnd) break;
  }
}

void Menu::DrawItem(const MenuItem& item) {
  const bool full = drawMode_ == kMenuDrawFull;
  const MenuKind kind = item.Kind();
  itemX_ = x_;
  switch (kind) {
    case kMenuTitle:
      if (full) text_.DrawText(x_, y_, item.text, colours::TextColour(colours::kMenuTitle));
      // The position advances even when the title is not repainted, so later values land in the
      // same place in both draw modes.
      x_ = static_cast<std::uint8_t>(x_ + text_.TextWidth(item.text));
      break;
    case kMenuText:
    case kMenuItem: {
      const std::string marked = MarkedText(item.text);
      if (full) text_.DrawText(x_, y_, marked, colours::TextColour(colours::kText));
      if (kind == kMenuItem) NoteKeyAreas(item.text);
      x_ = static_cast<std::uint8_t>(x_ + text_.TextWidth(marked));
      break;
    }
    case kMenuRule:
      text_.DrawGlyph(x_, y_, kCodeRule, colours::TextColour(colours::kText));
      break;
    case kMenuBlankRule:
      text_.DrawGlyph(x_, y_, kCodeRule, colours::TextColour(colours::kBackground));
      break;
    case kMenuOnOff: {
      const std::uint8_t glyph = item.value.Get() != 0 ? kGlyphOn : kGlyphOff;
      text_.DrawGlyph(x_, y_, glyph, colours::TextColour(colours::kValue));
      x_ = static_cast<std::uint8_t>(x_ + text_.GlyphWidth(glyph));
      break;
    }
    case kMenuNumber: {
      text_.DrawText(x_, y_, MarkedText(item.text), colours::TextColour(colours::kText));
      const std::string number = std::to_string(item.value.Get());
      // The digits start where the item began and the next item follows them directly, as "/9"
      // does after a level.
      text_.DrawText(itemX_, y_, number, colours::TextColour(colours::kValue));
      x_ = static_cast<std::uint8_t>(itemX_ + text_.TextWidth(number));
      break;
    }
    case kMenuVariable: {
      // The string is read through the pointer at draw time, so a changed name shows on the next
      // draw.
      const std::string_view raw = item.variable != nullptr ? *item.variable : item.text;
      // Variables hold host names: shown in the font's glyphs, the end kept when too long.
      const std::string value = FitKeepingEnd(HostTextToGlyphs(raw), text_.Width() - x_, text_);
      text_.DrawText(x_, y_, value, colours::TextColour(colours::kValue));
      x_ = static_cast<std::uint8_t>(x_ + text_.TextWidth(value));
      break;
    }
    case kMenuEnd:
      // Process ends at row 192 and skips this clearing; DrawFreeMemory writes that row itself.
      if (y_ < kClearLimit) text_.DrawGlyph(0, y_, kCodeClearBelow, colours::TextColour(colours::kText));
      return;
  }
  switch (item.Layout()) {
    case kLineEnds: EndLine(kind); break;
    case kSameLineFromLeft: x_ = 0; break;
    default: break;  // continue after the item
  }
}

// Each marked character of an item owns the item's text from its own place (the first from the
// item's start) up to the next marked character (the last to the item's end).
void Menu::NoteKeyAreas(std::string_view text) {
  // x_ must still be the item's start here, so DrawItem calls this before it moves on.
  const int end = x_ + text_.TextWidth(MarkedText(text));
  const std::size_t first = keyAreas_.size();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (static_cast<std::uint8_t>(text[i]) != kTilde) continue;
    // In "~-/~+ " the first area begins at x_ and the second after the width of "-/"; the next
    // line cuts the first one off there.
    const int at = keyAreas_.size() == first ? x_ : x_ + text_.TextWidth(MarkedText(text.substr(0, i)));
    if (keyAreas_.size() > first) keyAreas_.back().right = at - 1;
    const auto key = static_cast<std::uint16_t>(UpperCase(static_cast<std::uint8_t>(text[++i])));
    keyAreas_.push_back({at, y_, end - 1, y_ + kLineHeight - 1, key});
  }
}

void Menu::EndLine(MenuKind kind) {
  if (kind == kMenuRule || kind == kMenuBlankRule) {
    y_ = static_cast<std::uint8_t>(y_ + kRuleHeight);
  } else {
    // Clears what a longer earlier value may have left behind the last item.
    text_.DrawGlyph(x_, y_, kCodeClearRight, colours::TextColour(colours::kText));
    y_ = static_cast<std::uint8_t>(y_ + kLineHeight);
  }
  x_ = 0;
}

void Menu::DrawFreeMemory() {
  std::string figure = std::to_string(MenuFreeMemory());
  figure += static_cast<char>(kCodeClearRight);
  // Menus that reach into these rows (Process, Mask, Color) keep their own lines there.
  for (const int row : {kFreeMemoryRow1, kFreeMemoryRow2}) {
    // Main ends at row 168 and shows the figure on both rows, Process at 192 and shows it once,
    // Mask and Color at 200 and show none.
    if (row >= contentBottom_) text_.DrawText(0, row, figure, colours::TextColour(colours::kHighlight));
  }
}

}  // namespace texfab
