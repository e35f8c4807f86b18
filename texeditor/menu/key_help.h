// The F1 screen of a menu: its keys (the marked items as the panel shows them, and the keys every
// menu shares) and its mouse actions, in the program's font and colours. Esc closes it.
#pragma once

#include <span>
#include <string_view>

namespace texfab {

class Menu;
class TextWindow;
class KeyQueue;

// Covers the whole screen until Esc (or F1 again), then puts back what was there. A close
// request read meanwhile closes the screen and is pushed back for the menu.
// viewKeys: the screen shows the texture view, whose keys and wheel are listed too.
void ShowKeyHelp(const Menu& menu, std::string_view title, bool viewKeys,
                 std::span<const std::string_view> mouseActions, TextWindow& text, KeyQueue& keys);

}  // namespace texfab
