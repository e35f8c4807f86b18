// What each menu does with the commands its rows name: one binding table per menu and the
// handler every menu loop runs. A key reaches a command only through the row that marks it, so
// the menu text and the handler cannot disagree. Binding a row is one line of its menu's table
// in menu_commands.cpp:
//
//   {Cmd::FlipVertical, FlipVertical, kStay},
#pragma once

#include <span>

#include "texeditor/app/program.h"
#include "texeditor/menu/menu_command.h"
#include "texeditor/menu/menu_definitions.h"
#include "texeditor/menu/menu_loop.h"

namespace texfab {

using CommandRun = void (*)(Program&);

struct CommandBinding {
  MenuCommand command;
  CommandRun run;
  unsigned after;  // MenuAction bits once the command has run
};

struct MenuCommandTable {
  std::span<const CommandBinding> bindings;
  // What keys that no row names do (the cursor keys, the rows not there yet): kActionNotMine
  // hands them to the view command; the Mask and Color screens keep theirs (kActionDone).
  unsigned otherKeys = kActionNotMine;
};

[[nodiscard]] MenuCommandTable CommandTable(MenuId id);

// The handler of menu `id`: runs the command of the row that marks `key` and returns what the
// loop does next. Inert marks do nothing; R and Z go to the view command. A screen with keys of
// its own (the pens and the cursor of Draw, the colour cursor of Mask and Color) handles those in
// its handler and passes the rest here.
unsigned RunMenuCommand(Program& program, MenuId id, int key);

// Runs menu `id` with RunMenuCommand until Esc, Alt+X or a command that leaves it.
void RunCommandMenu(Program& program, MenuId id, const MenuLoopOptions& options = {});

}  // namespace texfab
