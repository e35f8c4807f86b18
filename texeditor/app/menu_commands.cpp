/*
 * Connects the keys of each menu to the functions that carry them out. RunCommandMenu starts a
 * menu loop whose handler is RunMenuCommand; that asks the menu which command a key stands for,
 * finds the command's row in the table CommandTable picks, runs it and returns the row's fixed
 * action bits to the loop. The functions return nothing, so the bits are the same whether a
 * command did its work or was cancelled. The Mask screen calls RunMenuCommand from its own handler
 * instead.
 */
#include "texeditor/app/menu_commands.h"

#include "texeditor/app/check_borders.h"
#include "texeditor/app/colour_screen.h"
#include "texeditor/app/draw_screen.h"
#include "texeditor/app/dos_shell.h"
#include "texeditor/app/external_editor.h"
#include "texeditor/app/file_commands.h"
#include "texeditor/app/histogram_screen.h"
#include "texeditor/app/image_menu.h"
#include "texeditor/app/main_loop.h"
#include "texeditor/app/mask_screen.h"
#include "texeditor/app/process_menu.h"
#include "texeditor/app/settings_dialogs.h"
#include "texeditor/app/texture_view.h"

namespace texfab {
namespace {

using Cmd = MenuCommand;

// What the loop does after a command.
constexpr unsigned kRedraw = kActionRedrawView;
// The actions are bits, so a row can ask for the view and the full menu together.
constexpr unsigned kMenuAndRedraw = kActionRedrawView | kActionFullMenu;
constexpr unsigned kMenuOnly = kActionFullMenu;
// Has the same value as kRedraw: a menu stays open simply because kActionLeave is not set.
constexpr unsigned kStay = kActionRedrawView;  // a submenu command that keeps its menu open
constexpr unsigned kClose = kActionLeave;
constexpr unsigned kNothingToDraw = kActionDone;  // the menu shows the change itself

// Any answer but 1 stores false. The Quit row itself asks only for a redraw, so leaving rests on
// this flag and not on the returned action.
void AskQuit(Program& program) { program.SetQuit(program.screen().dialogs.AskYesNo("Quit") == 1); }
void Defaults(Program& program) { DefaultsDialog(program); }

// One table per menu: the command of each marked key and what the menu redraws after it.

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

// A kClose row draws nothing itself. After Open, for example, the File menu ends, FileMenu returns
// to its row in kMainCommands, and that row's kMenuAndRedraw brings up the new texture. Import and
// Export keep the menu open, so their rows ask for the redraw directly.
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
    {Cmd::DrawScreen, DrawScreen, kMenuAndRedraw},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::CheckBorders, CheckBorders, kMenuAndRedraw},
};

// Undo is bound to the draw screen's own function here, not to the UndoRedo the other tables
// share.
constexpr CommandBinding kDrawCommands[] = {
    {Cmd::PenOnOff, TogglePen, kNothingToDraw},
    {Cmd::UndoRedo, UndoRedoInDrawScreen, kStay},
    {Cmd::SelectColour, SelectPenColour, kStay},
    {Cmd::EnterColour, EnterPenColour, kStay},
    {Cmd::GetColour, GetPenColour, kNothingToDraw},
};

// CheckBorders asks for the full menu as well as the view in each of the three tables that hold
// it.
constexpr CommandBinding kImageCommands[] = {
    {Cmd::FlipVertical, FlipTextureVertically, kStay},
    {Cmd::FlipHorizontal, FlipTextureHorizontally, kStay},
    {Cmd::RotatePlus90, TurnPlus90, kStay},
    {Cmd::RotateMinus90, TurnMinus90, kStay},
    {Cmd::Overlay, OverlayTexture, kStay},
    {Cmd::Clear, ClearTexture, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::CheckBorders, CheckBorders, kMenuAndRedraw},
};

// A level key changes only the number the menu shows (and redraws anyway).
constexpr unsigned kLevel = kActionDone;

constexpr CommandBinding kProcessCommands[] = {
    {Cmd::Despeckle, Despeckle, kStay},
    {Cmd::DespeckleLess, DespeckleLess, kLevel},
    {Cmd::DespeckleMore, DespeckleMore, kLevel},
    {Cmd::AddNoise, AddNoise, kStay},
    {Cmd::NoiseLess, NoiseLess, kLevel},
    {Cmd::NoiseMore, NoiseMore, kLevel},
    {Cmd::DarkenBitmap, DarkenBitmap, kStay},
    {Cmd::LightenBitmap, LightenBitmap, kStay},
    {Cmd::ShadeEdgesDarkUpperKeepingSidesApart, ShadeEdgesDarkUpperKeepingSidesApart, kStay},
    {Cmd::ShadeEdgesLightUpperKeepingSidesApart, ShadeEdgesLightUpperKeepingSidesApart, kStay},
    {Cmd::ShadeEdgesDarkUpper, ShadeEdgesDarkUpper, kStay},
    {Cmd::ShadeEdgesLightUpper, ShadeEdgesLightUpper, kStay},
    {Cmd::DarkenUniformAreas, DarkenUniformAreas, kStay},
    {Cmd::LightenUniformAreas, LightenUniformAreas, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
    {Cmd::CheckBorders, CheckBorders, kMenuAndRedraw},
};

// On the Mask and Color screens kStay counts the colours again and redraws the histogram.
constexpr CommandBinding kMaskCommands[] = {
    {Cmd::GotoColour, GotoColour, kStay},
    {Cmd::ProtectGroup, ProtectCursorGroup, kStay},
    {Cmd::UnprotectGroup, UnprotectCursorGroup, kStay},
    {Cmd::InvertMask, InvertColourMask, kStay},
    {Cmd::ClearMask, ClearColourMask, kStay},
    {Cmd::SaveMask, SaveMaskFile, kStay},
    {Cmd::LoadMask, LoadMaskFile, kStay},
};

// Undo has a row here but none in kMaskCommands, whose commands change the mask or the cursor and
// not the texture.
constexpr CommandBinding kColorCommands[] = {
    {Cmd::GotoColour, GotoColour, kStay},
    {Cmd::ReplacePixels, ReplaceCursorColour, kStay},
    {Cmd::DarkenPixels, DarkenCursorColour, kStay},
    {Cmd::LightenPixels, LightenCursorColour, kStay},
    {Cmd::UndoRedo, UndoRedo, kStay},
};

// The Mask and Color screens keep the keys no row names to themselves (they move the colour
// cursor); the other menus hand them to the view command.
constexpr unsigned kScreenKeeps = kActionDone;

}  // namespace

// A table that gives only its bindings takes the default for otherKeys; Mask and Color set it so
// that unnamed keys end with them.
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

// Runs the command behind a key and returns what the loop does next. A command that the menu names
// but its table lacks is treated like a key without a command: both return otherKeys.
unsigned RunMenuCommand(Program& program, MenuId id, int key) {
  const MenuCommandTable table = CommandTable(id);
  const MenuCommand command = program.menu(id).CommandOf(key);
  switch (command) {
    case Cmd::None: return table.otherKeys;
    // An inert key counts as handled, so it is not offered to the view command.
    case Cmd::Inert: return kActionDone;
    case Cmd::ViewReverse:
    // The view keys are turned away before the table is searched, so a binding for them would
    // never run.
    case Cmd::ViewZoom: return kActionNotMine;
    default: break;
  }
  for (const CommandBinding& binding : table.bindings) {
    if (binding.command != command) continue;
    // The command finishes before its action is returned, and the search ends at the first match,
    // so a second row for the same command would have no effect.
    binding.run(program);
    return binding.after;
  }
  return table.otherKeys;
}

void RunCommandMenu(Program& program, MenuId id, const MenuLoopOptions& options) {
  auto handler = [&program, id](int key) { return RunMenuCommand(program, id, key); };
  MenuLoopOptions named = options;
  // The title is set on a copy, as the caller's options are const, and it replaces whatever title
  // they held. The other options, such as MainLoop's depth of 0, pass through unchanged.
  named.helpTitle = MenuName(id);
  RunMenuLoop(program.menu(id), program.LoopContext(), handler, named);
}

}  // namespace texfab
