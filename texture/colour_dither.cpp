// Floyd-Steinberg error diffusion onto the palette, several pictures stepped through together.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "texture/colour_map.h"
#include "texture/cube_root.h"
#include "texture/oklab_grid.h"

namespace texfab {

namespace {

// The largest error that a dithered pixel passes on, in light (L cubed) and in each of Oklab's a
// and b. A colour the palette cannot mix (a saturated violet, say) leaves an error no neighbour
// can pay back; unbounded, it would pile up and smear across whole rows. Shading inside what the
// palette can mix stays well within the bound and passes on its whole error.
constexpr float kMaxCarriedError = 0.12f;

// Four floats worked on lane by lane, each exactly as one float alone: a colour's light, a and b
// (and a spare lane of 0), or four distances.
#if defined(__SSE2__)
struct Vec4 {
  __m128 v;
  static Vec4 All(float x) { return {_mm_set1_ps(x)}; }
  static Vec4 Of(float x, float y, float z, float w) { return {_mm_setr_ps(x, y, z, w)}; }
  static Vec4 Load(const float* p) { return {_mm_load_ps(p)}; }
  void Store(float* p) const { _mm_store_ps(p, v); }
  float First() const { return _mm_cvtss_f32(v); }
  template <int Lane>
  Vec4 Spread() const {
    return {_mm_shuffle_ps(v, v, _MM_SHUFFLE(Lane, Lane, Lane, Lane))};
  }
  Vec4 SwapPairs() const { return {_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2))}; }
  Vec4 SwapNeighbours() const { return {_mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1))}; }
  template <int Lane>
  int Truncated() const {
    const __m128i whole = _mm_cvttps_epi32(v);
    return _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, _MM_SHUFFLE(Lane, Lane, Lane, Lane)));
  }
  Vec4 operator+(Vec4 o) const { return {_mm_add_ps(v, o.v)}; }
  Vec4 operator-(Vec4 o) const { return {_mm_sub_ps(v, o.v)}; }
  Vec4 operator*(Vec4 o) const { return {_mm_mul_ps(v, o.v)}; }
  // x clamped to lo..hi, as std::clamp does it (no NaN comes here).
  static Vec4 Clamp(Vec4 x, Vec4 lo, Vec4 hi) { return {_mm_min_ps(_mm_max_ps(x.v, lo.v), hi.v)}; }
  static Vec4 Min(Vec4 x, Vec4 y) { return {_mm_min_ps(x.v, y.v)}; }
  // One bit per lane, lane 0 lowest.
  static unsigned Equal(Vec4 x, Vec4 y) { return static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(x.v, y.v))); }
  static unsigned Within(Vec4 x, Vec4 lo, Vec4 hi) {  // lo <= x < hi
    return static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(x.v, lo.v), _mm_cmplt_ps(x.v, hi.v))));
  }
};
#else
struct Vec4 {
  float f[4];
  template <typename Op>
  static Vec4 Each(Op op) {
    Vec4 r;
    for (int i = 0; i < 4; ++i) r.f[i] = op(i);
    return r;
  }
  static Vec4 All(float x) { return {{x, x, x, x}}; }
  static Vec4 Of(float x, float y, float z, float w) { return {{x, y, z, w}}; }
  static Vec4 Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  void Store(float* p) const { std::copy(f, f + 4, p); }
  float First() const { return f[0]; }
  template <int Lane>
  Vec4 Spread() const {
    return All(f[Lane]);
  }
  Vec4 SwapPairs() const { return {{f[2], f[3], f[0], f[1]}}; }
  Vec4 SwapNeighbours() const { return {{f[1], f[0], f[3], f[2]}}; }
  template <int Lane>
  int Truncated() const {
    return static_cast<int>(f[Lane]);
  }
  Vec4 operator+(Vec4 o) const { return Each([&](int i) { return f[i] + o.f[i]; }); }
  Vec4 operator-(Vec4 o) const { return Each([&](int i) { return f[i] - o.f[i]; }); }
  Vec4 operator*(Vec4 o) const { return Each([&](int i) { return f[i] * o.f[i]; }); }
  static Vec4 Clamp(Vec4 x, Vec4 lo, Vec4 hi) { return Each([&](int i) { return std::clamp(x.f[i], lo.f[i], hi.f[i]); }); }
  static Vec4 Min(Vec4 x, Vec4 y) { return Each([&](int i) { return std::min(x.f[i], y.f[i]); }); }
  static unsigned Equal(Vec4 x, Vec4 y) {
    unsigned bits = 0;
    for (int i = 0; i < 4; ++i) bits |= (x.f[i] == y.f[i] ? 1u : 0u) << i;
    return bits;
  }
  static unsigned Within(Vec4 x, Vec4 lo, Vec4 hi) {
    unsigned bits = 0;
    for (int i = 0; i < 4; ++i) bits |= (x.f[i] >= lo.f[i] && x.f[i] < hi.f[i] ? 1u : 0u) << i;
    return bits;
  }
};
#endif

// The lowest set bit of a mask that has one: countr_zero without its case of none.
inline int FirstLane(unsigned mask) { return __builtin_ctz(mask); }

// A float's bits as a signed number that rises with the float (-0 just below +0).
constexpr std::int32_t OrderedKey(float x) {
  const auto bits = std::bit_cast<std::int32_t>(x);
  return bits ^ ((bits >> 31) & 0x7FFFFFFF);
}

inline float FromOrderedKey(std::int32_t key) { return std::bit_cast<float>(key ^ ((key >> 31) & 0x7FFFFFFF)); }

// The cube root of light, negative for negative light: the L that carries it. (The sign is
// copied bit by bit rather than branched on; -0 for -0 light finds what +0 does.)
inline float LightnessOf(float light) {
  constexpr std::uint32_t kSign = 0x80000000u;
  const float root = CubeRoot(std::fabs(light));
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(root) | (std::bit_cast<std::uint32_t>(light) & kSign));
}

// The grid's cell along L of a wanted colour of this light, worked out as the grid does it from
// the colour's L: -1 below the grid, kLabCells[0] above it.
int ExactLightCell(float light) {
  const float steps = (LightnessOf(light) - kLabLow[0]) * (1 / kLabStep);
  if (!(steps >= 0)) return -1;
  return steps < static_cast<float>(kLabCells[0]) ? static_cast<int>(steps) : kLabCells[0];
}

// The same from the light alone, without waiting for its cube root: by the top bits of the
// light's float, in buckets of 1/64 of an octave. Cells along L are 1/64 wide, so from one cell's
// lower bound of light to the next is at least (72/71)^3, over 4 %: a bucket holds at most one
// bound, found once (the cube root rises with its argument) and compared with.
class LightCells {
 public:
  static constexpr int kOffGrid = -1000;  // off the grid, or a bucket it could not resolve

  LightCells() {
    for (std::int32_t b = kFirst; b <= kLast; ++b) {
      const std::int32_t lo = b * (std::int32_t{1} << kBucketBits), hi = lo + ((std::int32_t{1} << kBucketBits) - 1);
      const int low = ExactLightCell(FromOrderedKey(lo)), high = ExactLightCell(FromOrderedKey(hi));
      Bucket& bucket = buckets_[static_cast<std::size_t>(b - kFirst)];
      if (high == low) {
        bucket = {std::numeric_limits<std::int32_t>::max(), low};
        continue;
      }
      if (high != low + 1) {
        bucket = {std::numeric_limits<std::int32_t>::max(), kOffGrid};
        continue;
      }
      std::int32_t below = lo, at = hi;  // ExactLightCell is low at below, high at at
      while (at - below > 1) {
        const std::int32_t mid = below + (at - below) / 2;
        (ExactLightCell(FromOrderedKey(mid)) == low ? below : at) = mid;
      }
      bucket = {at, low};
    }
  }

  // The cell along L, or a value outside 0..kLabCells[0] - 1 where ExactLightCell must decide.
  int CellOf(float light) const {
    const std::int32_t key = OrderedKey(light);
    const auto b = static_cast<std::uint32_t>((key >> kBucketBits) - kFirst);
    if (b >= buckets_.size()) [[unlikely]] return kOffGrid;
    const Bucket& bucket = buckets_[b];
    return bucket.cell + (key >= bucket.boundary ? 1 : 0);
  }

 private:
  static constexpr int kBucketBits = 23 - 6;
  // Beyond any wanted colour's light (the sRGB cube's 0..1 and a carried error).
  static constexpr float kLightRange = 2.0f;
  struct Bucket {
    std::int32_t boundary;  // the first key of the next cell
    int cell;               // below the boundary
  };
  static constexpr std::int32_t kFirst = OrderedKey(-kLightRange) >> kBucketBits;
  static constexpr std::int32_t kLast = OrderedKey(kLightRange) >> kBucketBits;
  std::array<Bucket, kLast - kFirst + 1> buckets_;
};

const LightCells& LightCellTable() {
  static const LightCells table;
  return table;
}

// Runs body (inlined, so marked always_inline) built for AVX2 where the processor has it, else as
// built for the baseline. The same float operations either way: AVX2 without FMA only gives them
// three-operand forms, which save the copies the two-operand ones need.
#if defined(__x86_64__) || defined(__i386__)
#define TEXFAB_INLINE_BODY __attribute__((always_inline))
template <typename Body>
__attribute__((target("avx2"))) void RunForAvx2(Body& body) {
  body();
}

template <typename Body>
void RunOnWidestUnits(Body&& body) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    RunForAvx2(body);
  } else {
    body();
  }
}
#else
#define TEXFAB_INLINE_BODY
template <typename Body>
void RunOnWidestUnits(Body&& body) {
  body();
}
#endif

}  // namespace

// What the dithering keeps between pictures: the Oklab of colours met lately, and each lane's rows
// of errors.
struct PaletteMapper::Dithering {
  struct RecentColour {
    float light = 0, a = 0, b = 0;
    std::uint32_t key = 0xFFFFFFFFu;  // no colour
  };
  static constexpr int kRecentBits = 12;
  std::vector<RecentColour> recent = std::vector<RecentColour>(std::size_t{1} << kRecentBits);
  struct Rows {
    // Errors carried to this row and the next, with one spare entry at either end, and the own
    // colours of this row and the next, as light, a and b.
    std::vector<Vec4> current, next, own, ownNext;
  };
  std::array<Rows, kDitherLanes> rows;

  // The own colours of a row's pixels, as light (L cubed), a and b: those not met lately worked
  // out together.
  // Returns how many of the row's colours were not met lately.
  std::size_t OwnColours(std::span<const Rgb> row, Vec4* own) {
    missedColours.resize(row.size());
    missedLabs.resize(row.size());
    missedAt.resize(row.size());
    waitingAt.resize(row.size());
    constexpr float kPending = -1;  // no colour's light: met earlier in this row, worked out below
    std::size_t missed = 0, waiting = 0;
    for (std::size_t x = 0; x < row.size(); ++x) {
      const Rgb colour = row[x];
      RecentColour& r = recent[Place(KeyOf(colour))];
      if (r.key == KeyOf(colour)) {
        if (r.light == kPending) [[unlikely]] waitingAt[waiting++] = static_cast<std::uint32_t>(x);
        own[x] = Vec4::Of(r.light, r.a, r.b, 0);
      } else {
        r = {kPending, 0, 0, KeyOf(colour)};
        missedColours[missed] = colour;
        missedAt[missed++] = static_cast<std::uint32_t>(x);
      }
    }
    ToOklab(std::span(missedColours).first(missed), missedLabs);
    for (std::size_t i = 0; i < missed; ++i) {
      const Oklab& lab = missedLabs[i];
      const RecentColour worked{lab.L * lab.L * lab.L, lab.a, lab.b, KeyOf(missedColours[i])};
      recent[Place(worked.key)] = worked;
      own[missedAt[i]] = Vec4::Of(worked.light, worked.a, worked.b, 0);
    }
    for (std::size_t i = 0; i < waiting; ++i) {
      const std::uint32_t x = waitingAt[i];
      const RecentColour& r = recent[Place(KeyOf(row[x]))];
      if (r.key == KeyOf(row[x])) {
        own[x] = Vec4::Of(r.light, r.a, r.b, 0);
      } else {  // its place taken by another colour of the row since
        const Oklab lab = ToOklab(row[x]);
        own[x] = Vec4::Of(lab.L * lab.L * lab.L, lab.a, lab.b, 0);
      }
    }
    return missed;
  }
  // The same, every pixel worked out: faster where few colours repeat.
  void OwnColoursDirect(std::span<const Rgb> row, Vec4* own) {
    missedLabs.resize(row.size());
    ToOklab(row, missedLabs);
    for (std::size_t x = 0; x < row.size(); ++x) {
      const Oklab& lab = missedLabs[x];
      own[x] = Vec4::Of(lab.L * lab.L * lab.L, lab.a, lab.b, 0);
    }
  }
  static std::uint32_t KeyOf(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }
  static std::size_t Place(std::uint32_t key) { return (key * 2654435761u) >> (32 - kRecentBits); }
  std::vector<Rgb> missedColours;
  std::vector<Oklab> missedLabs;
  std::vector<std::uint32_t> missedAt, waitingAt;
};

namespace {

// How one picture's own colours are worked out, row by row. The colours met lately save the
// conversion of those that repeat (flat pictures, gradients), at a cost per pixel that a photo,
// where most colours are new, does not earn back: while a row finds few of its colours there, the
// next rows are converted outright, and then the cache is tried again.
class OwnColourWay {
 public:
  template <typename Dithering>
  void Row(Dithering& d, std::span<const Rgb> row, Vec4* own) {
    if (directRows_ > 0) {
      --directRows_;
      d.OwnColoursDirect(row, own);
    } else if (d.OwnColours(row, own) * 4 > row.size()) {  // over a quarter new: not worth the cache
      directRows_ = kDirectRows;
    }
  }

 private:
  static constexpr int kDirectRows = 32;
  int directRows_ = 0;
};

}  // namespace

void PaletteMapper::DitheringFree::operator()(Dithering* d) const { delete d; }

PaletteMapper::Dithering& PaletteMapper::DitheringTables() {
  if (dithering_ == nullptr) dithering_.reset(new Dithering);
  return *dithering_;
}

template <int Lanes>
void PaletteMapper::DitherLanes(const DitherPicture* pictures, std::size_t w, std::size_t height) {
  RunOnWidestUnits([=, this]() TEXFAB_INLINE_BODY {
  Dithering& d = DitheringTables();
  const LightCells& lightCells = LightCellTable();
  for (int j = 0; j < Lanes; ++j) {
    Dithering::Rows& rows = d.rows[static_cast<std::size_t>(j)];
    rows.current.assign(w + 2, Vec4::All(0));
    rows.next.assign(w + 2, Vec4::All(0));
    rows.own.resize(w);
    rows.ownNext.resize(w);
  }
  const Vec4 most = Vec4::All(kMaxCarriedError), least = Vec4::All(-kMaxCarriedError);
  const Vec4 gridLow = Vec4::All(kLabLow[1]), gridCells = Vec4::All(static_cast<float>(kLabCells[1]));
  const Vec4 perStep = Vec4::All(1 / kLabStep);
  const Vec4 ahead7 = Vec4::All(7.0f / 16), below3 = Vec4::All(3.0f / 16), below5 = Vec4::All(5.0f / 16),
             below1 = Vec4::All(1.0f / 16);
  static_assert(kLabLow[1] == kLabLow[2] && kLabCells[1] == kLabCells[2]);
  constexpr unsigned kColourLanes = 0b0110;  // a and b

  // The cell of the wanted colour (light, a, b) whose L is wantL.
  auto cellOf = [&](Vec4 want, float wantL) TEXFAB_INLINE_BODY -> Cell {
    const int atL = lightCells.CellOf(want.First());
    const Vec4 steps = (want - gridLow) * perStep;
    if (static_cast<unsigned>(atL) >= static_cast<unsigned>(kLabCells[0]) ||
        (Vec4::Within(steps, Vec4::All(0), gridCells) & kColourLanes) != kColourLanes) [[unlikely]] {
      return LabCellOf({wantL, want.Spread<1>().First(), want.Spread<2>().First()});
    }
    const int atA = steps.Truncated<1>(), atB = steps.Truncated<2>();
    Cell& cell = labCells_[(static_cast<std::size_t>(atL) * kLabCells[1] + atA) * kLabCells[2] + atB];
    if (cell.count == 0) [[unlikely]] {
      const int at[3] = {atL, atA, atB};
      FillLabCell(at, cell);
    }
    return cell;
  };
  // The pool place of the cell's entry nearest to the wanted colour; of equally near ones the first.
  auto nearestSlot = [&](const Cell& cell, Vec4 want, float wantL) TEXFAB_INLINE_BODY -> std::uint32_t {
    const Vec4 wantedL = Vec4::All(wantL), wantedA = want.Spread<1>(), wantedB = want.Spread<2>();
    const PointGroup* groups = cellPoints_.data() + cell.first / kGroup;
    auto distances = [&](const PointGroup& g, int half) {
      const Vec4 dL = Vec4::Load(g.L + half) - wantedL, da = Vec4::Load(g.a + half) - wantedA,
                 db = Vec4::Load(g.b + half) - wantedB;
      return dL * dL + da * da + db * db;
    };
    auto leastOf = [](Vec4 s) {
      s = Vec4::Min(s, s.SwapPairs());
      return Vec4::Min(s, s.SwapNeighbours());
    };
    // Most cells hold one group, many two: those in registers.
    if (cell.count <= kGroup) {
      const Vec4 d0 = distances(groups[0], 0), d1 = distances(groups[0], 4);
      const Vec4 smallest = leastOf(Vec4::Min(d0, d1));
      const unsigned equal = Vec4::Equal(d0, smallest) | Vec4::Equal(d1, smallest) << 4;
      return cell.first + static_cast<std::uint32_t>(FirstLane(equal));
    }
    if (cell.count <= 2 * kGroup) [[likely]] {
      const Vec4 d0 = distances(groups[0], 0), d1 = distances(groups[0], 4), d2 = distances(groups[1], 0),
                 d3 = distances(groups[1], 4);
      const Vec4 smallest = leastOf(Vec4::Min(Vec4::Min(d0, d1), Vec4::Min(d2, d3)));
      const unsigned equal = Vec4::Equal(d0, smallest) | Vec4::Equal(d1, smallest) << 4 |
                             Vec4::Equal(d2, smallest) << 8 | Vec4::Equal(d3, smallest) << 12;
      return cell.first + static_cast<std::uint32_t>(FirstLane(equal));
    }
    return NearestPlaceInLongCell(cell, {wantL, wantedA.First(), wantedB.First()});  // rare: three groups or more
  };

  // Each lane's rows, as plain pointers: the stores of indices could be to anything, and would
  // make the compiler fetch them again for every pixel.
  struct Lane {
    const Rgb* pixels;
    std::uint8_t* indices;
    Vec4 *current, *next, *own, *ownNext;
    OwnColourWay ownColours;
  };
  std::array<Lane, Lanes> lanes;
  for (int j = 0; j < Lanes; ++j) {
    Dithering::Rows& rows = d.rows[static_cast<std::size_t>(j)];
    Lane& lane = lanes[static_cast<std::size_t>(j)];
    lane = {pictures[j].pixels.data(), pictures[j].indices.data(), rows.current.data(), rows.next.data(),
            rows.own.data(), rows.ownNext.data(), {}};
    lane.ownColours.Row(d, {lane.pixels, w}, lane.own);
  }
  for (std::size_t y = 0; y < height; ++y) {
    // The error the pixel before passes on to this one, with what the row above left there; and
    // the next row's entries below and behind this pixel and below it, which the pixels before
    // have added to (each entry is done after three pixels: kept here, not in memory meanwhile).
    std::array<Vec4, Lanes> carried, belowBehind, below;
    const bool rightward = y % 2 == 0;
    for (int j = 0; j < Lanes; ++j) {
      carried[static_cast<std::size_t>(j)] = lanes[static_cast<std::size_t>(j)].current[rightward ? 1 : w];
    }
    belowBehind.fill(Vec4::All(0));
    below.fill(Vec4::All(0));
    const std::ptrdiff_t step = rightward ? 1 : -1;
    const bool lastRow = y + 1 == height;
    for (std::size_t k = 0; k < w; ++k) {
      const std::size_t x = rightward ? k : w - 1 - k;
      const std::ptrdiff_t e = static_cast<std::ptrdiff_t>(x) + 1;  // this pixel's entry in the error rows
#pragma GCC unroll 4  // the lanes one after the other in the code, so their work overlaps
      for (int j = 0; j < Lanes; ++j) {
        Lane& lane = lanes[static_cast<std::size_t>(j)];
        Vec4& carry = carried[static_cast<std::size_t>(j)];
        // Lightness errors are carried as the cube of Oklab's L (light, as it adds up when pixels
        // are seen together), the colour errors as Oklab's a and b.
        const Vec4 want = lane.own[x] + carry;
        const float wantL = LightnessOf(want.First());
        const Cell cell = cellOf(want, wantL);
        const std::uint32_t slot = nearestSlot(cell, want, wantL);
        lane.indices[y * w + x] = candidates_->index[cellPool_[slot]];
        // The entry's colour from its group, just read: light is L cubed as the candidates have it.
        const PointGroup& group = cellPoints_[slot / kGroup];
        const float foundL = group.L[slot % kGroup];
        const Vec4 found = Vec4::Of(foundL * foundL * foundL, group.a[slot % kGroup], group.b[slot % kGroup], 0);
        const Vec4 error = Vec4::Clamp(want - found, least, most);
        carry = lane.current[e + step] + error * ahead7;
        Vec4& behindHere = belowBehind[static_cast<std::size_t>(j)];
        Vec4& here = below[static_cast<std::size_t>(j)];
        lane.next[e - step] = behindHere + error * below3;
        behindHere = here + error * below5;
        here = Vec4::All(0) + error * below1;  // as added to the row's zeros
      }
    }
    const std::ptrdiff_t end = rightward ? static_cast<std::ptrdiff_t>(w) : 1;  // the last pixel's entry
    for (int j = 0; j < Lanes; ++j) {
      Lane& lane = lanes[static_cast<std::size_t>(j)];
      lane.next[end] = belowBehind[static_cast<std::size_t>(j)];
      lane.next[end + step] = below[static_cast<std::size_t>(j)];
      if (!lastRow) lane.ownColours.Row(d, {lane.pixels + (y + 1) * w, w}, lane.ownNext);
      std::swap(lane.current, lane.next);  // every entry of next was written
      std::swap(lane.own, lane.ownNext);
    }
  }
  });
}

void PaletteMapper::MapDithered(std::span<const Rgb> pixels, int width, std::span<std::uint8_t> indices) {
  const DitherPicture picture{pixels, indices};
  MapDitheredTogether({&picture, 1}, width);
}

void PaletteMapper::MapDitheredTogether(std::span<const DitherPicture> pictures, int width) {
  if (width <= 0) return;
  const std::size_t w = static_cast<std::size_t>(width);
  auto heightOf = [&](const DitherPicture& p) { return std::min(p.pixels.size(), p.indices.size()) / w; };
  for (std::size_t first = 0; first < pictures.size();) {
    // A run of up to kDitherLanes pictures of one height.
    const std::size_t height = heightOf(pictures[first]);
    std::size_t count = 1;
    while (count < kDitherLanes && first + count < pictures.size() && heightOf(pictures[first + count]) == height) {
      ++count;
    }
    const DitherPicture* run = pictures.data() + first;
    if (height != 0) {
      switch (count) {
        case 1: DitherLanes<1>(run, w, height); break;
        case 2: DitherLanes<2>(run, w, height); break;
        case 3: DitherLanes<3>(run, w, height); break;
        default: DitherLanes<4>(run, w, height); break;
      }
    }
    first += count;
  }
}

}  // namespace texfab
