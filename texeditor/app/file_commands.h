// The File menu and its commands: New, Open, Save, Save As, Import and Export BMP (and the DOS
// shell of dos_shell.h).
// While Reverse is on every texture in memory is the mirror image of its file, so every write
// flips before and after, and every read flips the result.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// Splits the current path into directory and shown name (upper-cased) and makes the loaded
// texture the undo and scratch state, so a load cannot be undone.
void AfterLoad(Program& program);

void NewTexture(Program& program);
void OpenTexture(Program& program);
// Save As while the texture has never been saved, else a save to the current path.
void SaveTexture(Program& program);
void SaveTextureAs(Program& program);
void SaveToCurrentPath(Program& program);
void ImportBmp(Program& program);
void ExportBmp(Program& program);

// Runs the File menu until Esc, Alt+X or a command that closes it.
void FileMenu(Program& program);

}  // namespace texfab
