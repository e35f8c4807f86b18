#pragma once

namespace tavo32 {

// Starts the editor window; returns the program's exit status.
int RunGui(int argc, char** argv);

}  // namespace tavo32
