// The Mask screen (main menu M): the colour histogram with the protection state of every index,
// and the commands that protect colours and save or load the mask as a .MSK file.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

// P / U: every index of the cursor's ramp (only the index itself outside the ramps).
void SetRampProtection(ColourMask& mask, int index, bool protect);

void SaveMaskFile(Program& program);
void LoadMaskFile(Program& program);

void MaskScreen(Program& program);

}  // namespace texfab
