// The Defaults dialog (main menu D) and the dialog of the first run, which asks for the texture
// directory when there was no settings file.
#pragma once

#include <string>

#include "texeditor/app/program.h"

namespace texfab {

// 1 left with Enter (settings saved), 0 with Esc (settings re-read from the file).
int DefaultsDialog(Program& program);

// 1 configured, 0 cancelled with Esc.
int FirstRunDialog(Program& program);

// The directory test of both dialogs: upper-cases the entry, drops a trailing "\\", and tests it
// with and without the backslash (a drive root such as "C:" needs it). An existing directory is
// left ending in "\\" and gives true; otherwise the entry is left as last tested and gives false.
bool CheckDirectoryEntry(std::string& entry);

// Runs the view commands that bring the live Reverse and Zoom in line with the settings values
// (textures flipped, view limits adjusted, as the R and Z keys do).
void ApplyViewSettings(Program& program);

}  // namespace texfab
