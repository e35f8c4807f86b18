#pragma once
// Text for the terminal: the program's messages break lines with single CRs, which would make
// a terminal overprint; control characters would move its cursor.
#include <cstdio>
#include <string>
#include <string_view>

namespace tavo32::cli {

// CR LF and lone CRs become newlines; tabs stay; other control characters are shown as \xNN.
std::string ConsoleText(std::string_view text);

// ConsoleText(text) and a newline. Standard output is flushed before a line goes to standard
// error, so that with both on one terminal or file (2>&1) they come in the order written.
void PutLine(std::FILE* to, std::string_view text);

}  // namespace tavo32::cli
