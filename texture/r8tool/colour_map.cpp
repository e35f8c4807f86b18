/*
 * Converts colours between sRGB bytes, linear light and Oklab, and on that basis picks palette
 * indices for pictures and measures the error left. PaletteMapper's constructor lays out the
 * allowed entries in Oklab; the Map methods then go through Nearest, which remembers its answer
 * for a colour in a cache. Distances are taken in Oklab, while dithering errors and area averages
 * are summed in linear light. Nearest writes the cache without a lock, so two threads must not use
 * one mapper at once. The sRGB tables are built on first use and shared by the process.
 */
#include "texture/r8tool/colour_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace texfab::r8tool {

namespace {

// Expects linear in 0 to 1. The straight part near black ends at 12.92 * 0.0031308 = 0.04045, the
// threshold at which LinearTable switches branches the other way.
double EncodeSrgb(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

const std::array<float, 256>& LinearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      t[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
  }();
  return table;
}

// Linear light to sRGB in steps finer than the smallest sRGB step, for the per-pixel work of
// dithering.
constexpr int kEncodeSteps = 65535;
// One byte step near black is 1 / (255 * 12.92), about 0.0003 of linear light, which spans some
// twenty of the 1/65535 steps here, so a lookup misses the exact result only close to a rounding
// boundary.
const std::vector<std::uint8_t>& EncodeTable() {
  static const std::vector<std::uint8_t> table = [] {
    std::vector<std::uint8_t> t(kEncodeSteps + 1);
    for (int i = 0; i <= kEncodeSteps; ++i) t[i] = LinearToSrgb(static_cast<float>(i) / kEncodeSteps);
    return t;
  }();
  return table;
}

std::uint8_t FastLinearToSrgb(float v) {
  const float clamped = std::clamp(v, 0.0f, 1.0f);
  return EncodeTable()[static_cast<std::size_t>(clamped * kEncodeSteps + 0.5f)];
}

// Entries lie as three consecutive bytes, so entry 2 is bytes 6, 7 and 8.
Rgb PaletteColour(const PaletteTable& palette, int i) {
  return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
}

// One slot for each 24-bit RGB value; at two bytes a slot the cache spans 32 MiB of address space.
constexpr std::size_t kCacheEntries = std::size_t{1} << 24;

}  // namespace

float SrgbToLinear(std::uint8_t value) { return LinearTable()[value]; }

std::uint8_t LinearToSrgb(float value) {
  const double v = std::clamp(static_cast<double>(value), 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(255 * EncodeSrgb(v)));
}

LinearRgb ToLinear(Rgb c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

// The weights of each of the first three rows add up to 1, so a grey gives equal l, m and s; the a
// and b rows add up to almost 0, which leaves greys without colour and puts white at L = 1.
Oklab ToOklab(LinearRgb c) {
  const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
  const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
  const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Oklab ToOklab(Rgb c) { return ToOklab(ToLinear(c)); }

// Euclidean distance in Oklab scaled by 100, so black against white comes to about 100.
float ColourDifference(Oklab x, Oklab y) {
  const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return 100 * std::sqrt(dL * dL + da * da + db * db);
}

// Returns the union of the named classes, so a repeated name changes nothing. Words must match
// exactly, without spaces, and an empty word is an error: both an empty list and "red," fail. The
// error text is written only on failure.
std::optional<IndexSet> ParseIndexClasses(std::string_view list, std::string& error) {
  struct Name {
    std::string_view name;
    IndexKind kind;
  };
  static constexpr Name kNames[] = {{"dimmed", IndexKind::Dimmed},
                                    {"fixed", IndexKind::Fixed},
                                    {"red", IndexKind::TurnsRed},
                                    {"scenery", IndexKind::Scenery}};
  IndexSet chosen;
  while (true) {
    // For "fixed,red" the comma is at 5: the word is "fixed" and dropping 6 characters leaves
    // "red". Without a comma substr takes all that is left, and the loop ends after this word.
    const std::size_t comma = list.find(',');
    const std::string_view word = list.substr(0, comma);
    const auto known = std::find_if(std::begin(kNames), std::end(kNames), [&](const Name& n) { return n.name == word; });
    if (known == std::end(kNames)) {
      error = "unknown index class \"" + std::string(word) + "\" (use dimmed, fixed, red, scenery)";
      return std::nullopt;
    }
    for (int i = 0; i < kPaletteEntries; ++i) {
      if (IndexClass(i) == known->kind) chosen.set(static_cast<std::size_t>(i));
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return chosen;
}

// The allowed entries in Oklab, one array per component so the distance loop vectorises; padded
// with entries too far away to ever win.
struct PaletteMapper::Candidates {
  static constexpr int kPadding = 8;
  alignas(32) std::array<float, kPaletteEntries + kPadding> L{}, a{}, b{};
  std::array<std::uint8_t, kPaletteEntries + kPadding> index{};
  int count = 0;  // a multiple of kPadding
  std::array<LinearRgb, kPaletteEntries> linear{};  // of every palette entry
};

// The linear colour is kept for every entry, since MapDithered looks it up by palette index, but
// only allowed entries become candidates. They are added in ascending index order, on which the
// tie rule in Nearest relies.
PaletteMapper::PaletteMapper(const PaletteTable& palette, const IndexSet& allowed)
    : palette_(palette),
      allowed_(allowed),
      candidates_(std::make_unique<Candidates>()),
      // Zeroed lazily by the system: only the pages of colours met are ever touched.
      cache_(static_cast<std::uint16_t*>(std::calloc(kCacheEntries, sizeof(std::uint16_t))), std::free) {
  Candidates& c = *candidates_;
  for (int i = 0; i < kPaletteEntries; ++i) {
    c.linear[i] = ToLinear(PaletteColour(palette, i));
    if (!allowed.test(static_cast<std::size_t>(i))) continue;
    const Oklab lab = ToOklab(c.linear[i]);
    c.L[c.count] = lab.L;
    c.a[c.count] = lab.a;
    c.b[c.count] = lab.b;
    c.index[c.count] = static_cast<std::uint8_t>(i);
    ++c.count;
  }
  // Fills up to a multiple of 8: 13 allowed entries become 16. With none allowed, eight fillers of
  // index 0 are added, so Nearest still has something to compare and returns 0. Oklab components
  // of real colours are around 1 at most, so 1e6 loses to any real entry, and its square still
  // fits a float.
  while (c.count % Candidates::kPadding != 0 || c.count == 0) {
    c.L[c.count] = c.a[c.count] = c.b[c.count] = 1e6f;
    c.index[c.count] = c.count > 0 ? c.index[0] : 0;
    ++c.count;
  }
}

// Defined here because destroying candidates_ needs the complete Candidates type.
PaletteMapper::~PaletteMapper() = default;

// The cache holds index + 1, so that 0 can mean a colour not met yet; index 255 is stored as 256,
// which is why the slots are 16 bits wide. If calloc failed, cache_ is null and each call searches
// afresh.
std::uint8_t PaletteMapper::Nearest(Rgb colour) {
  const std::size_t key = (std::size_t{colour.r} << 16) | (std::size_t{colour.g} << 8) | colour.b;
  if (cache_ && cache_[key] != 0) return static_cast<std::uint8_t>(cache_[key] - 1);
  const Oklab lab = ToOklab(colour);
  const Candidates& c = *candidates_;
  alignas(32) std::array<float, kPaletteEntries + Candidates::kPadding> distance;
  // Squared distances order the same way as real ones, so no root is taken. Finding the minimum is
  // left to a second loop to keep this one free of branches.
  for (int i = 0; i < c.count; ++i) {
    const float dL = c.L[i] - lab.L, da = c.a[i] - lab.a, db = c.b[i] - lab.b;
    distance[i] = dL * dL + da * da + db * db;
  }
  int best = 0;
  for (int i = 1; i < c.count; ++i) {
    if (distance[i] < distance[best]) best = i;  // strictly nearer: equal ones keep the lower index
  }
  const std::uint8_t index = c.index[best];
  if (cache_) cache_[key] = static_cast<std::uint16_t>(index + 1);
  return index;
}

void PaletteMapper::Map(std::span<const Rgb> pixels, std::span<std::uint8_t> indices) {
  const std::size_t n = std::min(pixels.size(), indices.size());
  for (std::size_t i = 0; i < n; ++i) indices[i] = Nearest(pixels[i]);
}

// Works out one answer per palette entry, then translates pixels by lookup. An allowed index whose
// colour is the same in both palettes is kept: if entries 10 and 200 share a colour, a pixel of
// 200 stays 200, where Nearest would give 10.
void PaletteMapper::MapIndexed(std::span<const std::uint8_t> sourceIndices, const PaletteTable& sourcePalette,
                               std::span<std::uint8_t> indices) {
  std::array<std::uint8_t, kPaletteEntries> lookup{};
  for (int i = 0; i < kPaletteEntries; ++i) {
    const Rgb colour = PaletteColour(sourcePalette, i);
    const bool keep = allowed_.test(static_cast<std::size_t>(i)) && colour == PaletteColour(palette_, i);
    lookup[i] = keep ? static_cast<std::uint8_t>(i) : Nearest(colour);
  }
  const std::size_t n = std::min(sourceIndices.size(), indices.size());
  for (std::size_t i = 0; i < n; ++i) indices[i] = lookup[sourceIndices[i]];
}

// Floyd-Steinberg diffusion in linear light, with rows running alternately right and left so that
// errors do not all drift one way. Only whole rows are mapped; indices of an incomplete last row
// stay untouched.
void PaletteMapper::MapDithered(std::span<const Rgb> pixels, int width, std::span<std::uint8_t> indices) {
  if (width <= 0) return;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t height = std::min(pixels.size(), indices.size()) / w;
  // Errors carried to this row and the next, with one spare entry at either end.
  std::vector<LinearRgb> current(w + 2), next(w + 2);
  const Candidates& c = *candidates_;
  for (std::size_t y = 0; y < height; ++y) {
    const bool rightward = y % 2 == 0;
    const long step = rightward ? 1 : -1;
    for (std::size_t k = 0; k < w; ++k) {
      const std::size_t x = rightward ? k : w - 1 - k;
      const std::size_t at = y * w + x;
      const std::size_t e = x + 1;  // this pixel's entry in the error rows
      LinearRgb want = ToLinear(pixels[at]);
      // Clamping after adding the carried error stops error that no palette colour can make up
      // from growing without bound.
      want.r = std::clamp(want.r + current[e].r, 0.0f, 1.0f);
      want.g = std::clamp(want.g + current[e].g, 0.0f, 1.0f);
      want.b = std::clamp(want.b + current[e].b, 0.0f, 1.0f);
      const std::uint8_t index = Nearest({FastLinearToSrgb(want.r), FastLinearToSrgb(want.g), FastLinearToSrgb(want.b)});
      indices[at] = index;
      const LinearRgb got = c.linear[index];
      const float er = want.r - got.r, eg = want.g - got.g, eb = want.b - got.b;
      auto spread = [&](LinearRgb& into, float weight) {
        into.r += er * weight;
        into.g += eg * weight;
        into.b += eb * weight;
      };
      // The weights add up to 16/16, and step mirrors them on leftward rows. An error of 0.2
      // passes on 0.0875 ahead, then 0.0375, 0.0625 and 0.0125 below. At the row's ends the shares
      // fall into the spare entries, which no pixel reads.
      spread(current[static_cast<std::size_t>(static_cast<long>(e) + step)], 7.0f / 16);
      spread(next[static_cast<std::size_t>(static_cast<long>(e) - step)], 3.0f / 16);
      spread(next[e], 5.0f / 16);
      spread(next[static_cast<std::size_t>(static_cast<long>(e) + step)], 1.0f / 16);
    }
    // The errors gathered for the row below become current; the used row must be cleared or its
    // old errors would be added again.
    std::swap(current, next);
    std::fill(next.begin(), next.end(), LinearRgb{});
  }
}

// Reports the mean and maximum per pixel, and the mean over 4 x 4 areas averaged first, which
// credits dithering: black and white pixels mixed to match a grey differ greatly one by one but
// little as an area. Without pixels or a positive width the default result is returned.
ColourError MeasureColourError(std::span<const Rgb> pixels, int width, std::span<const std::uint8_t> indices,
                               const PaletteTable& palette) {
  ColourError result;
  const std::size_t n = std::min(pixels.size(), indices.size());
  if (n == 0 || width <= 0) return result;
  std::array<Oklab, kPaletteEntries> paletteLab;
  std::array<LinearRgb, kPaletteEntries> paletteLinear;
  for (int i = 0; i < kPaletteEntries; ++i) {
    paletteLinear[i] = ToLinear(PaletteColour(palette, i));
    paletteLab[i] = ToOklab(paletteLinear[i]);
  }
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double d = ColourDifference(ToOklab(pixels[i]), paletteLab[indices[i]]);
    sum += d;
    result.max = std::max(result.max, d);
  }
  result.mean = sum / static_cast<double>(n);

  constexpr std::size_t kArea = 4;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = n / w;
  double areaSum = 0;
  std::size_t areas = 0;
  // Only whole areas count: at width 10 they start at columns 0 and 4, and columns 8 and 9 are
  // left out. A picture under 4 pixels either way has no area and reports 0.
  for (std::size_t y0 = 0; y0 + kArea <= h; y0 += kArea) {
    for (std::size_t x0 = 0; x0 + kArea <= w; x0 += kArea) {
      LinearRgb want, got;
      for (std::size_t y = y0; y < y0 + kArea; ++y) {
        for (std::size_t x = x0; x < x0 + kArea; ++x) {
          const LinearRgb p = ToLinear(pixels[y * w + x]);
          const LinearRgb q = paletteLinear[indices[y * w + x]];
          want = {want.r + p.r, want.g + p.g, want.b + p.b};
          got = {got.r + q.r, got.g + q.g, got.b + q.b};
        }
      }
      constexpr float kScale = 1.0f / (kArea * kArea);
      areaSum += ColourDifference(ToOklab(LinearRgb{want.r * kScale, want.g * kScale, want.b * kScale}),
                                  ToOklab(LinearRgb{got.r * kScale, got.g * kScale, got.b * kScale}));
      ++areas;
    }
  }
  result.meanOfAreas = areas != 0 ? areaSum / static_cast<double>(areas) : 0;
  return result;
}

}  // namespace texfab::r8tool
