#include "texeditor/app/main_loop.h"

#include <array>

#include "texeditor/app/external_editor.h"
#include "texeditor/app/file_commands.h"
#include "texeditor/app/process_menu.h"
#include "texeditor/app/settings_dialogs.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// What the main loop does after a command.
enum After : unsigned {
  kRedraw = kActionRedrawView,
  kMenuAndRedraw = kActionRedrawView | kActionFullMenu,
  kMenuOnly = kActionFullMenu,
};

struct Command {
  std::uint16_t key;
  std::uint16_t altKey;
  void (*run)(Program&);
  unsigned after;
};

void AskQuit(Program& program) { program.quit = program.dialogs.AskYesNo("Quit") == 1; }
void Defaults(Program& program) { DefaultsDialog(program); }

constexpr std::array<Command, 11> kMainCommands = {{
    {'A', keys::kAltA, AboutBox, kRedraw},
    {'C', keys::kAltC, ColorScreen, kMenuAndRedraw},
    {'D', keys::kAltD, Defaults, kMenuAndRedraw},
    {'E', keys::kAltE, EditMenu, kMenuAndRedraw},
    {'F', keys::kAltF, FileMenu, kMenuAndRedraw},
    {'I', keys::kAltI, ImageMenu, kMenuAndRedraw},
    {'M', keys::kAltM, MaskScreen, kMenuAndRedraw},
    {'P', keys::kAltP, ProcessMenu, kMenuOnly},
    {'Q', keys::kAltQ, AskQuit, kRedraw},
    {'S', keys::kAltS, StartEditor, kMenuAndRedraw},
    {'U', keys::kAltU, UndoRedo, kRedraw},
}};

// A submenu whose own commands come later: Undo/Redo where the menu has it, the rest of its
// keys to the view command.
void RunPlaceholderMenu(Program& program, MenuId id, bool hasUndo) {
  auto handler = [&program, hasUndo](int key) -> unsigned {
    if (hasUndo && key == 'U') {
      UndoRedo(program);
      return kActionRedrawView;
    }
    return kActionNotMine;
  };
  RunMenuLoop(program.menu(id), program.LoopContext(), handler);
}

// The Mask and Color screens keep their keys to themselves (they move the colour cursor).
void RunColourScreenMenu(Program& program, MenuId id, bool hasUndo) {
  auto handler = [&program, hasUndo](int key) -> unsigned {
    if (hasUndo && key == 'U') {
      UndoRedo(program);
      return kActionRedrawView;
    }
    return kActionDone;
  };
  RunMenuLoop(program.menu(id), program.LoopContext(), handler);
}

}  // namespace

void AboutBox(Program& program) {
  program.dialogs.MessageBox("TEXFAB Version 0.91 (Beta)", "Texture editor for R8 files", true);
}

void EditMenu(Program& program) { RunPlaceholderMenu(program, MenuId::Edit, true); }
void ImageMenu(Program& program) { RunPlaceholderMenu(program, MenuId::Image, true); }
void MaskScreen(Program& program) { RunColourScreenMenu(program, MenuId::Mask, false); }
void ColorScreen(Program& program) { RunColourScreenMenu(program, MenuId::Color, true); }

void MainLoop(Program& program) {
  auto handler = [&program](int key) -> unsigned {
    for (const Command& command : kMainCommands) {
      if (key == command.key || key == command.altKey) {
        command.run(program);
        return command.after;
      }
    }
    return kActionNotMine;  // R, Z and the cursor keys
  };
  MenuLoopOptions options;
  options.depth = 0;
  options.redrawOnEntry = true;
  RunMenuLoop(program.menu(MenuId::Main), program.LoopContext(), handler, options);
}

}  // namespace texfab
