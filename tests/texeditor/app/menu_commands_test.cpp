/*
 * Checks that the menus' rows, hot keys and command tables agree, and that keys sent through
 * RunMenuCommand give the expected action. The table tests walk the menu ids from 0 to kMenuCount
 * - 1 and compare the marks found in the rows with the bindings, without needing a program. The
 * fixture tests build a Program on a headless machine and use its built menus, where a hot key
 * must lead to a command or be one of the menu's fixed keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "texeditor/app/menu_commands.h"
#include "texeditor/platform/headless_backend.h"
#include "texeditor/platform/key_script.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// Printable ASCII is shown as the character, other keys as hex: 'U' gives "key U", while a space
// gives "key 0x0020". Both formats take the same int, and eight bytes hold the six hex characters
// with their terminator; snprintf cuts off longer ones.
std::string Describe(MenuId id, int key) {
  char shown[8];
  std::snprintf(shown, sizeof shown, key > ' ' && key < 127 ? "%c" : "0x%04X", key);
  return std::string(MenuName(id)) + " key " + shown;
}

// Marks with one of these four commands are let off the search for a binding; None is reported
// separately by the test below.
bool NeedsBinding(MenuCommand command) {
  return command != MenuCommand::None && command != MenuCommand::Inert &&
         command != MenuCommand::ViewReverse && command != MenuCommand::ViewZoom;
}

// The rows are the only way from a key to a command: every mark names a command, every command
// a row names is bound in its menu's table, and every binding belongs to a row of its menu.
TEST(MenuCommandTables, EveryMarkIsBoundOrInertAndEveryBindingHasItsRow) {
  for (int m = 0; m < kMenuCount; ++m) {
    const auto id = static_cast<MenuId>(m);
    const std::vector<MarkedKey> marks = MarkedKeys(MenuItems(id, {}));
    const MenuCommandTable table = CommandTable(id);
    for (const MarkedKey& mark : marks) {
      EXPECT_NE(mark.command, MenuCommand::None) << Describe(id, mark.key) << " names no command";
      if (!NeedsBinding(mark.command)) continue;
      // Counted by command, not by key: two marks for one command both find the same single
      // binding, while a second binding of that command fails the test.
      const auto bound =
          std::count_if(table.bindings.begin(), table.bindings.end(),
                        [&](const CommandBinding& b) { return b.command == mark.command; });
      EXPECT_EQ(bound, 1) << Describe(id, mark.key) << " is bound " << bound << " times";
    }
    for (const CommandBinding& binding : table.bindings) {
      const bool onRow =
          std::any_of(marks.begin(), marks.end(),
                      [&](const MarkedKey& k) { return k.command == binding.command; });
      EXPECT_TRUE(onRow) << MenuName(id) << " binds command " << static_cast<int>(binding.command)
                         << " that no row of the menu marks";
    }
  }
}

TEST(MenuCommandTables, EachRowNamesOneCommandPerMark) {
  for (int m = 0; m < kMenuCount; ++m) {
    for (const MenuItem& item : MenuItems(static_cast<MenuId>(m), {})) {
      // Starred items carry Inert without a mark, so the two counts would differ; they have their
      // own test below.
      if (item.Kind() != kMenuItem || item.text.ends_with('*')) continue;
      const std::size_t marks = MarkedKeys({item}).size();
      // Unused command slots hold None and are left out of the count.
      const auto named = static_cast<std::size_t>(
          std::count_if(item.commands.begin(), item.commands.end(),
                        [](MenuCommand c) { return c != MenuCommand::None; }));
      EXPECT_EQ(named, marks) << MenuName(static_cast<MenuId>(m)) << ": " << item.text;
    }
  }
}

TEST(MenuCommandTables, StarredItemsAreInertAndHaveNoHotKey) {
  std::vector<std::string> inert;
  for (int m = 0; m < kMenuCount; ++m) {
    for (const MenuItem& item : MenuItems(static_cast<MenuId>(m), {})) {
      if (item.Kind() != kMenuItem || !item.text.ends_with('*')) continue;
      EXPECT_EQ(item.commands[0], MenuCommand::Inert) << item.text;
      EXPECT_EQ(item.text.find('~'), std::string_view::npos) << item.text;
      inert.emplace_back(item.text);
    }
  }
  // Sorting frees the comparison from menu order; an item starred in two menus would still show up
  // twice and fail.
  std::sort(inert.begin(), inert.end());
  EXPECT_EQ(inert, (std::vector<std::string>{"Box*", "Line*", "Read PCX...*", "Rectangle*",
                                             "Shift X*", "Shift Y*", "Write PCX...*"}));
}

// A program with its menus on a headless machine; the key script stays empty.
struct ProgramFixture : ::testing::Test {
  ProgramFixture() : machine({}, "."), program(machine) {
    program.textures().current = std::make_unique<R8Bitmap>();
    program.textures().scratch = std::make_unique<R8Bitmap>();
    program.textures().undo = std::make_unique<R8Bitmap>();
    // The current texture reads 0 and this one 7, so exchanging them is visible in a single pixel.
    program.textures().undo->Fill(7);
    EXPECT_TRUE(program.BuildMenus());
  }
  // Members are built in declaration order, so machine has to stay ahead of program, whose
  // constructor takes it.
  platform::HeadlessMachine machine;
  Program program;
};

TEST_F(ProgramFixture, EveryHotKeyReachesABoundCommandOrIsLeftToTheLoop) {
  for (int m = 0; m < kMenuCount; ++m) {
    const auto id = static_cast<MenuId>(m);
    const Menu& menu = program.menu(id);
    for (const std::uint16_t key : menu.HotKeys()) {
      const MenuCommand command = menu.CommandOf(key);
      // A nonzero letter means an Alt key. Alt+X is exempt here, but without a command it still
      // has to pass the fixed-key check below.
      if (const char letter = keys::LetterOfAltKey(key); letter != 0 && key != keys::kAltX) {
        EXPECT_TRUE(NeedsBinding(command)) << Describe(id, key) << ": Alt+" << letter
                                           << " has no row";
      }
      if (command == MenuCommand::None) {
        // Fixed keys: cursor keys, F2, F3, Alt+X, Esc, Space, the pens.
        const auto fixed = MenuFixedKeys(id);
        EXPECT_NE(std::find(fixed.begin(), fixed.end(), key), fixed.end()) << Describe(id, key);
      }
    }
  }
}

TEST_F(ProgramFixture, KeysOutsideTheRowsGoToTheViewExceptOnTheColourScreens) {
  struct Case {
    MenuId id;
    int key;
    unsigned action;
  } const cases[] = {
      {MenuId::Main, keys::kLeft, kActionNotMine}, {MenuId::Main, 'R', kActionNotMine},
      {MenuId::File, 'F', kActionDone},            {MenuId::File, '3', kActionDone},
      {MenuId::File, keys::kShiftDown, kActionNotMine},
      {MenuId::Image, keys::kShiftUp, kActionNotMine},
      {MenuId::Process, 'Z', kActionNotMine},
      {MenuId::Mask, keys::kLeft, kActionDone},
      {MenuId::Color, keys::kSpace, kActionDone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunMenuCommand(program, c.id, c.key), c.action) << Describe(c.id, c.key);
  }
  // An undo run by mistake would have brought in the 7.
  EXPECT_EQ(program.textures().current->GetPixel(0, 0), 0) << "none of these keys ran a command";
}

TEST_F(ProgramFixture, UndoRedoRunsFromEveryMenuThatMarksIt) {
  for (const auto& [id, key] : {std::pair{MenuId::Main, int{keys::kAltU}},
                                std::pair{MenuId::Edit, int{'u'}},
                                std::pair{MenuId::Color, int{'U'}}}) {
    // Undo/Redo toggles, so the pixel goes 0, 7, 0, 7 over the three runs and the old value has to
    // be read anew before each.
    const std::uint8_t before = program.textures().current->GetPixel(5, 5);
    EXPECT_EQ(RunMenuCommand(program, id, key), unsigned{kActionRedrawView}) << MenuName(id);
    EXPECT_NE(program.textures().current->GetPixel(5, 5), before) << MenuName(id);
  }
}

}  // namespace
}  // namespace texfab
