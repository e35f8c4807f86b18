#pragma once
// The menu engine: draws a menu table on the panel and returns the first key that
// belongs to the menu.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "texeditor/menu/menu_item.h"

namespace texfab {

class TextWindow;
class KeyQueue;

// Draw modes of Menu::Run.
enum MenuDrawMode : int {
  kMenuDrawFull = 0,      // every item
  kMenuDrawChanging = 1,  // only the items whose content can change (kinds 3-8)
  kMenuDrawNone = 2,      // nothing; keys outside the menu return -1
};

// Where the panel's free-memory figure comes from. Replaceable so that screen snapshots
// stay stable; the default reports the memory available to the process.
using FreeMemorySource = std::function<std::uint64_t()>;
void SetMenuFreeMemorySource(FreeMemorySource source);
[[nodiscard]] std::uint64_t MenuFreeMemory();

// The hot-key list of a menu: the fixed keys in their order, then every character marked
// with "~" in a kind-2 item, upper-cased, in table order (duplicates kept).
[[nodiscard]] std::vector<std::uint16_t> BuildHotKeys(const std::vector<MenuItem>& items,
                                                      std::span<const std::uint16_t> fixedKeys);

// A marked character of a kind-2 item (upper-cased) and the command its row names for it.
struct MarkedKey {
  std::uint16_t key;
  MenuCommand command;
};
[[nodiscard]] std::vector<MarkedKey> MarkedKeys(const std::vector<MenuItem>& items);

class Menu {
 public:
  // Panel window that callers set before Run (left, top, width, height; alignment 0).
  static constexpr int kPanelLeft = 258;
  static constexpr int kPanelTop = 0;
  static constexpr int kPanelWidth = 62;
  static constexpr int kPanelHeight = 200;

  // The hot-key list is the fixed keys in their order, then every character marked with
  // "~" in a kind-2 item, upper-cased, in table order.
  Menu(std::vector<MenuItem> items, std::span<const std::uint16_t> fixedKeys, TextWindow& text,
       KeyQueue& keys);

  [[nodiscard]] int Status() const { return status_; }  // 0 usable, 1 construction failed
  [[nodiscard]] int Error() const { return error_; }

  // Draws according to the draw mode, then the free-memory figure at rows 184 and 192 where
  // the menu leaves them free, and reads keys until one belongs to the menu; that key
  // is returned (codes below 256 upper-cased). F1, the mouse and the close request belong to
  // every menu. In draw mode 2 the first key outside the menu returns -1. Either way the draw
  // mode becomes 1.
  int Run();

  // The hot key of the marked character whose part of an item lies under (x, y) of the panel
  // window, as the menu was drawn last; 0 where there is none.
  [[nodiscard]] int HotKeyAt(int x, int y) const;

  void SetDrawMode(int mode) { drawMode_ = mode; }
  [[nodiscard]] int DrawMode() const { return drawMode_; }

  [[nodiscard]] const std::vector<std::uint16_t>& HotKeys() const { return hotKeys_; }
  [[nodiscard]] bool IsHotKey(int code) const;
  [[nodiscard]] const std::vector<MenuItem>& Items() const { return items_; }
  [[nodiscard]] int ContentBottom() const { return contentBottom_; }

  // The command of the first row mark equal to `code` (after NormaliseKey); an Alt+letter key
  // that is no mark stands for its letter (the main menu's Alt+F opens File as F does).
  // MenuCommand::None when no row names the key.
  [[nodiscard]] MenuCommand CommandOf(int code) const;

  // Upper-cases codes below 256 as Run does before comparing.
  [[nodiscard]] static int NormaliseKey(int code);

 private:
  void Draw();
  void DrawItem(const MenuItem& item);
  void EndLine(MenuKind kind);
  void NoteKeyAreas(std::string_view text);
  void DrawFreeMemory();

  std::vector<MenuItem> items_;
  std::vector<std::uint16_t> hotKeys_;
  std::vector<MarkedKey> markedKeys_;
  TextWindow& text_;
  KeyQueue& keys_;
  int status_ = 0;
  int error_ = 0;
  int drawMode_ = kMenuDrawFull;
  std::uint8_t x_ = 0;
  std::uint8_t y_ = 0;
  std::uint8_t itemX_ = 0;  // where the current item began
  int contentBottom_ = 0;   // first row below the menu's lines
  struct KeyArea {
    int left, top, right, bottom;
    std::uint16_t key;
  };
  std::vector<KeyArea> keyAreas_;  // of the last Draw
};

}  // namespace texfab
