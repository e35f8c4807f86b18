#pragma once
// Text for the console: names that come from outside (paths, arguments) may hold control
// characters, which would move the cursor or change the terminal; they are printed escaped.
#include <string>
#include <string_view>

namespace texfab {

// The text with each control character (below 0x20, and DEL) written as \xNN.
std::string Printable(std::string_view text);

}  // namespace texfab
