#include "texeditor/app/menu_commands.h"

#include "texeditor/app/file_commands.h"
#include "texeditor/app/main_loop.h"
#include "texeditor/app/settings_dialogs.h"
#include "texeditor/app/texture_view.h"

namespace texfab {
namespace {

using Cmd = MenuCommand;

// What the loop does after a command.
constexpr unsigned kRedraw = kActionRedrawView;
constexpr unsigned kMenuAndRedraw = kActionRedrawView | kActionFullMenu;
constexpr unsigned kMenuOnly = kActionFullMenu;
constexpr unsigned kStay = kActionRedrawView;  // a submenu command that keeps its menu open
constexpr unsigned kClose = kActionLeave;

void AskQuit(Program& program) { program.SetQuit(program.screen().dialogs.AskYesNo("Quit") == 1); }
void Defaults(Program& program) { DefaultsDialog(program); }

// One table per menu. A row that is not there yet (kNotYet) keeps the menu's behaviour for keys
// it does not use; its `after` is provisional until the command is bound.

constexpr CommandBinding kMainCommands[] = {
    {Cmd::About, AboutBox, kRedraw},
    {Cmd::ColorScreen, ColorScreen, kMenuAndRedraw},
    {Cmd::Defaults, Defaults, kMenuAndRedraw},
    {Cmd::EditMenu, EditMenu, kMenuAndRedraw},
    {Cmd::FileMenu, FileMenu, kMenuAndRedraw},
    {Cmd::ImageMenu, ImageMenu, kMenuAndRedraw},
    {Cmd::MaskScreen, MaskScreen, kMenuAndRedraw},
    {Cmd::ProcessMenu, ProcessMenu, kMenuOnly},
    {Cmd::Quit, AskQuit, kRedraw},
    {Cmd::StartEditor, StartEditor, kMenuAndRedraw},
    {Cmd::UndoRedo, UndoRedo, kRedraw},
};

constexpr CommandBinding kFileCommands[] = {
    {Cmd::New, NewTexture, kClose},
    {Cmd::Open, OpenTexture, kClose},
    {Cmd::Save, SaveTexture, kClose},
    {Cmd::SaveAs, SaveTextureAs, kClose},
    {Cmd::DosShell, DosShell, kClose},
    {Cmd::ImportBmp, ImportBmp, kStay},
    {Cmd::ExportBmp, ExportBmp, kStay},
};

constexpr CommandBinding kEditCommands[] = {
    {Cmd::DrawScreen, kNotYet, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::CheckBorders, kNotYet, kStay},
};

constexpr CommandBinding kDrawCommands[] = {
    {Cmd::PenOnOff, kNotYet, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::SelectColour, kNotYet, kStay},
    {Cmd::EnterColour, kNotYet, kStay},
    {Cmd::GetColour, kNotYet, kStay},
};

constexpr CommandBinding kImageCommands[] = {
    {Cmd::FlipVertical, kNotYet, kStay},
    {Cmd::FlipHorizontal, kNotYet, kStay},
    {Cmd::RotatePlus90, kNotYet, kStay},
    {Cmd::RotateMinus90, kNotYet, kStay},
    {Cmd::Overlay, kNotYet, kStay},
    {Cmd::Clear, kNotYet, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::CheckBorders, kNotYet, kStay},
};

constexpr CommandBinding kProcessCommands[] = {
    {Cmd::Despeckle, kNotYet, kStay},
    {Cmd::DespeckleLess, kNotYet, kStay},
    {Cmd::DespeckleMore, kNotYet, kStay},
    {Cmd::AddNoise, kNotYet, kStay},
    {Cmd::NoiseLess, kNotYet, kStay},
    {Cmd::NoiseMore, kNotYet, kStay},
    {Cmd::DarkenBitmap, kNotYet, kStay},
    {Cmd::LightenBitmap, kNotYet, kStay},
    {Cmd::Enhance3D1, kNotYet, kStay},
    {Cmd::Enhance3D2, kNotYet, kStay},
    {Cmd::Enhance3D3, kNotYet, kStay},
    {Cmd::Enhance3D4, kNotYet, kStay},
    {Cmd::Effect5, kNotYet, kStay},
    {Cmd::Effect6, kNotYet, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::CheckBorders, kNotYet, kStay},
};

constexpr CommandBinding kMaskCommands[] = {
    {Cmd::GotoColour, kNotYet, kStay},
    {Cmd::ProtectGroup, kNotYet, kStay},
    {Cmd::UnprotectGroup, kNotYet, kStay},
    {Cmd::InvertMask, kNotYet, kStay},
    {Cmd::ClearMask, kNotYet, kStay},
    {Cmd::SaveMask, kNotYet, kStay},
    {Cmd::LoadMask, kNotYet, kStay},
};

constexpr CommandBinding kColorCommands[] = {
    {Cmd::GotoColour, kNotYet, kStay},
    {Cmd::ReplacePixels, kNotYet, kStay},
    {Cmd::DarkenPixels, kNotYet, kStay},
    {Cmd::LightenPixels, kNotYet, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
};

// The Mask and Color screens keep the keys no row names to themselves (they move the colour
// cursor); the other menus hand them to the view command.
constexpr unsigned kScreenKeeps = kActionDone;

}  // namespace

MenuCommandTable CommandTable(MenuId id) {
  switch (id) {
    case MenuId::Main: return {kMainCommands};
    case MenuId::File: return {kFileCommands};
    case MenuId::Edit: return {kEditCommands};
    case MenuId::Draw: return {kDrawCommands};
    case MenuId::Image: return {kImageCommands};
    case MenuId::Process: return {kProcessCommands};
    case MenuId::Mask: return {kMaskCommands, kScreenKeeps};
    case MenuId::Color: return {kColorCommands, kScreenKeeps};
  }
  return {};
}

unsigned RunMenuCommand(Program& program, MenuId id, int key) {
  const MenuCommandTable table = CommandTable(id);
  const MenuCommand command = program.menu(id).CommandOf(key);
  switch (command) {
    case Cmd::None: return table.otherKeys;
    case Cmd::Inert: return kActionDone;
    case Cmd::ViewReverse:
    case Cmd::ViewZoom: return kActionNotMine;
    default: break;
  }
  for (const CommandBinding& binding : table.bindings) {
    if (binding.command != command) continue;
    if (binding.run == kNotYet) return table.otherKeys;
    binding.run(program);
    return binding.after;
  }
  return table.otherKeys;
}

void RunCommandMenu(Program& program, MenuId id, const MenuLoopOptions& options) {
  auto handler = [&program, id](int key) { return RunMenuCommand(program, id, key); };
  RunMenuLoop(program.menu(id), program.LoopContext(), handler, options);
}

}  // namespace texfab
