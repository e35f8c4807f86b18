#pragma once
// Rounding as the file formats define it: to the nearest integer, halves to the even neighbour.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavo32 {

// Half-to-even (the default floating-point rounding mode). NaN gives 0; values beyond the
// int64 range saturate.
inline std::int64_t RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

inline constexpr bool FitsInt16(std::int64_t v) { return v >= -32768 && v <= 32767; }
inline constexpr bool FitsUint16(std::int64_t v) { return v >= 0 && v <= 65535; }
inline constexpr bool FitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace tavo32
