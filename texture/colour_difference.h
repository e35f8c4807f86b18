#pragma once
// How far a mapped picture is from the one it was mapped from, as the eye judges it: CIEDE2000 per
// pixel, and after a 4 x 4 blur (the picture seen from a distance, where dithering mixes colours).
#include <cstdint>
#include <span>

#include "texture/colour_map.h"

namespace texfab {

struct Lab {
  double L = 0, a = 0, b = 0;
};

// CIELAB (D65 white) of an sRGB colour, and of a colour in linear light.
Lab ToLab(LinearRgb c);
Lab ToLab(Rgb c);
// The CIEDE2000 colour difference (kL = kC = kH = 1); about 1 is the smallest difference one sees.
double Ciede2000(const Lab& x, const Lab& y);

struct MappingError {
  double mean = 0;     // CIEDE2000 per pixel
  double max = 0;      // of one pixel
  double blurred = 0;  // per pixel of both pictures blurred by a 4 x 4 box, in linear light
};

// The error of mapped against original, both width pixels a row (rows as far as both go). The blur
// takes each 4 x 4 window that lies inside the picture.
MappingError MeasureMappingError(std::span<const Rgb> original, std::span<const Rgb> mapped, int width);
// The same for palette indices shown through palette.
MappingError MeasureMappingError(std::span<const Rgb> original, std::span<const std::uint8_t> indices,
                                 const PaletteTable& palette, int width);

}  // namespace texfab
