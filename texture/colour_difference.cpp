/*
 * Converts colours to CIELAB, scores pairs of them with CIEDE2000, and averages the scores over
 * whole pictures. Palette indices are first expanded to colours, so both picture overloads end in
 * the same loops. Those compare pixel by pixel, then window by window, averaging in linear light
 * before the Lab step. Nothing is kept between calls.
 */
#include "texture/colour_difference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace texfab {

namespace {

constexpr double kPi = std::numbers::pi;

double Degrees(double radians) { return radians * 180 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180; }

// Cube root above about 0.00886, a straight line below; the two meet there. At 0 the line gives
// 16/116, which makes L exactly 0 for black.
double LabCurve(double t) {
  constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

// A hue angle in degrees, 0..360.
double Hue(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

constexpr int kBlur = 4;

}  // namespace

Lab ToLab(LinearRgb c) {
  // sRGB primaries to XYZ, over the D65 white.
  const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
  // This row already sums to 1, so unlike x and z it needs no division by the white. White thus
  // gives 1, 1, 1: L 100, a and b about 0.
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab ToLab(Rgb c) { return ToLab(ToLinear(c)); }

double Ciede2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double cMean = (c1 + c2) / 2;
  const double c7 = std::pow(cMean, 7);
  // Runs from 0.5 at grey down towards 0 at strong chroma, so a is stretched mainly for dull
  // colours.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  const double hp1 = Hue(x.b, a1), hp2 = Hue(y.b, a2);

  const double dL = y.L - x.L;
  const double dC = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    // Take the short way round the circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double lMean = (x.L + y.L) / 2;
  const double cpMean = (cp1 + cp2) / 2;
  // If either colour is grey its hue is 0, so the plain sum is the other's hue and must not be
  // halved.
  double hMean = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    if (std::abs(hp1 - hp2) <= 180) {
      hMean /= 2;
    } else {
      // Hues 350 and 10 sum to 360 and give 0, not the opposite hue 180; 300 and 20 give 340.
      hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cp7 = std::pow(cpMean, 7);
  const double rC = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sC = 1 + 0.045 * cpMean;
  const double sH = 1 + 0.015 * cpMean * t;
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  // The cross term can be negative, but rT stays within 2 sin 60, about 1.73, either way. Below 2,
  // it cannot push the sum under zero.
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

MappingError MeasureMappingError(std::span<const Rgb> original, std::span<const Rgb> mapped, int width) {
  MappingError result;
  if (width <= 0) return result;
  const std::size_t w = static_cast<std::size_t>(width);
  // Whole rows only: 10 pixels at width 4 make 2 rows, and the last 2 pixels are left out.
  const std::size_t h = std::min(original.size(), mapped.size()) / w;
  const std::size_t n = w * h;
  if (n == 0) return result;
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Equal pixels add nothing but still count in n, so they lower the mean.
    if (original[i] == mapped[i]) continue;
    const double d = Ciede2000(ToLab(original[i]), ToLab(mapped[i]));
    sum += d;
    result.max = std::max(result.max, d);
  }
  result.mean = sum / static_cast<double>(n);

  // Smaller pictures hold no window, so blurred stays 0. Returning here also keeps the subtraction
  // below from wrapping.
  if (w < kBlur || h < kBlur) return result;
  // Sums of each kBlur-wide run of a row, for both pictures, then of kBlur such rows.
  const std::size_t across = w - kBlur + 1;
  std::vector<LinearRgb> runsA(across * h), runsB(across * h);
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < across; ++x) {
      LinearRgb a, b;
      for (std::size_t k = 0; k < kBlur; ++k) {
        const LinearRgb p = ToLinear(original[y * w + x + k]), q = ToLinear(mapped[y * w + x + k]);
        a = {a.r + p.r, a.g + p.g, a.b + p.b};
        b = {b.r + q.r, b.g + q.g, b.b + q.b};
      }
      runsA[y * across + x] = a;
      runsB[y * across + x] = b;
    }
  }
  double blurredSum = 0;
  std::size_t windows = 0;
  constexpr float kScale = 1.0f / (kBlur * kBlur);
  for (std::size_t y = 0; y + kBlur <= h; ++y) {
    for (std::size_t x = 0; x < across; ++x) {
      LinearRgb a, b;
      for (std::size_t k = 0; k < kBlur; ++k) {
        // Adding four finished runs costs 4 reads per picture instead of 16.
        const LinearRgb p = runsA[(y + k) * across + x], q = runsB[(y + k) * across + x];
        a = {a.r + p.r, a.g + p.g, a.b + p.b};
        b = {b.r + q.r, b.g + q.g, b.b + q.b};
      }
      blurredSum += Ciede2000(ToLab(LinearRgb{a.r * kScale, a.g * kScale, a.b * kScale}),
                              ToLab(LinearRgb{b.r * kScale, b.g * kScale, b.b * kScale}));
      ++windows;
    }
  }
  result.blurred = blurredSum / static_cast<double>(windows);
  return result;
}

MappingError MeasureMappingError(std::span<const Rgb> original, std::span<const std::uint8_t> indices,
                                 const PaletteTable& palette, int width) {
  std::vector<Rgb> mapped(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Three entries per colour: index 2 reads entries 6, 7 and 8.
    const std::size_t at = 3u * indices[i];
    mapped[i] = {palette[at], palette[at + 1], palette[at + 2]};
  }
  return MeasureMappingError(original, mapped, width);
}

}  // namespace texfab
