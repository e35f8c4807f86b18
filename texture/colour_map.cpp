#include "texture/colour_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "texture/cube_root.h"
#include "texture/oklab_grid.h"

namespace texfab {

namespace {

double EncodeSrgb(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double DecodeSrgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The per-channel work of a conversion, done once: linear light of each sRGB value.
struct Tables {
  std::array<float, 256> linear{};
};

Tables MakeTables() {
  Tables t;
  for (int i = 0; i < 256; ++i) t.linear[i] = static_cast<float>(DecodeSrgb(i / 255.0));
  return t;
}

const Tables kTables = MakeTables();

Rgb PaletteColour(const PaletteTable& palette, int i) {
  return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
}

// The coordinates of the places that fill up a group of candidates: never the nearest, and far
// enough off that their squared distances stay finite.
constexpr float kNowhere = 1e15f;

// Map's memory of exact colours: per cell of 4 x 4 x 4 colours, a block of their 64 answers, made
// when the cell's first colour is met; the blocks lie in the order they were made, so a picture's
// colours stay close together in memory.
constexpr std::size_t kColourCells = std::size_t{1} << 18;
constexpr std::size_t kCellColours = 64;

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

void ToOklab(std::span<const Rgb> colours, std::span<Oklab> labs) {
  const std::size_t n = std::min(colours.size(), labs.size());
  std::size_t i = 0;
#if defined(__SSE2__)
  // Four at a time, lane by lane the same float operations as LabOf.
  auto weighted = [](const float (&w)[3], const __m128 (&x)[3]) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(w[0]), x[0]), _mm_mul_ps(_mm_set1_ps(w[1]), x[1])),
                      _mm_mul_ps(_mm_set1_ps(w[2]), x[2]));
  };
  for (; i + 4 <= n; i += 4) {
    const Rgb* c = colours.data() + i;
    const __m128 linear[3] = {
        _mm_setr_ps(kTables.linear[c[0].r], kTables.linear[c[1].r], kTables.linear[c[2].r], kTables.linear[c[3].r]),
        _mm_setr_ps(kTables.linear[c[0].g], kTables.linear[c[1].g], kTables.linear[c[2].g], kTables.linear[c[3].g]),
        _mm_setr_ps(kTables.linear[c[0].b], kTables.linear[c[1].b], kTables.linear[c[2].b], kTables.linear[c[3].b])};
    __m128 roots[3];
    bool usual = true;
    for (int k = 0; k < 3 && usual; ++k) usual = CubeRoot4(weighted(kToLms[k], linear), roots[k]);
    if (!usual) [[unlikely]] {  // black or nearly: one by one
      for (int k = 0; k < 4; ++k) labs[i + k] = LabOf(c[k]);
      continue;
    }
    alignas(16) float lab[3][4];
    for (int k = 0; k < 3; ++k) _mm_store_ps(lab[k], weighted(kToLab[k], roots));
    for (int k = 0; k < 4; ++k) labs[i + k] = {lab[0][k], lab[1][k], lab[2][k]};
  }
#endif
  for (; i < n; ++i) labs[i] = LabOf(colours[i]);
}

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

PaletteMapper::Cell PaletteMapper::LabCellOf(Oklab colour) {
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
  return cellPool_[NearestPlaceInLongCell(cell, lab)];
}

std::uint32_t PaletteMapper::NearestPlaceInLongCell(const Cell& cell, Oklab lab) const {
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
    if (equal != 0) return cell.first + static_cast<std::uint32_t>(k + std::countr_zero(static_cast<unsigned>(equal)));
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
  return cell.first + static_cast<std::uint32_t>(k);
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
    newColours_.resize(kRun);
    newPlaces_.resize(kRun);
    newLabs_.resize(kRun);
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
    ToOklab(std::span(newColours_.data(), newCount), std::span(newLabs_.data(), newCount));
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

}  // namespace texfab
