// The Mask screen (main menu M): the colour histogram with the protection state of every index,
// and the commands that protect colours and save or load the mask as a .MSK file.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// P / U: every index of the cursor's ramp (only the index itself outside the ramps).
void SetRampProtection(ColourMask& mask, int index, bool protect);

// The Mask menu's commands, on the colour cursor.
void ToggleCursorProtection(Program& program);  // Space: then the cursor steps right
void ProtectCursorGroup(Program& program);
void UnprotectCursorGroup(Program& program);
void InvertColourMask(Program& program);
void ClearColourMask(Program& program);
void SaveMaskFile(Program& program);  // S: "Save color mask" in the mask folder
void LoadMaskFile(Program& program);  // L: "Load color mask"

void MaskScreen(Program& program);

}  // namespace texfab
