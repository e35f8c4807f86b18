#include "texeditor/menu/menu_loop.h"

#include "texeditor/menu/key_help.h"
#include "texeditor/menu/menu.h"
#include "texeditor/screen/key_codes.h"
#include "texeditor/screen/key_queue.h"
#include "texeditor/screen/text_window.h"

namespace texfab {
namespace {

// F2 / F3: the main loop reads F and then S (or O) once every open menu has read its Esc.
void PushFileShortcut(KeyQueue& keys, std::uint16_t command, int depth) {
  keys.PushKey(command);
  keys.PushKey('F');
  for (int i = 0; i < depth; ++i) keys.PushKey(keys::kEsc);
}

void DrawFullView(const MenuLoopContext& context) {
  if (context.drawViewFull) context.drawViewFull();
  if (context.abbreviated != nullptr) *context.abbreviated = false;
}

// A left press on the panel: the key of the item under it, or 0. Other mouse events stay kMouse.
int PanelClick(const Menu& menu, const platform::MouseEvent& mouse, const MenuLoopOptions& options) {
  const bool onPanel = mouse.x >= options.panelLeft && mouse.x < options.panelLeft + options.panelWidth &&
                       mouse.y >= options.panelTop && mouse.y < options.panelTop + options.panelHeight;
  if (mouse.kind != platform::MouseEvent::kPress || !onPanel) return keys::kMouse;
  if (mouse.button != platform::MouseEvent::kLeft) return 0;
  return menu.HotKeyAt(mouse.x - options.panelLeft, mouse.y - options.panelTop);
}

}  // namespace

MenuLoopExit RunMenuLoop(Menu& menu, const MenuLoopContext& context, const MenuKeyHandler& handler,
                         const MenuLoopOptions& options) {
  KeyQueue& keys = *context.keys;
  TextWindow& text = *context.text;
  bool redrawDue = options.redrawOnEntry;
  menu.SetDrawMode(kMenuDrawFull);
  for (;;) {
    if (redrawDue) {
      if (context.drawView) context.drawView();
      redrawDue = false;
    }
    // Dialogs may have left the window on their box; the menu always draws on the panel.
    text.SetWindow(options.panelLeft, options.panelTop, options.panelWidth, options.panelHeight);
    text.SetAlignment(Align::kLeft);
    if (context.abbreviated != nullptr && *context.abbreviated) {
      if (keys.KeyWaiting()) {
        // A full draw that is due (a menu just opened or a dialog closed) is never skipped, or
        // the panel would keep the texts of the menu drawn before.
        if (menu.DrawMode() != kMenuDrawFull) menu.SetDrawMode(kMenuDrawNone);
      } else {
        DrawFullView(context);
      }
    }
    if (options.beforeRun) options.beforeRun();

    // While the menu waits, a pause in typing completes an abbreviated view, as a -1 would.
    keys.SetIdleHandler([&context] {
      if (context.abbreviated != nullptr && *context.abbreviated) DrawFullView(context);
    });
    int key = menu.Run();
    keys.SetIdleHandler({});
    if (key == keys::kMouse) key = PanelClick(menu, keys.Mouse(), options);
    if (key == -1) {
      if (context.abbreviated != nullptr && *context.abbreviated) DrawFullView(context);
    } else if (key == 0) {
      // a click on the panel beside the items
    } else if (key == keys::kF1) {
      ShowKeyHelp(menu, options.helpTitle, static_cast<bool>(context.viewCommand), options.mouseHelp, text, keys);
    } else if (key == keys::kCloseRequest) {
      if (context.closeRequest) {
        context.closeRequest();
      } else if (context.quit != nullptr) {
        *context.quit = true;
      }
      redrawDue = true;
    } else if (key == keys::kAltX) {
      if (context.quit != nullptr) *context.quit = true;
    } else if (key == keys::kF2 || key == keys::kF3) {
      PushFileShortcut(keys, key == keys::kF2 ? 'S' : 'O', options.depth);
    } else if (key == keys::kEsc && options.depth > 0) {
      return MenuLoopExit::Escape;
    } else {
      unsigned action = handler ? handler(key) : kActionNotMine;
      if ((action & kActionNotMine) != 0 && context.viewCommand && context.viewCommand(key)) {
        action |= kActionRedrawView;
      }
      if ((action & kActionRedrawView) != 0) redrawDue = true;
      if ((action & kActionFullMenu) != 0) menu.SetDrawMode(kMenuDrawFull);
      if ((action & kActionLeave) != 0) return MenuLoopExit::Leave;
    }
    if (context.quit != nullptr && *context.quit) return MenuLoopExit::Quit;
  }
}

}  // namespace texfab
