// What TEXFAB prints on the text screen while a child program runs: the lines go to the console
// and are drawn on the screen too, which a window shows while it waits for the child.
#pragma once

#include <string_view>

#include "texeditor/app/program.h"
#include "texeditor/platform/spawn.h"

namespace texfab {

// After LeaveGraphics: prints `consoleText` on standard output and draws it from the top left
// of the screen, then `windowNote` two lines below it (the note is not printed).
void PrintOnTextScreen(Program& program, std::string_view consoleText, std::string_view windowNote);

// Waits for a child program: the window keeps answering its desktop, a headless run just waits.
platform::WhileChildRuns ServeWindowWhileChildRuns(Program& program);

}  // namespace texfab
