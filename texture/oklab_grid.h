#pragma once
// The grid of Oklab cells that a dithered pixel's wanted colour is looked up in: Oklab around the
// sRGB cube, as far as a wanted colour can reach. The cube spans L 0..1, a -0.24..0.28 and
// b -0.32..0.2; a carried error adds at most 0.12 to a and b, and as much light, which takes L to
// the cube root of -0.12 (-0.49) at the dark end. Cells of 1/64 a side, in blocks of 4 x 4 x 4.
namespace texfab {

inline constexpr float kLabStep = 1.0f / 64;
inline constexpr float kLabLow[3] = {-0.5f, -0.5f, -0.5f};
inline constexpr int kLabCells[3] = {104, 64, 64};
inline constexpr int kLabBlockCells = 4;
inline constexpr int kLabBlocks[3] = {kLabCells[0] / kLabBlockCells, kLabCells[1] / kLabBlockCells,
                                      kLabCells[2] / kLabBlockCells};

}  // namespace texfab
