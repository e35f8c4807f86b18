#pragma once
// The dialogs of the texture editor: message box, yes/no question, input line, number
// input, colour selector and file selector. They draw in boxes centred over the texture
// view and read keys from the shared key queue.

#include <cstdint>
#include <string>
#include <string_view>

namespace texfab {

class GraphicsEngine;
class TextWindow;
class KeyQueue;

// Characters the callers allow in their input lines. Paths take host paths too: "/" separates as
// "\\" does, and a blank belongs to a name.
inline constexpr std::string_view kPathChars =
    ".:\\/ abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890$#&@!%~-()_'";
inline constexpr std::string_view kFileNameChars =
    ":\\/ ?*.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890$#&@!%~-()_'";
inline constexpr std::string_view kExtensionChars =
    "*?1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kNumberChars = "-1234567890";

// Result codes of the dialogs.
enum DialogResult : int {
  kDialogOk = 0,
  kDialogCancelled = 1,
  kDialogMouse = 2,  // InputLine with mouseLeaves: a mouse press ended the editing (pushed back)
  kDialogOutOfMemory = 4,
};

struct NumberAnswer {
  int result = kDialogCancelled;  // kDialogOk or kDialogCancelled
  int number = 0;
};

class UserDialogs {
 public:
  UserDialogs(GraphicsEngine& graphics, TextWindow& text, KeyQueue& keys);

  // Two centred lines (colour 20, then colour 31); with wait, reads one key.
  void MessageBox(std::string_view line1, std::string_view line2, bool wait);

  // The question with " (Y/N)?"; 1 for y or Y, else 0.
  int AskYesNo(std::string_view question);

  // Line editor at (x, y) of the current window. colours: low byte foreground, high byte
  // background. An empty `allowed` accepts every character 32-255. Enter copies the edited
  // text back and gives 0; Esc gives 1 and leaves `text` as it was; 4 out of memory. The mouse
  // is ignored, unless with mouseLeaves a press ends the editing as Esc does, but with 2 and
  // the press pushed back for the caller.
  int InputLine(int x, int y, int fieldWidth, std::uint16_t colours, std::uint8_t cursorColour,
                int maxLength, std::string& text, std::string_view allowed, bool mouseLeaves = false);

  // Prompt and a 4-character number field; the typed number, or cancelled on Esc.
  // Out of memory ends the program.
  NumberAnswer AskNumber(std::string_view prompt);

  // 16 x 16 colour grid; the chosen index, or -1 on Esc. Leaves the text window on its box.
  int SelectColour(std::string_view title, int start);

  // File selector. `directory` (with a trailing "\\", empty for the current directory) and
  // `extension` (".R8") give the listing; `name` is the typed name or pattern. On 0 `name`
  // holds the chosen full path and `directory` its directory. 1 on Esc, 4 out of memory.
  // With `reverse` the preview is drawn bottom-up. Leaves the text window on its box.
  int SelectFile(std::string_view title, std::string& directory, std::string_view extension,
                 std::string& name, bool reverse);

  [[nodiscard]] GraphicsEngine& Graphics() { return graphics_; }
  [[nodiscard]] TextWindow& Text() { return text_; }
  [[nodiscard]] KeyQueue& Keys() { return keys_; }

 private:
  GraphicsEngine& graphics_;
  TextWindow& text_;
  KeyQueue& keys_;
};

// The fatal out-of-memory end of the graphics phase: message box "Memory full." with
// "Line: N file: MODULE", a key, leave graphics mode, exit code 1.
[[noreturn]] void FatalMemoryFull(UserDialogs& dialogs, std::string_view module, int line);

// The console form used inside the dialogs: "\nDEBUG: Error in file MODULE in line N:\n"
// "Memory full", exit code 1.
[[noreturn]] void FatalMemoryFullConsole(std::string_view module, int line);

}  // namespace texfab

// The fatal ends with the caller's module name and source line.
#define TEXFAB_MEMORY_FULL(dialogs, module) ::texfab::FatalMemoryFull((dialogs), (module), __LINE__)
#define TEXFAB_MEMORY_FULL_CONSOLE(module) ::texfab::FatalMemoryFullConsole((module), __LINE__)
