#pragma once
// The loop every menu screen shares: redraws when due, the abbreviated view, Esc, F2/F3,
// Alt+X, and keys the screen does not use passed to the view command.

#include <functional>
#include <span>
#include <string_view>

namespace texfab {

class Menu;
class KeyQueue;
class TextWindow;

// What a handler tells the loop after a key (bit flags).
enum MenuAction : unsigned {
  kActionDone = 0,           // handled, nothing to redraw
  kActionRedrawView = 1u,    // draw the view on the next pass
  kActionFullMenu = 2u,      // draw the menu in full on the next pass (draw mode 0)
  kActionLeave = 4u,         // leave this menu loop
  kActionNotMine = 8u,       // pass the key to the view command
};

// The program around the loop.
struct MenuLoopContext {
  KeyQueue* keys = nullptr;
  TextWindow* text = nullptr;
  bool* quit = nullptr;         // the program-wide quit flag; ends every loop
  bool* abbreviated = nullptr;  // set when the view was drawn in its fast form
  std::function<void()> drawView;      // DrawView: full, or abbreviated while keys wait
  std::function<void()> drawViewFull;  // the full view, regardless of waiting keys
  std::function<bool(int key)> viewCommand;  // true when the view changed; also gets the wheel
  // The desktop's close request while the texture has unsaved changes: asks, may set *quit.
  std::function<void()> closeRequest;
};

struct MenuLoopOptions {
  // Esc keys pushed after F2/F3 so that every open menu closes before the main loop reads
  // F and then S or O: 0 for the main menu, 1 for a submenu, 2 for a menu inside a submenu.
  int depth = 1;
  bool redrawOnEntry = false;
  // Text window of the panel, set before every Run.
  int panelLeft = 258, panelTop = 0, panelWidth = 62, panelHeight = 200;
  std::function<void()> beforeRun;  // per-pass updates of the values the menu shows
  // What the mouse does in this screen besides clicking items and the wheel (the F1 screen).
  std::span<const std::string_view> mouseHelp;
  std::string_view helpTitle;  // the menu's name on the F1 screen
};

enum class MenuLoopExit { Escape, Quit, Leave };

using MenuKeyHandler = std::function<unsigned(int key)>;

// Runs `menu` until Esc (not at depth 0), the quit flag or a handler's kActionLeave.
// The handler sees every key except -1, Alt+X, F2, F3, Esc, F1 (the key help), the close request
// and clicks on the panel: a click on an item is that item's key, elsewhere on the panel nothing.
// Other mouse events (keys::kMouse) reach the handler, then the view command.
MenuLoopExit RunMenuLoop(Menu& menu, const MenuLoopContext& context, const MenuKeyHandler& handler,
                         const MenuLoopOptions& options = {});

}  // namespace texfab
