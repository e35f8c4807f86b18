// The Process filters: whole-texture operations on palette indices. Every change moves a pixel
// one step along its colour ramp or gives it a neighbour's index, and every write goes through
// SetPixelMasked, so colours the linked mask protects never change.
//
// The neighbourhood filters (Despeckle, Enhance 3D, Effect) read `current` and write into
// `scratch`, which they first make a copy of `current`; at the end `scratch` is copied into
// `current`. `scratch` must be linked to the same mask as `current`. The per-pixel filters write
// into `current` directly.
#pragma once

#include <functional>

#include "texeditor/filters/random_source.h"
#include "texture/r8_bitmap.h"

namespace texfab::filters {

// Called as each row (0-255) starts, for the progress marks on the screen.
using RowStarted = std::function<void(int row)>;

inline constexpr int kMaxLevel = 9;  // despeckle and noise levels run 0-9

// One step along the colour ramp of `index`: darker for a negative `direction`, lighter for a
// positive one, where the ramp goes on; else the index itself.
int StepAlongRamp(int index, int direction);

// Every pixel that can be darkened (lightened) moves one step along its ramp.
void DarkenBitmap(R8Bitmap& current, const RowStarted& rowStarted = {});
void LightenBitmap(R8Bitmap& current, const RowStarted& rowStarted = {});

// Level 0-9: in row order, each pixel is picked when random(15) < level, then moves one step
// darker (random(2) = 1) or lighter (0) where its ramp allows that direction.
void AddNoise(R8Bitmap& current, int level, RandomSource& random,
              const RowStarted& rowStarted = {});

// Level 0-9: a pixel takes the majority index of its 3 x 3 neighbourhood (wrapping round the
// edges) when at least 9 - level of the nine samples hold it.
void Despeckle(R8Bitmap& current, R8Bitmap& scratch, int level, const RowStarted& rowStarted = {});

// Type 0-3 (menu keys 1-4): shades the two sides of diagonal edges, comparing each pixel with its
// up-left and down-right neighbours (wrapping round the edges).
void Enhance3D(R8Bitmap& current, R8Bitmap& scratch, int type, const RowStarted& rowStarted = {});

// Type 0 darkens, type 1 lightens (menu keys 5, 6) the inside of uniform areas by one step: pixels
// that equal the majority of their 3 x 3 neighbourhood held by at least 8 samples. Neighbours
// beyond the edges repeat the edge pixels.
void Effect(R8Bitmap& current, R8Bitmap& scratch, int type, const RowStarted& rowStarted = {});

}  // namespace texfab::filters
