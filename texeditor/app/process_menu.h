// The commands of the Process menu (bound in menu_commands.cpp): the filters of texeditor/filters
// over the current texture and their two levels. Every filter opens an undo point first and marks
// the rows it walks.
#pragma once

#include "texeditor/app/program.h"

namespace texfab {

void Despeckle(Program& program);     // at the despeckle level
void DespeckleLess(Program& program);  // level - 1 / + 1 within 0-9, no texture change
void DespeckleMore(Program& program);
void AddNoise(Program& program);      // at the noise level, from the program's random source
void NoiseLess(Program& program);
void NoiseMore(Program& program);
void DarkenBitmap(Program& program);
void LightenBitmap(Program& program);
void Enhance3D1(Program& program);  // types 0-3
void Enhance3D2(Program& program);
void Enhance3D3(Program& program);
void Enhance3D4(Program& program);
void Effect5(Program& program);  // darkens the inside of uniform areas
void Effect6(Program& program);  // lightens it

}  // namespace texfab
