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
// Enhance 3D, types 0-3: pixels on the upper (up-left) side of a diagonal edge step darker and
// those on the lower side lighter, or the other way round; the first two refuse a step that would
// give a pixel the colour across the edge, which keeps the two sides apart.
void ShadeEdgesDarkUpperKeepingSidesApart(Program& program);
void ShadeEdgesLightUpperKeepingSidesApart(Program& program);
void ShadeEdgesDarkUpper(Program& program);
void ShadeEdgesLightUpper(Program& program);
// Effect, types 0 and 1: the inside of uniform areas steps darker / lighter, their borders stay.
void DarkenUniformAreas(Program& program);
void LightenUniformAreas(Program& program);

}  // namespace texfab
