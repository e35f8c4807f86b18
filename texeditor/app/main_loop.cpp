#include "texeditor/app/main_loop.h"

#include <array>

#include "texeditor/app/colour_screen.h"
#include "texeditor/app/draw_screen.h"
#include "texeditor/app/file_commands.h"
#include "texeditor/app/image_menu.h"
#include "texeditor/app/mask_screen.h"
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

}  // namespace

void AboutBox(Program& program) {
  program.dialogs.MessageBox("TEXFAB Version 0.91 (Beta)", "Texture editor for R8 files", true);
}

void StartEditor(Program& program) {
  if (program.settings.externalEditor.empty()) {
    program.dialogs.MessageBox("No external editor defined!", "Press any key.", true);
    return;
  }
  program.dialogs.MessageBox("Couldn't launch editor for", program.settings.externalEditor, true);
}

void ProcessMenu(Program& program) { RunPlaceholderMenu(program, MenuId::Process, true); }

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
