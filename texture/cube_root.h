#pragma once
// The cube root of a float, by table, for the Oklab conversion and the dithering that both run it
// per pixel.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// CubeRoot of four values at once, the same float operations lane by lane; false (and root left
// as it was) if one of them is tiny or none, which CubeRoot takes apart.
inline bool CubeRoot4(__m128 x, __m128& root) {
  if (_mm_movemask_ps(_mm_cmpge_ps(x, _mm_set1_ps(std::numeric_limits<float>::min()))) != 0xF) return false;
  constexpr int kFractionBits = 23 - 10;
  const __m128i bits = _mm_castps_si128(x);
  const __m128i mantissa = _mm_and_si128(bits, _mm_set1_epi32(0x7FFFFF));
  alignas(16) std::int32_t step[4], exponent[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(step), _mm_srli_epi32(mantissa, kFractionBits));
  _mm_store_si128(reinterpret_cast<__m128i*>(exponent), _mm_srli_epi32(bits, 23));
  const __m128 within = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(mantissa, _mm_set1_epi32((1 << kFractionBits) - 1))),
                                   _mm_set1_ps(1.0f / (1u << kFractionBits)));
  auto gather = [](const float* table, const std::int32_t (&at)[4]) {
    return _mm_setr_ps(table[at[0]], table[at[1]], table[at[2]], table[at[3]]);
  };
  const CubeRootTables& t = kCubeRootTables;
  const __m128 interpolated =
      _mm_add_ps(gather(t.mantissaRoot.data(), step), _mm_mul_ps(within, gather(t.rootStep.data(), step)));
  root = _mm_mul_ps(interpolated, gather(t.rootOfExponent.data(), exponent));
  return true;
}
#endif

}  // namespace texfab
