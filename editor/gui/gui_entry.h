#pragma once
#include <optional>
#include <string>

#include "editor/window/session.h"

namespace tavo32 {

// Starts the editor window; returns the program's exit status. `setup` installs
// the commands (Open, Save, fillers, field rules); without it Open fails, so
// "I agree !!" ends the program.
int RunGui(int argc, char** argv, const SessionSetup& setup = {});

// `tavo32 screenshot DIR`: renders the start screen and every tab (all groups
// shown) on Qt's offscreen platform into DIR as PNG files.
// `tavo32 screenshot DIR FILE.air`: the same with the tabs filled from FILE,
// opened through the commands `setup` installs.
// argv[0] is handed to Qt.
int RunScreenshots(const std::string& dir, const std::optional<std::string>& file, char** argv,
                   const SessionSetup& setup = {});

// `tavo32 tables FILE.air --png DIR`: every table's plot as DIR/tableID.png, offscreen.
int RunTablesPng(const std::string& file, const std::string& dir, char** argv);

}  // namespace tavo32
