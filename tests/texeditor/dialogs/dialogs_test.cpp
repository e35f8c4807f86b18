/*
 * Feeds key scripts to the dialogs on a headless screen and checks their answers, the edited text
 * and the pixels they leave behind. The fixture joins one UserDialogs to one HeadlessScreen, so
 * both share the key queue, the text window and the frame. Keys are queued before a dialog is
 * called, because the call returns only when it has read what it needs; the frame still holds the
 * dialog's drawing afterwards. The line editor comes first, as the number dialog shows the same
 * editing rules, then the boxes, the colour grid and the memory-full exit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/texeditor/screen/headless_screen.h"
#include "texeditor/dialogs/user_dialogs.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/display_names.h"

namespace texfab {
namespace {

using colours::TextColour;
using testing::HeadlessScreen;

class DialogsTest : public ::testing::Test {
 protected:
  HeadlessScreen screen;
  // Built from parts of screen, which therefore has to be declared first.
  UserDialogs dialogs{screen.graphics, screen.text, screen.keys};

  // Runs the line editor at (10, 10) with text colour 20 on 0 and cursor colour 103, the values
  // the pixel tests look for. The result is 0 after Enter and 1 after Esc; text is both the
  // initial value and the place of the answer.
  int Edit(std::string& text, std::string_view script, std::string_view allowed = "", int maxLength = 8,
           int fieldWidth = 60) {
    screen.Type(script);
    return dialogs.InputLine(10, 10, fieldWidth, TextColour(20, 0), 103, maxLength, text, allowed);
  }

  // Both corners are included, so rows 10 to 17 are eight rows.
  int CountColour(int x1, int y1, int x2, int y2, std::uint8_t colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += screen.Pixel(x, y) == colour;
    return n;
  }
};

TEST_F(DialogsTest, InputLineEditing) {
  // The cursor starts behind the text. In the long script, ABCD loses A to Del, the cursor moves
  // behind B, Backspace removes B, and Z goes in between C and D: CZD. At full length, {Left} puts
  // the cursor on the last character, which Z then replaces; at the end or at Home there is no
  // room and Z is dropped.
  const struct {
    const char* initial;
    std::string_view allowed;
    int maxLength;
    const char* script;
    int result;
    const char* text;
  } cases[] = {
      {"ABC", "", 8, "x {Enter}", 0, "x"},                 // the first character replaces the text
      {"ABC", "", 8, "{End} x {Enter}", 0, "ABCx"},        // a first key that is no character keeps it
      {"12", kNumberChars, 8, "a 5 {Enter}", 0, "125"},    // refused first key still ends the marking
      {"ABC", "", 8, "x y {Esc}", 1, "ABC"},               // Esc leaves the text as it was
      {"ABCD", "", 8, "{Home} {Del} {Right} {Backspace} {End} {Left} Z {Enter}", 0, "CZD"},
      {"ABCD", "", 4, "{Left} Z {Enter}", 0, "ABCZ"},      // full: the last character is retyped
      {"ABCD", "", 4, "{Home} Z {Enter}", 0, "ABCD"},      // full: elsewhere typing is ignored
      {"ABCD", "", 4, "{End} Z {Enter}", 0, "ABCD"},
      // Paths take host paths: "/" and blanks too.
      {"", kPathChars, 20, "a * b ? c {Space} : \\ / {Enter}", 0, "abc :\\/"},
      {"", kFileNameChars, 20, "a * b ? c {Space} {Enter}", 0, "a*b?c "},
      {"", kExtensionChars, 20, "b . m * {Enter}", 0, "bm*"},
      {"", "", 20, "a {Space} ~ {Enter}", 0, "a ~"},       // no set: every character from 32 up
      {"", "", 0, "a {Enter}", 0, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.initial;
    EXPECT_EQ(Edit(text, c.script, c.allowed, c.maxLength), c.result) << c.script;
    EXPECT_EQ(text, c.text) << c.initial << " / " << c.script;
  }
}

TEST_F(DialogsTest, InputLineMarksTheTextUntilTheFirstKey) {
  std::string text = "WWW";
  Edit(text, "{Enter}");  // the screen keeps the field as drawn before Enter
  const int marked = CountColour(11, 10, 30, 17, 20);
  // Enter kept WWW, so both calls draw the same text; here Left ends the marking before the last
  // drawing.
  Edit(text, "{Left} {Enter}");
  const int plain = CountColour(11, 10, 30, 17, 20);
  EXPECT_GT(marked, plain) << "marked: text in the background colour on the foreground colour";
  // Guards the comparison above, which an undrawn text would also satisfy.
  EXPECT_GT(plain, 0);
}

TEST_F(DialogsTest, InputLineScrollsToKeepTheCursorInsideTheField) {
  constexpr int kField = 30;
  // The cursor is a vertical line over the full field height, so a column counts when all eight of
  // its pixels have the cursor colour.
  auto cursorColumns = [&] {
    std::vector<int> xs;
    for (int x = 0; x < 320; ++x)
      if (CountColour(x, 10, x, 17, 103) == 8) xs.push_back(x);
    return xs;
  };
  screen.Fill(7);
  std::string text = "ABCDEFGHIJKLMNOPQRST";  // about 100 pixels
  // The text is more than three times as wide as the field, so with the cursor at its end the
  // field must have scrolled, and the cursor has to lie within columns 10 to 39.
  Edit(text, "{End} {Enter}", "", 40, kField);
  ASSERT_EQ(cursorColumns().size(), 1u);
  EXPECT_GE(cursorColumns()[0], 10);
  EXPECT_LE(cursorColumns()[0], 10 + kField - 1);
  EXPECT_FALSE(screen.AnyPixel(10 + kField, 10, 60, 17, 20)) << "no text beyond the field";
  EXPECT_TRUE(screen.AnyPixel(10, 10, 10 + kField - 1, 17, 20));

  // Scrolling back to the start puts the cursor on the field's first column.
  Edit(text, "{End} {Home} {Enter}", "", 40, kField);
  EXPECT_EQ(cursorColumns(), std::vector<int>{10});
}

TEST_F(DialogsTest, AskYesNoTakesOnlyYAsYes) {
  const struct {
    const char* key;
    int answer;
  } cases[] = {{"y", 1}, {"Y", 1}, {"n", 0}, {"{Esc}", 0}, {"{Enter}", 0}, {"x", 0}};
  // One key is enough for an answer; keys other than y, Enter included, count as no.
  for (const auto& c : cases) {
    screen.Type(c.key);
    EXPECT_EQ(dialogs.AskYesNo("Quit"), c.answer) << c.key;
  }
}

TEST_F(DialogsTest, AskNumberReadsASignedNumberOfFourCharacters) {
  // The fifth digit of 12345 is dropped at the limit of four characters, and the letter in 1a2 is
  // refused. A minus sign is accepted anywhere, but reading stops at it: 1-2 gives 1. An empty
  // field gives 0.
  const struct {
    const char* script;
    int result;
    int number;
  } cases[] = {{"- 1 2 {Enter}", 0, -12}, {"1 2 3 4 5 {Enter}", 0, 1234}, {"1 a 2 {Enter}", 0, 12},
               {"{Enter}", 0, 0},         {"4 {Esc}", 1, 0},             {"1 - 2 {Enter}", 0, 1}};
  for (const auto& c : cases) {
    screen.Type(c.script);
    const NumberAnswer answer = dialogs.AskNumber("Goto color:");
    EXPECT_EQ(answer.result, c.result) << c.script;
    // After Esc the number has no meaning, so only the result is compared.
    if (c.result == 0) {
      EXPECT_EQ(answer.number, c.number) << c.script;
    }
  }
}

TEST_F(DialogsTest, DialogsRestoreTheWindowTheyFound) {
  // A window and an alignment that differ from what a centred box needs, so a dialog that forgets
  // to put them back is noticed.
  screen.text.SetWindow(258, 0, 62, 200);
  screen.text.SetAlignment(Align::kRight);
  // One script serves the three calls in order: x dismisses the message, y answers the question,
  // and 1 with Enter goes to the number.
  screen.Type("x y 1 {Enter}");
  dialogs.MessageBox("Couldn't open", "C:\\X.R8", true);
  dialogs.AskYesNo("Quit");
  dialogs.AskNumber("Enter color:");
  EXPECT_EQ(screen.text.Left(), 258);
  EXPECT_EQ(screen.text.Width(), 62);
  EXPECT_EQ(screen.text.Height(), 200);
  EXPECT_EQ(screen.text.Alignment(), Align::kRight);
}

TEST_F(DialogsTest, MessageBoxIsCentredOverTheViewAndNeverCoversThePanel) {
  screen.Fill(7);
  dialogs.MessageBox("Saving...", "C:\\SHORT.R8", false);
  // The box is as wide as its longer line plus 16 pixels and 22 high, centred in the 256 x 200
  // view, which puts its top at row 89.
  const int width = std::max(screen.text.TextWidth("Saving..."), screen.text.TextWidth("C:\\SHORT.R8")) + 16;
  const int left = (256 - width) / 2, top = (200 - 22) / 2;
  EXPECT_EQ(screen.Pixel(left, top), 0);
  EXPECT_EQ(screen.Pixel(left + 1, top + 1), 15) << "frame one pixel inside";
  EXPECT_EQ(screen.Pixel(left - 1, top), 7);
  EXPECT_TRUE(screen.AnyPixel(left + 3, top + 3, left + width - 4, top + 10, 20)) << "line 1 colour";
  EXPECT_TRUE(screen.AnyPixel(left + 3, top + 11, left + width - 4, top + 18, 31)) << "line 2 colour";

  screen.Fill(7);
  // This line is far wider than the view. Columns 256 to 319 are the panel, which must show
  // neither the box's black nor the colour of the second line.
  dialogs.MessageBox("Couldn't open", std::string(120, 'W'), false);
  EXPECT_FALSE(screen.AnyPixel(256, 0, 319, 199, 0)) << "a long line is clipped inside the view";
  EXPECT_FALSE(screen.AnyPixel(256, 0, 319, 199, 31));
}

// A path too long for the box keeps its end behind "»", as the file selector shows it.
TEST_F(DialogsTest, MessageBoxCutsALongPathAtItsStart) {
  const std::string path = "C:\\" + std::string(60, 'W') + "\\RUNWAY.R8";
  // The widest box leaves 250 pixels for text. Drawing the path already cut to that width gives
  // the expected picture, and the uncut path must then produce the same one.
  const std::string shown = FitKeepingEnd(path, 256 - 6, screen.text);
  ASSERT_EQ(shown.front(), kCutMark);
  ASSERT_TRUE(shown.ends_with("\\RUNWAY.R8"));
  screen.Fill(7);
  dialogs.MessageBox("Couldn't open", shown, false);
  // Copied out before the screen is filled again for the second drawing.
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) expected.push_back(screen.Pixel(x, y));
  screen.Fill(7);
  dialogs.MessageBox("Couldn't open", path, false);
  std::vector<std::uint8_t> drawn;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) drawn.push_back(screen.Pixel(x, y));
  EXPECT_EQ(drawn, expected);
}

TEST_F(DialogsTest, SelectColourMovesWithinTheGrid) {
  // The grid has 16 columns, so Right adds 1 and Down adds 16: 0 goes to 1, 2 and then 18. A move
  // that would leave the grid does nothing, as with Up from 5 or Down from 240. Home and End go to
  // 0 and 255, Esc gives -1, and a start above 255 is brought down to 255.
  const struct {
    int start;
    const char* script;
    int chosen;
  } cases[] = {
      {0, "{Right} {Right} {Down} {Enter}", 18}, {5, "{Up} {Enter}", 5},    {240, "{Up} {Enter}", 224},
      {0, "{Left} {Enter}", 0},                  {255, "{Right} {Enter}", 255}, {239, "{Down} {Enter}", 255},
      {240, "{Down} {Enter}", 240},              {100, "{Home} {Enter}", 0}, {3, "{End} {Enter}", 255},
      {7, "x {Esc}", -1},                        {300, "{Enter}", 255},
  };
  for (const auto& c : cases) {
    screen.Type(c.script);
    EXPECT_EQ(dialogs.SelectColour("Select Color for current pen", c.start), c.chosen) << c.start << c.script;
  }
}

TEST_F(DialogsTest, SelectColourDrawsEveryIndexInItsCell) {
  screen.Type("{Esc}");
  dialogs.SelectColour("Clear bitmap with...", 0);
  // Box 167 x 171 centred over the view: window at (47, 17); cells 9 x 8, 10 and 9 apart.
  for (int i : {0, 1, 15, 16, 100, 254, 255}) {
    // Index 100 is column 4 of row 6, so its cell starts at (88, 82). Checking the first and the
    // last pixel shows that the cell is filled to its far corner.
    const int x = 48 + (i % 16) * 10, y = 28 + (i / 16) * 9;
    EXPECT_EQ(screen.Pixel(x, y), i);
    EXPECT_EQ(screen.Pixel(x + 8, y + 7), i);
  }
}

using DialogsDeathTest = DialogsTest;

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test program.
TEST_F(DialogsDeathTest, MemoryFullEndsTheProgramWithCodeOne) {
  EXPECT_EXIT(TEXFAB_MEMORY_FULL_CONSOLE("R8USER"), ::testing::ExitedWithCode(1),
              "\nDEBUG: Error in file R8USER in line [0-9]+:\nMemory full");
  // The key is typed inside the statement, so it is queued in the same process that shows the
  // message.
  EXPECT_EXIT(
      {
        screen.Type("x");
        TEXFAB_MEMORY_FULL(dialogs, "TEXFAB");
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace texfab
