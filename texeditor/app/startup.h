// TEXFAB from its command line to its exit code: start-up in its fixed order, the main loop and
// the tear-down.
#pragma once

namespace texfab {

// Returns the process exit code: 0 after Quit or Alt+X, 1 after a start-up failure or a
// cancelled first run. Start-up failures print their line on stdout.
int RunTexfab(int argc, const char* const* argv);

}  // namespace texfab
