#pragma once
// The cube root of a float, by table, for the Oklab conversion and the dithering that both run it
// per pixel.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace texfab {

// The cube root of a float's mantissa (1 to 2) in kRootSteps steps, between which it is
// interpolated, and the root of each power of two.
struct CubeRootTables {
  static constexpr int kRootSteps = 1024;
  std::array<float, kRootSteps + 1> mantissaRoot{};
  std::array<float, kRootSteps> rootStep{};  // from each root of the table to the next
  // By a float's biased exponent e + 127: the cube root of 2^e, as 2^q times the cube root of
  // 2^r for e = 3q + r (exact products, since 2^q only moves the exponent).
  std::array<float, 256> rootOfExponent{};
};

extern const CubeRootTables kCubeRootTables;

// The cube root of non-negative x: x = m * 2^e with m in 1..2, so the root is the table's root of
// m times 2^(e/3), taken as 2^q times the root of 2^r for e = 3q + r. The interpolation is good
// to float precision (the curve bends little between steps) and rises with x, which the colour
// cells' bounds rely on.
inline float CubeRoot(float x) {
  if (!(x >= std::numeric_limits<float>::min())) [[unlikely]] return x > 0 ? std::cbrt(x) : 0.0f;  // tiny or none
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t mantissa = bits & 0x7FFFFFu;
  constexpr int kFractionBits = 23 - 10;  // below the table's 1024 steps
  static_assert(CubeRootTables::kRootSteps == 1 << 10);
  const std::uint32_t step = mantissa >> kFractionBits;
  const float within = static_cast<float>(mantissa & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  const CubeRootTables& t = kCubeRootTables;
  return (t.mantissaRoot[step] + within * t.rootStep[step]) * t.rootOfExponent[bits >> 23];
}

}  // namespace texfab
