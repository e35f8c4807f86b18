/*
 * Builds, once as the program's globals are initialised, the tables that CubeRoot and CubeRoot4
 * read.
 */
#include "texture/cube_root.h"

namespace texfab {

namespace {

CubeRootTables MakeCubeRootTables() {
  CubeRootTables t;
  constexpr int kSteps = CubeRootTables::kRootSteps;
  for (int i = 0; i <= kSteps; ++i) t.mantissaRoot[i] = static_cast<float>(std::cbrt(1.0 + double(i) / kSteps));
  for (int i = 0; i < kSteps; ++i) t.rootStep[i] = t.mantissaRoot[i + 1] - t.mantissaRoot[i];
  for (int biased = 1; biased < 255; ++biased) {
    const int exponent = biased - 127;
    // Integer division truncates toward zero, hence the shift by 2 for negatives: exponent -4
    // gives q = -6 / 3 = -2 and r = 2, so r stays in 0..2.
    const int q = (exponent >= 0 ? exponent : exponent - 2) / 3;  // rounded down
    const int r = exponent - 3 * q;
    const float rootOfTwoToR = static_cast<float>(std::cbrt(double(1 << r)));
    t.rootOfExponent[biased] = rootOfTwoToR * std::bit_cast<float>(static_cast<std::uint32_t>(q + 127) << 23);
  }
  return t;
}

}  // namespace

const CubeRootTables kCubeRootTables = MakeCubeRootTables();

}  // namespace texfab
