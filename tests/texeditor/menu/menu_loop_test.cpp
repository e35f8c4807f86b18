/*
 * Drives RunMenuLoop with typed key scripts and checks which keys reach the handler, the view
 * command or the key buffer, and when the view and the menu are redrawn. The fixture hands the
 * loop pointers and callbacks into its own fields, so what the loop does shows up afterwards as
 * counters, key lists and two flags. Each test builds a menu, types its whole script, runs the
 * loop and compares these records. A script has to lead to a key that ends the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/texeditor/screen/headless_screen.h"
#include "texeditor/menu/menu.h"
#include "texeditor/menu/menu_definitions.h"
#include "texeditor/menu/menu_loop.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

using testing::HeadlessScreen;

// A program around the loop that records what the loop asked of it.
class MenuLoopTest : public ::testing::Test {
 protected:
  // A constant figure keeps the menus independent of the machine's memory. The source is not tied
  // to one menu, so TearDown has to take it back before other tests run.
  void SetUp() override { SetMenuFreeMemorySource([] { return std::uint64_t{1}; }); }
  void TearDown() override { SetMenuFreeMemorySource(nullptr); }

  // The pointers and the captured this refer to the fixture, so a context must not be used after
  // its test has ended.
  MenuLoopContext Context() {
    MenuLoopContext c;
    c.keys = &screen.keys;
    c.text = &screen.text;
    c.quit = &quit;
    c.abbreviated = &abbreviated;
    // The flag follows the key buffer at the moment of drawing: in "r x {Esc}" the x still waits
    // when R redraws the view, so abbreviated becomes true.
    c.drawView = [this] {
      ++viewDraws;
      abbreviated = screen.keys.KeyWaiting();
    };
    c.drawViewFull = [this] { ++fullDraws; };
    // Only R reports a changed view. For other keys the false result tells the loop that no redraw
    // is due.
    c.viewCommand = [this](int key) {
      viewKeys.push_back(key);
      return key == 'R';
    };
    return c;
  }

  Menu Make(MenuId id) {
    return Menu(MenuItems(id, bindings), MenuFixedKeys(id), screen.text, screen.keys);
  }

  // Collects the keys the loop pushed back, in the order the next reader gets them. The last key
  // pushed is read first, so S pushed before F comes out as F, S.
  std::vector<int> ReadPushed() {
    std::vector<int> keys;
    while (screen.keys.Pushed() > 0) keys.push_back(screen.keys.ReadKey());
    return keys;
  }

  HeadlessScreen screen;
  MenuBindings bindings;
  bool quit = false;
  bool abbreviated = false;
  int viewDraws = 0;
  int fullDraws = 0;
  std::vector<int> viewKeys;
};

// One Esc is needed for each open menu. At depth 2 the tested loop uses up the first and exits,
// which leaves a second Esc for the menu around it, then F and S for the main menu and the File
// menu.
TEST_F(MenuLoopTest, FileShortcutsCloseEveryOpenMenuFirst) {
  const struct {
    int depth;
    const char* script;
    std::vector<int> pushed;  // in reading order after the loop ends
  } cases[] = {
      {1, "{F2}", {'F', 'S'}},                  // submenu: its Esc was read by the loop
      {1, "{F3}", {'F', 'O'}},
      {2, "{F2}", {keys::kEsc, 'F', 'S'}},      // inside a submenu of a submenu
  };
  for (const auto& c : cases) {
    Menu menu = Make(MenuId::Image);
    screen.Type(c.script);
    MenuLoopOptions options;
    options.depth = c.depth;
    EXPECT_EQ(RunMenuLoop(menu, Context(), {}, options), MenuLoopExit::Escape) << c.script;
    EXPECT_EQ(ReadPushed(), c.pushed) << c.script << " depth " << c.depth;
  }
}

TEST_F(MenuLoopTest, MainMenuPushesNoEscAndIgnoresEsc) {
  Menu menu = Make(MenuId::Main);
  std::vector<int> handled;
  // Esc is not among the main menu's fixed keys, so Run passes over it and the handler doesn't see
  // it.
  screen.Type("{Esc} {F2} {Alt+X}");
  MenuLoopOptions options;
  options.depth = 0;
  // F2 pushes S then F; the handler sees F, then S, then Alt+X ends the loop.
  const auto exit = RunMenuLoop(
      menu, Context(),
      [&](int key) {
        handled.push_back(key);
        return kActionDone;
      },
      options);
  EXPECT_EQ(exit, MenuLoopExit::Quit);
  EXPECT_TRUE(quit);
  EXPECT_EQ(handled, (std::vector<int>{'F', 'S'}));
}

TEST_F(MenuLoopTest, AltXSetsTheQuitFlagWithoutAskingTheHandler) {
  Menu menu = Make(MenuId::Edit);
  int calls = 0;
  screen.Type("{Alt+X}");
  EXPECT_EQ(RunMenuLoop(menu, Context(), [&](int) { ++calls; return kActionDone; }), MenuLoopExit::Quit);
  EXPECT_TRUE(quit);
  EXPECT_EQ(calls, 0);
}

TEST_F(MenuLoopTest, ForeignKeysGoToTheViewCommandAndAChangedViewIsRedrawn) {
  Menu menu = Make(MenuId::Edit);
  screen.Type("d r {Left} {Esc}");
  // Only D is claimed here. R and Left come back as kActionNotMine and so move on to the view
  // command, while Esc ends the loop.
  const auto exit = RunMenuLoop(menu, Context(), [](int key) { return key == 'D' ? kActionDone : kActionNotMine; });
  EXPECT_EQ(exit, MenuLoopExit::Escape);
  EXPECT_EQ(viewKeys, (std::vector<int>{'R', keys::kLeft}));
  EXPECT_EQ(viewDraws, 1) << "only R changed the view";
}

TEST_F(MenuLoopTest, HandlerActionsRedrawAndLeave) {
  Menu menu = Make(MenuId::File);
  screen.Type("i e n");
  std::vector<int> modes;
  MenuLoopOptions options;
  options.beforeRun = [&] { modes.push_back(menu.DrawMode()); };
  MenuLoopContext context = Context();
  // The fixture's drawView would set abbreviated here, since e and n still wait. This one leaves
  // the flag alone, so the recorded modes depend on the handler's actions.
  context.drawView = [&] { ++viewDraws; };  // always the full view
  const auto exit = RunMenuLoop(
      menu, context,
      [&](int key) -> unsigned {
        if (key == 'I') return kActionRedrawView | kActionFullMenu;
        if (key == 'E') return kActionDone;
        return kActionLeave;
      },
      options);
  EXPECT_EQ(exit, MenuLoopExit::Leave);
  EXPECT_EQ(viewDraws, 1);
  EXPECT_EQ(modes, (std::vector<int>{kMenuDrawFull, kMenuDrawFull, kMenuDrawChanging}));
}

TEST_F(MenuLoopTest, AbbreviatedViewIsCompletedWhenTheKeysRunOut) {
  Menu menu = Make(MenuId::Edit);
  // R changes the view while more keys wait: the view is drawn abbreviated, the menu is not
  // drawn, the foreign x returns -1 and the full view follows.
  screen.Type("r x {Esc}");
  MenuLoopOptions options;
  bool sawModeTwo = false;
  options.beforeRun = [&] { sawModeTwo = sawModeTwo || menu.DrawMode() == kMenuDrawNone; };
  EXPECT_EQ(RunMenuLoop(menu, Context(), {}, options), MenuLoopExit::Escape);
  EXPECT_TRUE(sawModeTwo);
  EXPECT_EQ(fullDraws, 1);
  // The drawViewFull callback only counts and does not touch the flag, so clearing it is not the
  // callback's work.
  EXPECT_FALSE(abbreviated);
  EXPECT_EQ(viewKeys, (std::vector<int>{'R'})) << "-1 is not passed on";
}

TEST_F(MenuLoopTest, ADueFullDrawIsNotSkippedWhileKeysWait) {
  // Entering a menu right after an abbreviated view: the new menu must still be drawn.
  Menu menu = Make(MenuId::Image);
  // Stands for the state another menu left behind. With x already waiting as well, the loop has
  // grounds to skip drawing, but a menu that was never drawn has to come first.
  abbreviated = true;
  screen.Type("x {Esc}");
  std::vector<int> modes;
  MenuLoopOptions options;
  options.beforeRun = [&] { modes.push_back(menu.DrawMode()); };
  RunMenuLoop(menu, Context(), {}, options);
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.front(), kMenuDrawFull);
}

TEST_F(MenuLoopTest, RedrawOnEntryDrawsTheViewFirst) {
  Menu menu = Make(MenuId::Image);
  screen.Type("{Esc}");
  MenuLoopOptions options;
  options.redrawOnEntry = true;
  RunMenuLoop(menu, Context(), {}, options);
  // The script holds no key that changes the view, so the single draw comes from the entry option.
  EXPECT_EQ(viewDraws, 1);
}

}  // namespace
}  // namespace texfab
