#include "texture/colour_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  std::array<float, kRootSteps> rootStep{};  // from each root of the table to the next
  // By a float's biased exponent e + 127: the cube root of 2^e, as 2^q times the cube root of
  // 2^r for e = 3q + r (exact products, since 2^q only moves the exponent).
  std::array<float, 256> rootOfExponent{};
};

Tables MakeTables() {
  Tables t;
  for (int i = 0; i < 256; ++i) t.linear[i] = static_cast<float>(DecodeSrgb(i / 255.0));
  for (int i = 0; i <= kRootSteps; ++i) t.mantissaRoot[i] = static_cast<float>(std::cbrt(1.0 + double(i) / kRootSteps));
  for (int i = 0; i < kRootSteps; ++i) t.rootStep[i] = t.mantissaRoot[i + 1] - t.mantissaRoot[i];
  for (int biased = 1; biased < 255; ++biased) {
    const int exponent = biased - 127;
    const int q = (exponent >= 0 ? exponent : exponent - 2) / 3;  // rounded down
    const int r = exponent - 3 * q;
    const float rootOfTwoToR = static_cast<float>(std::cbrt(double(1 << r)));
    t.rootOfExponent[biased] = rootOfTwoToR * std::bit_cast<float>(static_cast<std::uint32_t>(q + 127) << 23);
  }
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
  const std::uint32_t mantissa = bits & 0x7FFFFFu;
  constexpr int kFractionBits = 23 - 10;  // below the table's 1024 steps
  const std::uint32_t step = mantissa >> kFractionBits;
  const float within = static_cast<float>(mantissa & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  return (kTables.mantissaRoot[step] + within * kTables.rootStep[step]) * kTables.rootOfExponent[bits >> 23];
}

Rgb PaletteColour(const PaletteTable& palette, int i) {
  return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
}

// The largest error that a dithered pixel passes on, in light (L cubed) and in each of Oklab's a
// and b. A colour the palette cannot mix (a saturated violet, say) leaves an error no neighbour
// can pay back; unbounded, it would pile up and smear across whole rows. Shading inside what the
// palette can mix stays well within the bound and passes on its whole error.
constexpr float kMaxCarriedError = 0.12f;

// The coordinates of the places that fill up a group of candidates: never the nearest, and far
// enough off that their squared distances stay finite.
constexpr float kNowhere = 1e15f;

// Map's memory of exact colours: per cell of 4 x 4 x 4 colours, a block of their 64 answers, made
// when the cell's first colour is met; the blocks lie in the order they were made, so a picture's
// colours stay close together in memory.
constexpr std::size_t kColourCells = std::size_t{1} << 18;
constexpr std::size_t kCellColours = 64;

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

// Where a quantity lies over a box.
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

#if defined(__SSE2__)
// CubeRoot of four values at once, the same float operations lane by lane; false (and nothing
// worked out) if one of them is tiny or none, which CubeRoot takes apart.
inline bool CubeRoot4(__m128 x, __m128& root) {
  if (_mm_movemask_ps(_mm_cmpge_ps(x, _mm_set1_ps(std::numeric_limits<float>::min()))) != 0xF) return false;
  const __m128i bits = _mm_castps_si128(x);
  constexpr int kFractionBits = 23 - 10;
  const __m128i mantissa = _mm_and_si128(bits, _mm_set1_epi32(0x7FFFFF));
  alignas(16) std::int32_t step[4], exponent[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(step), _mm_srli_epi32(mantissa, kFractionBits));
  _mm_store_si128(reinterpret_cast<__m128i*>(exponent), _mm_srli_epi32(bits, 23));
  const __m128 within = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(mantissa, _mm_set1_epi32((1 << kFractionBits) - 1))),
                                   _mm_set1_ps(1.0f / (1u << kFractionBits)));
  auto gather = [](const float* table, const std::int32_t (&at)[4]) {
    return _mm_setr_ps(table[at[0]], table[at[1]], table[at[2]], table[at[3]]);
  };
  const __m128 interpolated = _mm_add_ps(gather(kTables.mantissaRoot.data(), step),
                                         _mm_mul_ps(within, gather(kTables.rootStep.data(), step)));
  root = _mm_mul_ps(interpolated, gather(kTables.rootOfExponent.data(), exponent));
  return true;
}

// LabOf of four colours at once, bit for bit.
inline void LabOf4(const Rgb* colours, Oklab* labs) {
  __m128 channel[3];
  channel[0] = _mm_setr_ps(kTables.linear[colours[0].r], kTables.linear[colours[1].r], kTables.linear[colours[2].r],
                           kTables.linear[colours[3].r]);
  channel[1] = _mm_setr_ps(kTables.linear[colours[0].g], kTables.linear[colours[1].g], kTables.linear[colours[2].g],
                           kTables.linear[colours[3].g]);
  channel[2] = _mm_setr_ps(kTables.linear[colours[0].b], kTables.linear[colours[1].b], kTables.linear[colours[2].b],
                           kTables.linear[colours[3].b]);
  auto weighted = [](const float (&w)[3], const __m128 (&x)[3]) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(w[0]), x[0]), _mm_mul_ps(_mm_set1_ps(w[1]), x[1])),
                      _mm_mul_ps(_mm_set1_ps(w[2]), x[2]));
  };
  __m128 roots[3];
  for (int i = 0; i < 3; ++i) {
    if (!CubeRoot4(weighted(kToLms[i], channel), roots[i])) [[unlikely]] {
      for (int k = 0; k < 4; ++k) labs[k] = LabOf(colours[k]);
      return;
    }
  }
  alignas(16) float lab[3][4];
  for (int i = 0; i < 3; ++i) _mm_store_ps(lab[i], weighted(kToLab[i], roots));
  for (int k = 0; k < 4; ++k) labs[k] = {lab[0][k], lab[1][k], lab[2][k]};
}
#endif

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
  std::array<float, kPaletteEntries> light{};  // L cubed
  int count = 0;
};

PaletteMapper::PaletteMapper(const PaletteTable& palette, const IndexSet& allowed)
    : palette_(palette),
      allowed_(allowed),
      candidates_(std::make_unique<Candidates>()),
      labBlocks_(std::size_t{kLabBlocks[0]} * kLabBlocks[1] * kLabBlocks[2]),
      labCells_(std::size_t{kLabCells[0]} * kLabCells[1] * kLabCells[2]),
      knownBlocks_(kColourCells),
      known_((kColourCells + 2) * kCellColours) {
  // The blocks start on a cache line, after a first block that no cell uses (0 marks a cell
  // without one).
  const std::uintptr_t misaligned = reinterpret_cast<std::uintptr_t>(&known_[0]) % kCellColours;
  knownUsed_ = kCellColours + (misaligned == 0 ? 0 : kCellColours - misaligned);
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
    c.light[c.count] = lab.L * lab.L * lab.L;
    ++c.count;
  }
  if (c.count == 0) {  // nothing allowed: the caller's mistake, answered with index 0
    c.index[0] = 0;
    c.count = 1;
  }
  // The first two indices no colour maps to: the one the memory's entries are stored against,
  // and the mark of a colour that Map has met but not yet worked out.
  IndexSet results;
  for (int i = 0; i < c.count; ++i) results.set(c.index[static_cast<std::size_t>(i)]);
  int spare = 0;
  for (int i = 0; i < kPaletteEntries && spare < 2; ++i) {
    if (results.test(static_cast<std::size_t>(i))) continue;
    if (spare++ == 0) {
      neverNearest_ = static_cast<std::uint8_t>(i);
    } else {
      waiting_ = static_cast<std::uint8_t>(i ^ neverNearest_);
    }
  }
  // Every allowed entry, the list the blocks are narrowed from.
  std::array<std::uint8_t, kPaletteEntries> every{};
  for (int i = 0; i < c.count; ++i) every[i] = static_cast<std::uint8_t>(i);
  AddCell(every.data(), c.count);
}

PaletteMapper::~PaletteMapper() = default;

template <typename T>
PaletteMapper::ZeroedTable<T>::ZeroedTable(std::size_t size) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  if (size == 0) return;
  // calloc hands large blocks over as untouched zero pages.
  data_.reset(static_cast<T*>(std::calloc(size, sizeof(T))));
  if (data_ == nullptr) throw std::bad_alloc();
}

template <typename T>
void PaletteMapper::ZeroedTable<T>::Free::operator()(T* p) const {
  std::free(p);
}

template <typename T>
void PaletteMapper::GrowingList<T>::Grow() {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  constexpr std::size_t kFirst = (std::size_t{64} << 10) / sizeof(T);
  const std::size_t capacity = capacity_ == 0 ? kFirst : 2 * capacity_;
  static_assert(alignof(T) <= alignof(std::max_align_t));  // what realloc's blocks give
  T* grown = static_cast<T*>(std::realloc(data_, capacity * sizeof(T)));
  if (grown == nullptr) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

PaletteMapper::Cell PaletteMapper::AddCell(const std::uint8_t* positions, int count) {
  const Candidates& c = *candidates_;
  Cell cell{static_cast<std::uint32_t>(cellPool_.size()), static_cast<std::uint16_t>(count)};
  for (int k = 0; k < count; k += kGroup) {
    PointGroup group;
    for (int lane = 0; lane < kGroup; ++lane) {
      const bool used = k + lane < count;
      const int i = used ? positions[k + lane] : 0;
      cellPool_.push_back(static_cast<std::uint8_t>(i));
      group.L[lane] = used ? c.L[i] : kNowhere;
      group.a[lane] = used ? c.a[i] : kNowhere;
      group.b[lane] = used ? c.b[i] : kNowhere;
    }
    cellPoints_.push_back(group);
  }
  return cell;
}

PaletteMapper::Cell PaletteMapper::EveryEntry() const { return {0, static_cast<std::uint16_t>(candidates_->count)}; }

void PaletteMapper::Narrow(const float (&lo)[3], const float (&hi)[3], const Cell& from, Cell& cell) {
  constexpr float kMargin = 1e-4f;  // for rounding in the float arithmetic
  const float boxLo[3] = {lo[0] - kMargin, lo[1] - kMargin, lo[2] - kMargin};
  const float boxHi[3] = {hi[0] + kMargin, hi[1] + kMargin, hi[2] + kMargin};
  // An entry can be nearest to some colour of the box only if its least distance to the box is
  // no more than the greatest distance to the box of some entry. (A group's places past the count
  // are too far off to count either way.)
  const PointGroup* groups = cellPoints_.data() + from.first / kGroup;
  const int groupCount = (from.count + kGroup - 1) / kGroup;
  std::array<float, kPaletteEntries + kGroup> least;
  float far[kGroup];
  std::fill(std::begin(far), std::end(far), std::numeric_limits<float>::max());
  for (int g = 0; g < groupCount; ++g) {
    const float* point[3] = {groups[g].L, groups[g].a, groups[g].b};
#if defined(__SSE2__)
    for (int half = 0; half < kGroup; half += 4) {
      __m128 nearSum = _mm_setzero_ps(), farSum = _mm_setzero_ps();
      for (int axis = 0; axis < 3; ++axis) {
        const __m128 p = _mm_loadu_ps(point[axis] + half);
        const __m128 boxLow = _mm_set1_ps(boxLo[axis]), boxHigh = _mm_set1_ps(boxHi[axis]);
        const __m128 outside = _mm_max_ps(_mm_max_ps(_mm_sub_ps(boxLow, p), _mm_sub_ps(p, boxHigh)), _mm_setzero_ps());
        const __m128 farthest = _mm_max_ps(_mm_sub_ps(p, boxLow), _mm_sub_ps(boxHigh, p));
        nearSum = _mm_add_ps(nearSum, _mm_mul_ps(outside, outside));
        farSum = _mm_add_ps(farSum, _mm_mul_ps(farthest, farthest));
      }
      _mm_storeu_ps(least.data() + g * kGroup + half, nearSum);
      _mm_storeu_ps(far + half, _mm_min_ps(_mm_loadu_ps(far + half), farSum));
    }
#else
    float nearSum[kGroup] = {}, farSum[kGroup] = {};
    for (int axis = 0; axis < 3; ++axis) {
      for (int lane = 0; lane < kGroup; ++lane) {
        const float p = point[axis][lane];
        const float outside = std::max(std::max(boxLo[axis] - p, p - boxHi[axis]), 0.0f);
        const float farthest = std::max(p - boxLo[axis], boxHi[axis] - p);
        nearSum[lane] += outside * outside;
        farSum[lane] += farthest * farthest;
      }
    }
    for (int lane = 0; lane < kGroup; ++lane) {
      least[static_cast<std::size_t>(g * kGroup + lane)] = nearSum[lane];
      far[lane] = std::min(far[lane], farSum[lane]);
    }
#endif
  }
  const float bound = *std::min_element(std::begin(far), std::end(far));
  std::array<std::uint8_t, kPaletteEntries> kept;
  int count = 0;
  for (std::uint32_t k = 0; k < from.count; ++k) {
    if (least[k] <= bound) kept[static_cast<std::size_t>(count++)] = cellPool_[from.first + k];
  }
  cell = AddCell(kept.data(), count);
}

inline PaletteMapper::Cell PaletteMapper::LabCellOf(Oklab colour) {
  const float point[3] = {colour.L, colour.a, colour.b};
  int at[3];
  for (int axis = 0; axis < 3; ++axis) {
    const float steps = (point[axis] - kLabLow[axis]) * (1 / kLabStep);
    if (!(steps >= 0 && steps < static_cast<float>(kLabCells[axis]))) return EveryEntry();  // off the grid
    at[axis] = static_cast<int>(steps);
  }
  Cell& cell = labCells_[(static_cast<std::size_t>(at[0]) * kLabCells[1] + at[1]) * kLabCells[2] + at[2]];
  if (cell.count == 0) [[unlikely]] FillLabCell(at, cell);
  return cell;
}

void PaletteMapper::FillLabCell(const int (&at)[3], Cell& cell) {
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
}

inline int PaletteMapper::NearestInCell(const Cell& cell, Oklab lab) const {
#if defined(__SSE2__)
  if (cell.count <= kGroup) {  // most cells: one group, in registers
    const PointGroup& group = cellPoints_[cell.first / kGroup];
    const __m128 wantL = _mm_set1_ps(lab.L), wantA = _mm_set1_ps(lab.a), wantB = _mm_set1_ps(lab.b);
    auto distances = [&](int half) {
      const __m128 dL = _mm_sub_ps(_mm_load_ps(group.L + half), wantL);
      const __m128 da = _mm_sub_ps(_mm_loadu_ps(group.a + half), wantA);
      const __m128 db = _mm_sub_ps(_mm_loadu_ps(group.b + half), wantB);
      return _mm_add_ps(_mm_add_ps(_mm_mul_ps(dL, dL), _mm_mul_ps(da, da)), _mm_mul_ps(db, db));
    };
    const __m128 low = distances(0), high = distances(4);
    __m128 smallest = _mm_min_ps(low, high);
    smallest = _mm_min_ps(smallest, _mm_shuffle_ps(smallest, smallest, _MM_SHUFFLE(1, 0, 3, 2)));
    smallest = _mm_min_ps(smallest, _mm_shuffle_ps(smallest, smallest, _MM_SHUFFLE(2, 3, 0, 1)));
    const unsigned equal = static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(low, smallest)) |
                                                 _mm_movemask_ps(_mm_cmpeq_ps(high, smallest)) << 4);
    return cellPool_[cell.first + static_cast<std::uint32_t>(std::countr_zero(equal))];
  }
#endif
  return NearestInLongCell(cell, lab);
}

int PaletteMapper::NearestInLongCell(const Cell& cell, Oklab lab) const {
  const PointGroup* groups = cellPoints_.data() + cell.first / kGroup;
  const int groupCount = (cell.count + kGroup - 1) / kGroup;
  // Every distance first, then the first place that has the least: of equal ones the lower index.
  std::array<float, kPaletteEntries + kGroup> distances;
  float least = std::numeric_limits<float>::max();
#if defined(__SSE2__)
  const __m128 wantL = _mm_set1_ps(lab.L), wantA = _mm_set1_ps(lab.a), wantB = _mm_set1_ps(lab.b);
  __m128 smallest = _mm_set1_ps(least);
  for (int g = 0; g < groupCount; ++g) {
    for (int half = 0; half < kGroup; half += 4) {
      const __m128 dL = _mm_sub_ps(_mm_load_ps(groups[g].L + half), wantL);
      const __m128 da = _mm_sub_ps(_mm_loadu_ps(groups[g].a + half), wantA);
      const __m128 db = _mm_sub_ps(_mm_loadu_ps(groups[g].b + half), wantB);
      const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dL, dL), _mm_mul_ps(da, da)), _mm_mul_ps(db, db));
      _mm_storeu_ps(distances.data() + g * kGroup + half, d);
      smallest = _mm_min_ps(smallest, d);
    }
  }
  smallest = _mm_min_ps(smallest, _mm_shuffle_ps(smallest, smallest, _MM_SHUFFLE(1, 0, 3, 2)));
  smallest = _mm_min_ps(smallest, _mm_shuffle_ps(smallest, smallest, _MM_SHUFFLE(2, 3, 0, 1)));
  for (int k = 0;; k += 4) {
    const int equal = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(distances.data() + k), smallest));
    if (equal != 0) return cellPool_[cell.first + static_cast<std::uint32_t>(k + std::countr_zero(static_cast<unsigned>(equal)))];
  }
#else
  for (int g = 0; g < groupCount; ++g) {
    for (int lane = 0; lane < kGroup; ++lane) {
      const float dL = groups[g].L[lane] - lab.L, da = groups[g].a[lane] - lab.a, db = groups[g].b[lane] - lab.b;
      distances[static_cast<std::size_t>(g * kGroup + lane)] = dL * dL + da * da + db * db;
      least = std::min(least, distances[static_cast<std::size_t>(g * kGroup + lane)]);
    }
  }
  int k = 0;
  while (distances[static_cast<std::size_t>(k)] != least) ++k;
  return cellPool_[cell.first + static_cast<std::uint32_t>(k)];
#endif
}

std::uint8_t PaletteMapper::Nearest(Rgb colour) {
  const Oklab lab = LabOf(colour);
  const Cell cell = LabCellOf(lab);
  const Candidates& c = *candidates_;
  return c.index[NearestInCell(cell, lab)];
}

void PaletteMapper::PrepareKnown(std::size_t used) {
  // Blocks are taken in order, so their pages are mapped a stretch at a time, in one call rather
  // than one fault each (where the system cannot, the faults do it).
  constexpr std::size_t kStretch = std::size_t{128} << 10;
  static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::size_t size = (kColourCells + 2) * kCellColours;
  const std::size_t end = std::min(size, std::max(used, knownReady_ + kStretch));
  const auto from = reinterpret_cast<std::uintptr_t>(&known_[0] + knownReady_) & ~(kPage - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(&known_[0] + end)) & ~(kPage - 1);
#if defined(MADV_POPULATE_WRITE)
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
  knownReady_ = end;
}

void PaletteMapper::Map(std::span<const Rgb> pixels, std::span<std::uint8_t> indices) {
  const std::size_t n = std::min(pixels.size(), indices.size());
  // Copies the loops can keep in registers (the indices they store could alias the members).
  const std::uint8_t never = neverNearest_, waiting = waiting_;
  std::uint8_t* const known = &known_[0];
  std::uint32_t* const blocks = &knownBlocks_[0];
  std::size_t used = knownUsed_;
  // The place in the memory of pixel i's colour, its cell's block taken when the cell is first met.
  auto placeOf = [&](std::size_t i) {
    std::uint32_t key;  // r | g << 8 | b << 16, read as one word where another pixel follows
    if (i + 1 < n) {
      std::memcpy(&key, &pixels[i], sizeof key);
      key &= 0xFFFFFFu;
    } else {
      key = std::uint32_t{pixels[i].r} | std::uint32_t{pixels[i].g} << 8 | std::uint32_t{pixels[i].b} << 16;
    }
    std::uint32_t& block = blocks[(key >> 2 & 0x3Fu) | (key >> 4 & 0xFC0u) | (key >> 6 & 0x3F000u)];
    if (block == 0) [[unlikely]] {  // the cell's first colour: its 64 places, zero as yet
      block = static_cast<std::uint32_t>(used);
      used += kCellColours;
      if (used > knownReady_) PrepareKnown(used);
    }
    return block + ((key & 3u) | (key >> 6 & 0xCu) | (key >> 12 & 0x30u));
  };
  if (waiting == 0) {  // no mark to spare: each new colour worked out where it is met
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = placeOf(i);
      if (known[at] == 0) [[unlikely]] known[at] = Nearest(pixels[i]) ^ never;
      indices[i] = known[at] ^ never;
    }
    knownUsed_ = used;
    return;
  }
  // A run of pixels at a time: the colours met before at once, the new ones gathered and then
  // worked out together, their Oklab four at a time.
  if (waitingPixels_.empty()) {
    waitingPixels_.resize(kRun);
    newColours_.resize(kRun + 3);
    newPlaces_.resize(kRun);
    newLabs_.resize(kRun + 3);
    newCells_.resize(kRun);
  }
  const Candidates& c = *candidates_;
  for (std::size_t start = 0; start < n; start += kRun) {
    const std::size_t end = std::min(n, start + kRun);
    std::size_t waitingCount = 0, newCount = 0;
    for (std::size_t i = start; i < end; ++i) {
      const std::size_t at = placeOf(i);
      const std::uint8_t stored = known[at];
      indices[i] = stored ^ never;
      if (stored == 0 || stored == waiting) [[unlikely]] {
        if (stored == 0) {
          known[at] = waiting;
          newColours_[newCount] = pixels[i];
          newPlaces_[newCount++] = static_cast<std::uint32_t>(at);
        }
        waitingPixels_[waitingCount++] = {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(at)};
      }
    }
    if (waitingCount == 0) continue;
    // Each step for all of the run's new colours before the next, so that their memory reads
    // overlap.
    for (std::size_t k = 0; k < newCount; k += 4) {
#if defined(__SSE2__)
      LabOf4(&newColours_[k], &newLabs_[k]);
#else
      for (std::size_t j = 0; j < 4; ++j) newLabs_[k + j] = LabOf(newColours_[k + j]);
#endif
    }
    for (std::size_t k = 0; k < newCount; ++k) newCells_[k] = LabCellOf(newLabs_[k]);
    for (std::size_t k = 0; k < newCount; ++k) {
      known[newPlaces_[k]] = c.index[static_cast<std::size_t>(NearestInCell(newCells_[k], newLabs_[k]))] ^ never;
    }
    for (std::size_t k = 0; k < waitingCount; ++k) indices[waitingPixels_[k].pixel] = known[waitingPixels_[k].place] ^ never;
  }
  knownUsed_ = used;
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
  if (labCells_.empty()) {
    labCells_ = ZeroedTable<Cell>(std::size_t{kLabCells[0]} * kLabCells[1] * kLabCells[2]);
    labBlocks_ = ZeroedTable<Cell>(std::size_t{kLabBlocks[0]} * kLabBlocks[1] * kLabBlocks[2]);
  }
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
  // A row's own colours with their light, worked out before the row's error diffusion, which runs
  // one pixel after the other and is the part that takes the time.
  std::vector<Oklab> own(w);
  std::vector<float> ownLight(w);
  std::vector<std::uint8_t> rowIndices(w);
  const Candidates& c = *candidates_;
  for (std::size_t y = 0; y < height; ++y) {
    const Rgb* row = pixels.data() + y * w;
    for (std::size_t x = 0; x < w; ++x) {
      const Rgb colour = row[x];
      const std::uint32_t key = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
      RecentColour& recent = recentColours[(key * 2654435761u) >> (32 - kRecentBits)];
      if (recent.key != key) recent = {key, LabOf(colour)};
      own[x] = recent.lab;
      ownLight[x] = recent.lab.L * recent.lab.L * recent.lab.L;
    }
    const bool rightward = y % 2 == 0;
    const long step = rightward ? 1 : -1;
    // The error the pixel before passed on to this one, with what the row above left there.
    Oklab carried = current[rightward ? 1 : w];
    for (std::size_t k = 0; k < w; ++k) {
      const std::size_t x = rightward ? k : w - 1 - k;
      const std::size_t e = x + 1;  // this pixel's entry in the error rows
      // Lightness errors are carried as the cube of Oklab's L (light, as it adds up when pixels
      // are seen together), the colour errors as Oklab's a and b.
      const float light = ownLight[x] + carried.L;
      const float root = CubeRoot(std::fabs(light));  // a select rather than a branch on the sign
      const Oklab want{light >= 0 ? root : -root, own[x].a + carried.a, own[x].b + carried.b};
      const int best = NearestInCell(LabCellOf(want), want);
      rowIndices[x] = c.index[best];
      const Oklab error{std::clamp(light - c.light[best], -kMaxCarriedError, kMaxCarriedError),
                        std::clamp(want.a - c.a[best], -kMaxCarriedError, kMaxCarriedError),
                        std::clamp(want.b - c.b[best], -kMaxCarriedError, kMaxCarriedError)};
      auto spread = [&](const Oklab& into, float weight) {
        return Oklab{into.L + error.L * weight, into.a + error.a * weight, into.b + error.b * weight};
      };
      const std::size_t ahead = static_cast<std::size_t>(static_cast<long>(e) + step);
      carried = spread(current[ahead], 7.0f / 16);
      Oklab& below = next[static_cast<std::size_t>(static_cast<long>(e) - step)];
      below = spread(below, 3.0f / 16);
      next[e] = spread(next[e], 5.0f / 16);
      next[ahead] = spread(next[ahead], 1.0f / 16);
    }
    std::copy(rowIndices.begin(), rowIndices.end(), indices.begin() + static_cast<std::ptrdiff_t>(y * w));
    std::swap(current, next);
    std::fill(next.begin(), next.end(), Oklab{});
  }
}

}  // namespace texfab
