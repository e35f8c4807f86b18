/*
 * Checks the menu tables and the Menu class that draws them and reads keys. The table tests turn
 * the definitions into hot keys, marks and line sizes without running a menu; the engine tests
 * type keys, call Run and inspect the returned key, the draw mode and the pixels of a headless
 * screen. The menus hold pointers into ProgramValues, so a test can change a value between two
 * runs and look for it in the picture. Draw mode links the runs: a new menu starts with a full
 * draw, and Run then leaves it redrawing only the changing items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/texeditor/screen/headless_screen.h"
#include "texeditor/menu/menu.h"
#include "texeditor/menu/menu_definitions.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

using testing::HeadlessScreen;

constexpr int kPanelX = Menu::kPanelLeft;

// Stands in for the program's variables that menus display. The object has to outlive the menus
// bound to it, because they receive addresses and not copies.
struct ProgramValues {
  std::string textureName = "RUNWAY.R8";
  std::string colourType = "Dimmed";
  bool reverse = false, zoom = false, penOn = false;
  std::int32_t colourCursor = 0, pixelCount = 0, despeckle = 3, noise = 3;

  // The addresses are matched to the fields of MenuBindings by position, so a change of order
  // there has to be repeated here.
  MenuBindings Bindings() const {
    return {&textureName, &reverse, &zoom, &penOn, &colourCursor, &pixelCount, &colourType,
            &despeckle, &noise};
  }
};

// BuildHotKeys puts the fixed keys first, so skipping as many entries as MenuFixedKeys returns
// leaves the keys marked in the items. These are single characters, which makes the narrowing to
// char lossless.
std::string ItemHotKeys(MenuId id, const ProgramValues& values) {
  const std::vector<MenuItem> items = MenuItems(id, values.Bindings());
  const std::vector<std::uint16_t> all = BuildHotKeys(items, MenuFixedKeys(id));
  std::string out;
  for (std::size_t i = MenuFixedKeys(id).size(); i < all.size(); ++i) out += static_cast<char>(all[i]);
  return out;
}

// Each marked character counts, also those in shortcut hints, and repeats are kept. The File line
// "~Open...~F~3" yields O, F and 3, and the F of the F2 hint appears a second time.
TEST(MenuTables, ItemHotKeysOfEveryMenuInTableOrder) {
  const ProgramValues values;
  const struct {
    MenuId id;
    std::string keys;
  } cases[] = {
      {MenuId::Main, "RZFEIPMCDSAUQ"},   {MenuId::File, "NOF3SF2AIED"},
      {MenuId::Edit, "RZDUB"},           {MenuId::Draw, "RZOUSEG"},
      {MenuId::Image, "RZVH+-OCUB"},     {MenuId::Process, "RZD-+N<>KL123456UB"},
      {MenuId::Mask, "GPUICSL"},         {MenuId::Color, "GPKLU"},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemHotKeys(c.id, values), c.keys) << MenuName(c.id);
}

TEST(MenuTables, FixedKeysComeFirstInTheirOrder) {
  using namespace keys;
  // Twenty fixed keys are expected before the first item key; the N that closes the expected list
  // shows that the items follow directly after Esc.
  const std::vector<std::uint16_t> file = BuildHotKeys(MenuItems(MenuId::File, {}), MenuFixedKeys(MenuId::File));
  const std::vector<std::uint16_t> expectedStart = {kShiftHome, kShiftUp, kShiftPgUp, kShiftLeft, kShiftRight,
                                                    kShiftEnd,  kShiftDown, kShiftPgDn, kHome, kUp, kPgUp,
                                                    kLeft,      kRight, kEnd, kDown, kPgDn, kF2, kF3, kAltX,
                                                    kEsc,       'N'};
  EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), file.begin()));

  const auto mainKeys = MenuFixedKeys(MenuId::Main);
  EXPECT_EQ(std::count(mainKeys.begin(), mainKeys.end(), kEsc), 0) << "Esc at the main menu is ignored";
  EXPECT_EQ(mainKeys.back(), kAltX);
  const auto draw = MenuFixedKeys(MenuId::Draw);
  // The digits 1 to 8 take positions 0 to 7, ahead of the other fixed keys of the Draw menu.
  EXPECT_EQ(draw.front(), '1');
  EXPECT_EQ(draw[7], '8');
  const auto mask = MenuFixedKeys(MenuId::Mask);
  EXPECT_EQ(std::vector<std::uint16_t>(mask.begin(), mask.end()),
            (std::vector<std::uint16_t>{kTab, kLeft, kRight, kShiftLeft, kShiftRight, kHome, kEnd, kSpace, kEsc,
                                        kF2, kF3, kAltX}));
}

MenuItem Line(MenuKind kind, std::string_view text) {
  MenuItem item;
  item.kindLayout = kind;
  item.text = text;
  return item;
}

// The text line gives no keys although it has marks. "x~yz~q" gives Y and Q, a lone "~" has no
// character to mark, and "Line*" has no mark, so only Y and Q follow the fixed Esc.
TEST(MenuTables, MarkedLettersAreUpperCasedAndOnlyItemsCount) {
  const std::vector<MenuItem> items = {
      Line(kMenuText, "~a~b"), Line(kMenuItem, "x~yz~q"), Line(kMenuItem, "~"), Line(kMenuItem, "Line*"),
      Line(kMenuEnd, "")};
  const std::uint16_t fixed[] = {keys::kEsc};
  EXPECT_EQ(BuildHotKeys(items, fixed), (std::vector<std::uint16_t>{keys::kEsc, 'Y', 'Q'}));
}

// Marks and commands pair up by position within a row: "-" takes the first command, "+" the
// second, and "!" finds none left. The S of the text row is not counted, which leaves three marks.
TEST(MenuTables, EachMarkCarriesTheCommandItsRowNamesForIt) {
  MenuItem levels = Line(kMenuItem, "~-/~+~!");
  levels.commands = {MenuCommand::DespeckleLess, MenuCommand::DespeckleMore};
  MenuItem hint = Line(kMenuText, "~S");  // a text's marks only highlight
  hint.commands = {MenuCommand::Save};
  const std::vector<MarkedKey> marks = MarkedKeys({levels, hint, Line(kMenuEnd, "")});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].key, '-');
  EXPECT_EQ(marks[0].command, MenuCommand::DespeckleLess);
  EXPECT_EQ(marks[1].command, MenuCommand::DespeckleMore);
  EXPECT_EQ(marks[2].key, '!');
  EXPECT_EQ(marks[2].command, MenuCommand::None) << "a mark beyond the row's commands names none";
}

TEST(MenuTables, SpacerBytesBeforeLettersStaySeparate) {
  // A spacer written in front of a hex letter must not merge into one byte.
  const auto find = [](MenuId id, std::string_view prefix) -> std::string {
    // The text is copied into a string because the item list is gone once the search returns.
    for (const MenuItem& item : MenuItems(id, {}))
      if (item.text.substr(0, prefix.size()) == prefix) return std::string(item.text);
    // An empty result means that no line has the prefix, and the comparison then fails.
    return {};
  };
  // A hex escape in C++ takes in every hex digit that follows, so "\x02Bitmap" would begin with
  // the single byte 0x2B. Splitting the literal ends the escape before the B; the c of "color"
  // needs the same, while the "~" after \x02 in the Open line does not.
  EXPECT_EQ(find(MenuId::Process, "Dar~ken"), std::string("Dar~ken \x02") + "Bitmap");
  EXPECT_EQ(find(MenuId::Draw, "~Enter"), std::string("~Enter \x03") + "color");
  EXPECT_EQ(find(MenuId::Draw, "~Get"), std::string("~Get\x08\x07") + "color");
  EXPECT_EQ(find(MenuId::File, "~Open"), "~Open...\x08\x08\x08\x02~F~3");
}

// Lays out each menu on paper: x adds up the widths of items sharing a row and returns to 0 when
// an item ends the line, while y grows by 8 for a text row and by 2 for a rule. The sums must stay
// within the panel's width and the screen's 200 rows.
TEST(MenuTables, EveryLineFitsThePanel) {
  HeadlessScreen screen;
  const ProgramValues values;
  for (int m = 0; m < kMenuCount; ++m) {
    const auto id = static_cast<MenuId>(m);
    int x = 0, y = 0;
    for (const MenuItem& item : MenuItems(id, values.Bindings())) {
      std::string shown;
      // The tilde only marks the next character and takes no room on screen, so it is left out of
      // the measured text.
      for (std::size_t i = 0; i < item.text.size(); ++i)
        if (item.text[i] != '~') shown += item.text[i];
      // An on/off item shows a glyph 7 pixels wide instead of its text.
      x += item.Kind() == kMenuOnOff ? 7 : screen.text.TextWidth(shown);
      EXPECT_LE(x, Menu::kPanelWidth) << MenuName(id) << ": " << item.text;
      if (item.Kind() == kMenuEnd) break;
      if (item.Layout() == kLineEnds) {
        y += item.Kind() == kMenuRule || item.Kind() == kMenuBlankRule ? 2 : 8;
        x = 0;
      }
    }
    EXPECT_LE(y, 200) << MenuName(id);
  }
}

class MenuEngine : public ::testing::Test {
 protected:
  // The text window has to cover the panel before a menu is made or run, as the pixel checks use
  // panel coordinates. The fixed memory figure gives the last two rows something constant to show.
  void SetUp() override {
    SetMenuFreeMemorySource([] { return std::uint64_t{123456}; });
    screen.text.SetWindow(Menu::kPanelLeft, Menu::kPanelTop, Menu::kPanelWidth, Menu::kPanelHeight);
  }
  void TearDown() override { SetMenuFreeMemorySource(nullptr); }

  Menu Make(MenuId id) { return Menu(MenuItems(id, values.Bindings()), MenuFixedKeys(id), screen.text, screen.keys); }

  HeadlessScreen screen;
  ProgramValues values;
};

TEST_F(MenuEngine, ReturnsTheFirstKeyOfTheMenuUpperCased) {
  Menu menu = Make(MenuId::Main);
  ASSERT_EQ(menu.Status(), 0);
  // Run passes over the three foreign keys in the same call and returns only at f, in upper case.
  screen.Type("{Esc} x 7 f");  // Esc, x and 7 are no keys of the main menu
  EXPECT_EQ(menu.Run(), 'F');
  EXPECT_EQ(menu.DrawMode(), kMenuDrawChanging);
  screen.Type("{Alt+X}");
  EXPECT_EQ(menu.Run(), keys::kAltX);
}

TEST_F(MenuEngine, CommandOfAKeyIsTheCommandOfTheRowThatMarksIt) {
  const Menu main = Make(MenuId::Main);
  EXPECT_EQ(main.CommandOf('f'), MenuCommand::FileMenu) << "lower case as Run reads it";
  EXPECT_EQ(main.CommandOf(keys::kAltF), MenuCommand::FileMenu) << "a fixed Alt key stands for its letter";
  EXPECT_EQ(main.CommandOf(keys::kAltX), MenuCommand::None);
  EXPECT_EQ(main.CommandOf(keys::kLeft), MenuCommand::None);
  const Menu file = Make(MenuId::File);
  EXPECT_EQ(file.CommandOf('F'), MenuCommand::Inert) << "the F of the F3 hint";
  // F is marked in the File menu, but Alt+F is not among its fixed keys, so it isn't translated to
  // the letter.
  EXPECT_EQ(file.CommandOf(keys::kAltF), MenuCommand::None) << "no hot key of the File menu";
}

// In the other modes a foreign key is skipped. Here it ends Run with -1, so that the caller can
// catch up on drawing it put off, and the mode moves on to changing items. The n stays in the
// buffer for the second Run.
TEST_F(MenuEngine, DrawModeTwoReturnsMinusOneForAForeignKey) {
  Menu menu = Make(MenuId::File);
  menu.SetDrawMode(kMenuDrawNone);
  screen.Type("x n");
  EXPECT_EQ(menu.Run(), -1);
  EXPECT_EQ(menu.DrawMode(), kMenuDrawChanging);
  EXPECT_EQ(menu.Run(), 'N');

  menu.SetDrawMode(kMenuDrawNone);
  screen.Type("o");
  EXPECT_EQ(menu.Run(), 'O') << "a hot key in draw mode 2 is returned as usual";
}

TEST_F(MenuEngine, FullDrawCoversThePanelAndModeTwoDrawsOnlyTheMemoryFigures) {
  Menu menu = Make(MenuId::Main);
  // Colour 7 serves as a marker: wherever it survives, Run has not touched the screen. The typed q
  // merely lets Run return.
  screen.Fill(7);
  screen.Type("q");
  menu.Run();
  EXPECT_FALSE(screen.AnyPixel(kPanelX, 0, 319, 199, 7)) << "every panel pixel is drawn or cleared";
  EXPECT_TRUE(screen.AnyPixel(kPanelX, 0, 319, 7, 85)) << "title colour";
  EXPECT_TRUE(screen.AnyPixel(kPanelX, 184, 319, 191, 31)) << "first memory figure";
  EXPECT_TRUE(screen.AnyPixel(kPanelX, 192, 319, 199, 31)) << "second memory figure";

  screen.Fill(7);
  menu.SetDrawMode(kMenuDrawNone);
  screen.Type("q");
  menu.Run();
  // The screen was just filled with 7, so a 0 above row 184 could only come from this Run.
  EXPECT_FALSE(screen.AnyPixel(kPanelX, 0, 319, 183, 0)) << "nothing above the figures is drawn";
  EXPECT_TRUE(screen.AnyPixel(kPanelX, 184, 319, 191, 31));
  EXPECT_TRUE(screen.AnyPixel(kPanelX, 192, 319, 199, 31));
}

// A figure is drawn only if its row starts at or below the menu's last line. Process ends at 192,
// so the row at 184 is taken and the one at 192 is free; a menu ending at 200 leaves room for
// neither.
TEST_F(MenuEngine, MemoryFiguresOnlyWhereTheMenuLeavesRoom) {
  const struct {
    MenuId id;
    int bottom;
    bool row184, row192;
  } cases[] = {
      {MenuId::Main, 168, true, true},     {MenuId::Draw, 128, true, true},
      {MenuId::Process, 192, false, true},  // "Check Borders" stands on row 184
      {MenuId::Mask, 200, false, false},    // the protection legend fills both rows
      {MenuId::Color, 200, false, false},
  };
  for (const auto& c : cases) {
    Menu menu = Make(c.id);
    EXPECT_EQ(menu.ContentBottom(), c.bottom) << MenuName(c.id);
    // Draw mode 2 draws nothing but the figures, so any colour 31 there is a figure.
    screen.Fill(7);
    // A new menu would start with a full draw, whose own pixels would mix with the figures, so the
    // mode has to be set before Run.
    menu.SetDrawMode(kMenuDrawNone);
    screen.Type("{F2}");
    menu.Run();
    EXPECT_EQ(screen.AnyPixel(kPanelX, 184, 319, 191, 31), c.row184) << MenuName(c.id);
    EXPECT_EQ(screen.AnyPixel(kPanelX, 192, 319, 199, 31), c.row192) << MenuName(c.id);
  }
}

TEST_F(MenuEngine, ModeOneRedrawsOnlyTheChangingItems) {
  Menu menu = Make(MenuId::Main);
  screen.Type("q");
  menu.Run();  // full draw, mode becomes 1
  // The last two arguments are the bottom row and the marker colour, both 7. The second Run must
  // leave this strip as it is.
  screen.graphics.FillRectangle(kPanelX, 0, 319, 7, 7);  // over the title line
  values.textureName = "OTHER.R8";
  screen.Type("q");
  menu.Run();
  EXPECT_TRUE(screen.AnyPixel(kPanelX, 0, kPanelX + 30, 7, 7)) << "the title is not redrawn";
  EXPECT_FALSE(screen.AnyPixel(kPanelX, 0, kPanelX + 30, 7, 85));
}

TEST_F(MenuEngine, OnOffGlyphFollowsTheItemOnTheSameRow) {
  // Main menu: header 20 rows, then "View" and three texts: the Reverse line is at row 52.
  constexpr int kReverseRow = 52;
  // Measures the line's text without its mark but with its spacer bytes, which also take up width.
  // If the spacing in the menu definition changes, this string has to follow.
  const int glyphX = kPanelX + screen.text.TextWidth("Reverse\x08\x08\x04");
  auto glyphCell = [&] {
    std::vector<std::uint8_t> cell;
    for (int y = kReverseRow; y < kReverseRow + 8; ++y)
      for (int x = glyphX; x < glyphX + 7; ++x) cell.push_back(screen.Pixel(x, y));
    return cell;
  };
  Menu menu = Make(MenuId::Main);
  screen.Type("q");
  menu.Run();
  const auto off = glyphCell();
  EXPECT_NE(std::count(off.begin(), off.end(), 20), 0) << "glyph 25 in colour 20 right after the text";
  // Looks at the same columns one row higher, 44 to 51, where a glyph placed on the wrong line
  // would show.
  EXPECT_FALSE(screen.AnyPixel(glyphX, kReverseRow - 8, glyphX + 6, kReverseRow - 1, 20));

  // The menu reads the value through its pointer, so this Run, which draws only changing items,
  // picks up the new state without a new menu.
  values.reverse = true;
  screen.Type("q");
  menu.Run();
  const auto on = glyphCell();
  EXPECT_NE(std::count(on.begin(), on.end(), 20), 0);
  // Compares all 56 pixels of the 7 x 8 cell, so a glyph that was not redrawn would be noticed.
  EXPECT_NE(on, off) << "glyph 26 replaces glyph 25 in the same place";
}

TEST_F(MenuEngine, NumberIsDrawnWhereItsItemBegan) {
  // Process menu: the despeckle level sits on the row after "Despeckle", after "-/+ ".
  Menu menu = Make(MenuId::Process);
  values.despeckle = 7;
  screen.Type("d");
  menu.Run();
  // Gives row 86, so the level is looked for in rows 86 to 93.
  constexpr int kLevelRow = 70 + 8 + 8;  // header + view block, title "Process ", "Despeckle"
  const int numberX = kPanelX + screen.text.TextWidth("-/+ ");
  // The single digit 7 lies in the five columns from numberX in colour 20, and the text after it
  // starts at the sixth in colour 15. A number drawn at the end of its item would miss the first
  // range.
  EXPECT_TRUE(screen.AnyPixel(numberX, kLevelRow, numberX + 4, kLevelRow + 7, 20));
  EXPECT_TRUE(screen.AnyPixel(numberX + 5, kLevelRow, numberX + 12, kLevelRow + 7, 15)) << "\"/9\" follows";
}

}  // namespace
}  // namespace texfab
