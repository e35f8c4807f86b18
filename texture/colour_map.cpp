#include "texture/colour_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace texfab {

namespace {

double EncodeSrgb(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double DecodeSrgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The per-channel work of a conversion, done once: linear light of each sRGB value, and the cube
// root of a float's mantissa (1 to 2) in 1024 steps, between which it is interpolated.
constexpr int kRootSteps = 1024;
struct Tables {
  std::array<float, 256> linear{};
  std::array<float, kRootSteps + 1> mantissaRoot{};
  std::array<float, 3> rootOfTwoTo{};  // the cube roots of 1, 2 and 4
};

Tables MakeTables() {
  Tables t;
  for (int i = 0; i < 256; ++i) t.linear[i] = static_cast<float>(DecodeSrgb(i / 255.0));
  for (int i = 0; i <= kRootSteps; ++i) t.mantissaRoot[i] = static_cast<float>(std::cbrt(1.0 + double(i) / kRootSteps));
  for (int i = 0; i < 3; ++i) t.rootOfTwoTo[i] = static_cast<float>(std::cbrt(double(1 << i)));
  return t;
}

const Tables kTables = MakeTables();

// The cube root of non-negative x: x = m * 2^e with m in 1..2, so the root is the table's root of
// m times 2^(e/3), taken as 2^q times the root of 2^r for e = 3q + r. The interpolation is good
// to float precision (the curve bends little between steps) and rises with x, which the cells'
// bounds rely on.
inline float CubeRoot(float x) {
  if (!(x >= std::numeric_limits<float>::min())) [[unlikely]] return x > 0 ? std::cbrt(x) : 0.0f;  // tiny or none
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const int exponent = static_cast<int>(bits >> 23) - 127;
  const std::uint32_t mantissa = bits & 0x7FFFFFu;
  constexpr int kFractionBits = 23 - 10;  // below the table's 1024 steps
  const std::uint32_t step = mantissa >> kFractionBits;
  const float within = static_cast<float>(mantissa & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  const float lo = kTables.mantissaRoot[step], hi = kTables.mantissaRoot[step + 1];
  const int q = (exponent >= 0 ? exponent : exponent - 2) / 3;  // rounded down
  const int r = exponent - 3 * q;
  const float twoToQ = std::bit_cast<float>(static_cast<std::uint32_t>(q + 127) << 23);
  return (lo + within * (hi - lo)) * kTables.rootOfTwoTo[static_cast<std::size_t>(r)] * twoToQ;
}

Rgb PaletteColour(const PaletteTable& palette, int i) {
  return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
}

// The largest error that a dithered pixel passes on, in light (L cubed) and in each of Oklab's a
// and b. A colour the palette cannot mix (a saturated violet, say) leaves an error no neighbour
// can pay back; unbounded, it would pile up and smear across whole rows. Shading inside what the
// palette can mix stays well within the bound and passes on its whole error.
constexpr float kMaxCarriedError = 0.12f;

// Map's memory of exact colours: per cell of 4 x 4 x 4 colours, a block of their 64 answers, made
// when the cell's first colour is met; the blocks lie in the order they were made, so a picture's
// colours stay close together in memory.
constexpr std::size_t kColourCells = std::size_t{1} << 18;
constexpr std::size_t kCellColours = 64;

// The sRGB cube in cells of 32, 16, 8 and then 4 colours a side; a cell is narrowed from the one
// that holds it. (Finer cells cost more to work out than they save, for pictures of many colours.)
constexpr int kLevelBits[] = {5, 4, 3, 2};
constexpr int kLevels = static_cast<int>(std::size(kLevelBits));

// Oklab around the sRGB cube, as far as a dithered pixel's wanted colour can reach: the cube spans
// L 0..1, a -0.24..0.28 and b -0.32..0.2; an error adds at most kMaxCarriedError to a and b, and
// as much light, which takes L to the cube root of -0.12 (-0.49) at the dark end. Cells of 1/64 a
// side, in blocks of 4 x 4 x 4 cells.
constexpr float kLabStep = 1.0f / 64;
constexpr float kLabLow[3] = {-0.5f, -0.5f, -0.5f};
constexpr int kLabCells[3] = {104, 64, 64};
constexpr int kLabBlockCells = 4;
constexpr int kLabBlocks[3] = {kLabCells[0] / kLabBlockCells, kLabCells[1] / kLabBlockCells,
                               kLabCells[2] / kLabBlockCells};

// Bounds of a quantity over a box, by interval arithmetic.
struct Range {
  float lo, hi;
};

// A box as its two corners.
struct Box {
  float lo[3], hi[3];
};

Box CornersOf(const Range (&box)[3]) {
  return {{box[0].lo, box[1].lo, box[2].lo}, {box[0].hi, box[1].hi, box[2].hi}};
}

// lo..hi of a sum of weighted ranges.
Range Weighted(const float (&w)[3], const Range (&x)[3]) {
  Range r{0, 0};
  for (int i = 0; i < 3; ++i) {
    r.lo += w[i] * (w[i] >= 0 ? x[i].lo : x[i].hi);
    r.hi += w[i] * (w[i] >= 0 ? x[i].hi : x[i].lo);
  }
  return r;
}

constexpr float kToLms[3][3] = {{0.4122214708f, 0.5363325363f, 0.0514459929f},
                                {0.2119034982f, 0.6806995451f, 0.1073969566f},
                                {0.0883024619f, 0.2817188376f, 0.6299787005f}};
constexpr float kToLab[3][3] = {{0.2104542553f, 0.7936177850f, -0.0040720468f},
                                {1.9779984951f, -2.4285922050f, 0.4505937099f},
                                {0.0259040371f, 0.7827717662f, -0.8086757660f}};

// Oklab of a colour in linear light, for the per-pixel work.
inline Oklab OklabOfLinear(LinearRgb c) {
  float lms[3];
  for (int i = 0; i < 3; ++i) lms[i] = CubeRoot(kToLms[i][0] * c.r + kToLms[i][1] * c.g + kToLms[i][2] * c.b);
  float lab[3];
  for (int i = 0; i < 3; ++i) lab[i] = kToLab[i][0] * lms[0] + kToLab[i][1] * lms[1] + kToLab[i][2] * lms[2];
  return {lab[0], lab[1], lab[2]};
}


inline Oklab LabOf(Rgb c) { return OklabOfLinear({kTables.linear[c.r], kTables.linear[c.g], kTables.linear[c.b]}); }

// A box in Oklab that holds every colour from lo to hi: LMS grows with each channel, its cube root
// too, and Oklab is linear in the roots.
void OklabBoxOf(Rgb lo, Rgb hi, Range (&box)[3]) {
  const Range rgb[3] = {{kTables.linear[lo.r], kTables.linear[hi.r]},
                        {kTables.linear[lo.g], kTables.linear[hi.g]},
                        {kTables.linear[lo.b], kTables.linear[hi.b]}};
  Range roots[3];
  for (int i = 0; i < 3; ++i) {
    const Range lms = Weighted(kToLms[i], rgb);
    roots[i] = {CubeRoot(lms.lo), CubeRoot(lms.hi)};
  }
  for (int i = 0; i < 3; ++i) box[i] = Weighted(kToLab[i], roots);
}

// The Oklab box of the grid cells first..first + count - 1 along each axis.
void GridBox(const int (&first)[3], int count, Range (&box)[3]) {
  for (int axis = 0; axis < 3; ++axis) {
    box[axis] = {kLabLow[axis] + static_cast<float>(first[axis]) * kLabStep,
                 kLabLow[axis] + static_cast<float>(first[axis] + count) * kLabStep};
  }
}

}  // namespace

float SrgbToLinear(std::uint8_t value) { return kTables.linear[value]; }

std::uint8_t LinearToSrgb(float value) {
  const double v = std::clamp(static_cast<double>(value), 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(255 * EncodeSrgb(v)));
}

LinearRgb ToLinear(Rgb c) { return {kTables.linear[c.r], kTables.linear[c.g], kTables.linear[c.b]}; }

Oklab ToOklab(LinearRgb c) { return OklabOfLinear(c); }

Oklab ToOklab(Rgb c) { return OklabOfLinear(ToLinear(c)); }

float ColourDifference(Oklab x, Oklab y) {
  const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return 100 * std::sqrt(dL * dL + da * da + db * db);
}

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

// The allowed entries in Oklab, in index order.
struct PaletteMapper::Candidates {
  std::array<float, kPaletteEntries> L{}, a{}, b{};
  std::array<std::uint8_t, kPaletteEntries> index{};
  int count = 0;
};

PaletteMapper::PaletteMapper(const PaletteTable& palette, const IndexSet& allowed)
    : palette_(palette),
      allowed_(allowed),
      candidates_(std::make_unique<Candidates>()),
      levels_(kLevels),
      labBlocks_(std::size_t{kLabBlocks[0]} * kLabBlocks[1] * kLabBlocks[2]),
      labCells_(std::size_t{kLabCells[0]} * kLabCells[1] * kLabCells[2]),
      knownBlocks_(kColourCells),
      known_(kCellColours) {  // a first block that no cell uses: 0 marks a cell without one
  for (int level = 0; level < kLevels; ++level) {
    const std::size_t side = std::size_t{256} >> kLevelBits[level];
    levels_[static_cast<std::size_t>(level)].resize(side * side * side);
  }
  Candidates& c = *candidates_;
  for (int i = 0; i < kPaletteEntries; ++i) {
    if (!allowed.test(static_cast<std::size_t>(i))) continue;
    // A colour the palette repeats is a candidate once, under its lowest allowed index (which wins
    // every tie): a palette of one colour many times over keeps the cells' lists short.
    const Rgb colour = PaletteColour(palette, i);
    const bool repeated = std::any_of(c.index.begin(), c.index.begin() + c.count, [&](std::uint8_t earlier) {
      return PaletteColour(palette, earlier) == colour;
    });
    if (repeated) continue;
    const Oklab lab = ToOklab(colour);
    c.L[c.count] = lab.L;
    c.a[c.count] = lab.a;
    c.b[c.count] = lab.b;
    c.index[c.count] = static_cast<std::uint8_t>(i);
    ++c.count;
  }
  if (c.count == 0) {  // nothing allowed: the caller's mistake, answered with index 0
    c.index[0] = 0;
    c.count = 1;
  }
  // Every allowed entry, the list the blocks are narrowed from.
  for (int i = 0; i < c.count; ++i) AddCandidate(i);
}

PaletteMapper::~PaletteMapper() = default;

PaletteMapper::Cell PaletteMapper::EveryEntry() const { return {0, static_cast<std::uint16_t>(candidates_->count)}; }

void PaletteMapper::Narrow(const float (&lo)[3], const float (&hi)[3], const Cell& from, Cell& cell) {
  Range box[3];
  constexpr float kMargin = 1e-4f;  // for rounding in the float arithmetic
  for (int i = 0; i < 3; ++i) box[i] = {lo[i] - kMargin, hi[i] + kMargin};
  // An entry can be nearest to some colour of the box only if its least distance to the box is
  // no more than the greatest distance to the box of some entry.
  const Candidates& c = *candidates_;
  std::array<float, kPaletteEntries> least{};
  float bound = std::numeric_limits<float>::max();
  for (std::uint32_t k = 0; k < from.count; ++k) {
    const int i = cellPool_[from.first + k];
    const float point[3] = {c.L[i], c.a[i], c.b[i]};
    float nearSum = 0, farSum = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const float outside = std::max({box[axis].lo - point[axis], point[axis] - box[axis].hi, 0.0f});
      const float far = std::max(point[axis] - box[axis].lo, box[axis].hi - point[axis]);
      nearSum += outside * outside;
      farSum += far * far;
    }
    least[k] = nearSum;
    bound = std::min(bound, farSum);
  }
  const auto first = static_cast<std::uint32_t>(cellPool_.size());
  for (std::uint32_t k = 0; k < from.count; ++k) {
    if (least[k] <= bound) AddCandidate(cellPool_[from.first + k]);
  }
  cell.first = first;
  cell.count = static_cast<std::uint16_t>(cellPool_.size() - first);
}

PaletteMapper::Cell& PaletteMapper::LevelCell(int level, Rgb colour) {
  const int bits = kLevelBits[level], side = 256 >> bits;
  return levels_[static_cast<std::size_t>(level)][(static_cast<std::size_t>(colour.r >> bits) * side + (colour.g >> bits)) * side +
                                                   (colour.b >> bits)];
}

const PaletteMapper::Cell& PaletteMapper::CellOf(Rgb colour) {
  Cell& finest = LevelCell(kLevels - 1, colour);
  if (finest.count != 0) return finest;
  Cell from = EveryEntry();
  for (int level = 0; level < kLevels; ++level) {
    Cell& cell = LevelCell(level, colour);
    if (cell.count == 0) {
      const int bits = kLevelBits[level];
      auto corner = [&](int add) {
        auto value = [&](std::uint8_t v) { return static_cast<std::uint8_t>(((v >> bits) << bits) + add); };
        return Rgb{value(colour.r), value(colour.g), value(colour.b)};
      };
      Range box[3];
      OklabBoxOf(corner(0), corner((1 << bits) - 1), box);
      const Box b = CornersOf(box);
      Narrow(b.lo, b.hi, from, cell);
    }
    from = cell;
  }
  return finest;
}

PaletteMapper::Cell PaletteMapper::LabCellOf(Oklab colour) {
  const float point[3] = {colour.L, colour.a, colour.b};
  int at[3];
  for (int axis = 0; axis < 3; ++axis) {
    const float steps = (point[axis] - kLabLow[axis]) * (1 / kLabStep);
    if (!(steps >= 0 && steps < static_cast<float>(kLabCells[axis]))) return EveryEntry();  // off the grid
    at[axis] = static_cast<int>(steps);
  }
  Cell& cell = labCells_[(static_cast<std::size_t>(at[0]) * kLabCells[1] + at[1]) * kLabCells[2] + at[2]];
  if (cell.count != 0) return cell;
  const int blockAt[3] = {at[0] / kLabBlockCells, at[1] / kLabBlockCells, at[2] / kLabBlockCells};
  Cell& block = labBlocks_[(static_cast<std::size_t>(blockAt[0]) * kLabBlocks[1] + blockAt[1]) * kLabBlocks[2] + blockAt[2]];
  Range box[3];
  if (block.count == 0) {
    const int first[3] = {blockAt[0] * kLabBlockCells, blockAt[1] * kLabBlockCells, blockAt[2] * kLabBlockCells};
    GridBox(first, kLabBlockCells, box);
    const Box b = CornersOf(box);
    Narrow(b.lo, b.hi, EveryEntry(), block);
  }
  GridBox(at, 1, box);
  const Box b = CornersOf(box);
  Narrow(b.lo, b.hi, block, cell);
  return cell;
}

void PaletteMapper::AddCandidate(int position) {
  const Candidates& c = *candidates_;
  cellPool_.push_back(static_cast<std::uint8_t>(position));
  cellPoints_.push_back({c.L[position], c.a[position], c.b[position]});
}

int PaletteMapper::NearestInCell(const Cell& cell, Oklab lab) const {
  const Oklab* points = cellPoints_.data() + cell.first;
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int k = 0; k < cell.count; ++k) {
    const float dL = points[k].L - lab.L, da = points[k].a - lab.a, db = points[k].b - lab.b;
    const float distance = dL * dL + da * da + db * db;
    // Strictly nearer: of equal ones the lower index stays. Written to become conditional moves.
    best = distance < bestDistance ? k : best;
    bestDistance = std::min(distance, bestDistance);
  }
  return cellPool_[cell.first + static_cast<std::uint32_t>(best)];
}

std::uint8_t PaletteMapper::Nearest(Rgb colour) {
  const Cell& cell = CellOf(colour);
  const Candidates& c = *candidates_;
  if (cell.count == 1) return c.index[cellPool_[cell.first]];
  return c.index[NearestInCell(cell, LabOf(colour))];
}

void PaletteMapper::Map(std::span<const Rgb> pixels, std::span<std::uint8_t> indices) {
  const std::size_t n = std::min(pixels.size(), indices.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Rgb colour = pixels[i];
    const std::size_t cell = (std::size_t{colour.r} >> 2 << 12) | (std::size_t{colour.g} >> 2 << 6) | (std::size_t{colour.b} >> 2);
    std::uint32_t& block = knownBlocks_[cell];
    if (block == 0) {  // the cell's first colour: room for all 64
      block = static_cast<std::uint32_t>(known_.size());
      known_.resize(known_.size() + kCellColours);
    }
    const std::size_t at = block + ((std::size_t{colour.r} & 3u) << 4 | (std::size_t{colour.g} & 3u) << 2 | (colour.b & 3u));
    if (known_[at] == 0) known_[at] = static_cast<std::uint16_t>(Nearest(colour) + 1);
    indices[i] = static_cast<std::uint8_t>(known_[at] - 1);
  }
}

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

void PaletteMapper::MapDithered(std::span<const Rgb> pixels, int width, std::span<std::uint8_t> indices) {
  if (width <= 0) return;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t height = std::min(pixels.size(), indices.size()) / w;
  // Errors carried to this row and the next, with one spare entry at either end.
  std::vector<Oklab> current(w + 2), next(w + 2);
  // The Oklab of colours met lately (pictures repeat their colours): a small direct-mapped table.
  struct RecentColour {
    std::uint32_t key = 0xFFFFFFFFu;  // no colour
    Oklab lab;
  };
  constexpr int kRecentBits = 12;
  std::vector<RecentColour> recentColours(std::size_t{1} << kRecentBits);
  const Candidates& c = *candidates_;
  for (std::size_t y = 0; y < height; ++y) {
    const bool rightward = y % 2 == 0;
    const long step = rightward ? 1 : -1;
    for (std::size_t k = 0; k < w; ++k) {
      const std::size_t x = rightward ? k : w - 1 - k;
      const std::size_t at = y * w + x;
      const std::size_t e = x + 1;  // this pixel's entry in the error rows
      const Rgb colour = pixels[at];
      const std::uint32_t key = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
      RecentColour& recent = recentColours[(key * 2654435761u) >> (32 - kRecentBits)];
      if (recent.key != key) recent = {key, LabOf(colour)};
      const Oklab own = recent.lab;
      // Lightness errors are carried as the cube of Oklab's L (light, as it adds up when pixels
      // are seen together), the colour errors as Oklab's a and b.
      const float light = own.L * own.L * own.L + current[e].L;
      const Oklab want{light >= 0 ? CubeRoot(light) : -CubeRoot(-light), own.a + current[e].a, own.b + current[e].b};
      const int best = NearestInCell(LabCellOf(want), want);
      indices[at] = c.index[best];
      const float gotLight = c.L[best] * c.L[best] * c.L[best];
      const Oklab error{std::clamp(light - gotLight, -kMaxCarriedError, kMaxCarriedError),
                        std::clamp(want.a - c.a[best], -kMaxCarriedError, kMaxCarriedError),
                        std::clamp(want.b - c.b[best], -kMaxCarriedError, kMaxCarriedError)};
      auto spread = [&](Oklab& into, float weight) {
        into.L += error.L * weight;
        into.a += error.a * weight;
        into.b += error.b * weight;
      };
      spread(current[static_cast<std::size_t>(static_cast<long>(e) + step)], 7.0f / 16);
      spread(next[static_cast<std::size_t>(static_cast<long>(e) - step)], 3.0f / 16);
      spread(next[e], 5.0f / 16);
      spread(next[static_cast<std::size_t>(static_cast<long>(e) + step)], 1.0f / 16);
    }
    std::swap(current, next);
    std::fill(next.begin(), next.end(), Oklab{});
  }
}

}  // namespace texfab
