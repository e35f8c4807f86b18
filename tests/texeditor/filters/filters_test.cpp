#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "tests/texeditor/filters/texture_layers.h"
#include "texeditor/filters/filters.h"
#include "texture/colour_mask.h"

namespace texfab::filters {
namespace {

using testing::Column;
using testing::Dot;
using testing::Layers;
using testing::Patch;

// Colours of the first (grey) ramp, 0-31, so every one of them can move both ways.
constexpr std::uint8_t A = 10;
constexpr std::uint8_t B = 40;  // red ramp, 32-43
constexpr std::uint8_t C = 20;

// A texture pair as the program has it: current and scratch linked to one mask.
struct Textures {
  ColourMask mask;
  R8Bitmap current, scratch;
  Textures() {
    current.LinkMask(&mask);
    scratch.LinkMask(&mask);
  }
  explicit Textures(const Layers& in) : Textures() { testing::Paint(current, in); }
};

R8Bitmap Make(const Layers& layers) {
  R8Bitmap texture;
  testing::Paint(texture, layers);
  return texture;
}

struct FilterCase {
  const char* name;
  Layers in;
  int parameter;  // level or type
  Layers want;
};

using NeighbourhoodFilter = void (*)(R8Bitmap&, R8Bitmap&, int, const RowStarted&);

void ExpectFilter(const FilterCase& c, NeighbourhoodFilter filter) {
  Textures t(c.in);
  filter(t.current, t.scratch, c.parameter, {});
  EXPECT_EQ(testing::Differences(t.current, Make(c.want)), "") << c.name;
}

// --- Despeckle ---

// Six B around a C centre: the centre has 6 of 9 samples of B; (99,101) sees 6 of A.
const std::vector<Patch> kSixOfNine = {
    Dot(99, 99, B), Dot(100, 99, B), Dot(101, 99, B), Dot(99, 100, B), Dot(100, 100, C),
    Dot(101, 100, B), Dot(99, 101, B),
};

std::vector<Patch> With(std::vector<Patch> base, std::initializer_list<Patch> more) {
  base.insert(base.end(), more);
  return base;
}

TEST(Despeckle, ChangesAPixelOnlyWhereEnoughSamplesShareAnotherIndex) {
  const Layers in{A, kSixOfNine};
  const FilterCase cases[] = {
      {"level 0 changes nothing", in, 0, in},
      {"level 2 needs 7 of 9: nothing has", in, 2, in},
      {"level 3 needs 6 of 9", in, 3,
       {A, With(kSixOfNine, {Dot(100, 100, B), Dot(99, 101, A)})}},
      {"level 4 needs 5 of 9", in, 4,
       {A, With(kSixOfNine, {Dot(100, 100, B), Dot(99, 101, A), Dot(99, 99, A), Dot(101, 99, A),
                             Dot(101, 100, A)})}},
      // (99,100) sees A four times and B four times: the first sample (A) wins the tie.
      {"level 5 needs 4 of 9, a tie goes to the first sample", in, 5,
       {A, With(kSixOfNine, {Dot(100, 100, B), Dot(99, 101, A), Dot(99, 99, A), Dot(101, 99, A),
                             Dot(101, 100, A), Dot(99, 100, A)})}},
  };
  for (const FilterCase& c : cases) ExpectFilter(c, Despeckle);
}

TEST(Despeckle, AStrayPixelDisappearsAtEveryLevelFromOne) {
  const Layers in{A, {Dot(50, 50, B)}};
  for (int level = 0; level <= 9; ++level) {
    ExpectFilter({"stray pixel", in, level, level == 0 ? in : Layers{A, {}}}, Despeckle);
  }
}

TEST(Despeckle, TheLeftEdgeSeesTheRightEdge) {
  // A C pixel at the left edge with three B at the right edge beside it: wrapped round, its
  // neighbourhood holds only 5 A (clamped it would hold 8).
  const std::vector<Patch> edge = {Dot(255, 9, B), Dot(255, 10, B), Dot(255, 11, B), Dot(0, 10, C)};
  const Layers in{A, edge};
  const FilterCase cases[] = {
      {"level 3: the C stays, the outer B see 6 A", in, 3,
       {A, With(edge, {Dot(255, 9, A), Dot(255, 11, A)})}},
      {"level 4: all four go", in, 4, {A, {}}},
  };
  for (const FilterCase& c : cases) ExpectFilter(c, Despeckle);
}

TEST(Despeckle, LevelsOutsideTheRangeAreHeldAtItsEnds) {
  const Layers in{A, {Dot(50, 50, B)}};
  ExpectFilter({"below 0 acts as 0", in, -3, in}, Despeckle);
  ExpectFilter({"above 9 acts as 9", in, 12, {A, {}}}, Despeckle);
}

// --- Enhance 3D ---

TEST(Enhance3D, AUniformTextureStaysAsItIs) {
  for (int type = 0; type < 4; ++type) {
    for (std::uint8_t fill : {std::uint8_t{0}, A, std::uint8_t{200}}) {
      ExpectFilter({"uniform", {fill, {}}, type, {fill, {}}}, Enhance3D);
    }
  }
}

TEST(Enhance3D, ShadesTheTwoSidesOfADiagonalEdge) {
  // One B pixel at (100,100): (99,99) continues its up-left neighbour and meets B down-right
  // (upper side); (101,101) meets B up-left and continues down-right (lower side).
  const Patch dot = Dot(100, 100, B);
  auto sides = [&](std::uint8_t fill, int upper, int lower) {
    return Layers{fill, {dot, Dot(99, 99, static_cast<std::uint8_t>(upper)),
                         Dot(101, 101, static_cast<std::uint8_t>(lower))}};
  };
  const FilterCase cases[] = {
      {"type 0", {A, {dot}}, 0, sides(A, A - 1, A + 1)},
      {"type 1", {A, {dot}}, 1, sides(A, A + 1, A - 1)},
      {"type 2", {A, {dot}}, 2, sides(A, A - 1, A + 1)},
      {"type 3", {A, {dot}}, 3, sides(A, A + 1, A - 1)},
      // At the dark end of a ramp only the lightening side moves.
      {"type 0 on colour 0", {0, {dot}}, 0, sides(0, 0, 1)},
      {"type 3 on colour 0", {0, {dot}}, 3, sides(0, 1, 0)},
      // Outside the ramps nothing moves.
      {"type 2 on colour 200", {200, {dot}}, 2, {200, {dot}}},
  };
  for (const FilterCase& c : cases) ExpectFilter(c, Enhance3D);
}

TEST(Enhance3D, TypesZeroAndOneNeverProduceTheColourAcrossTheEdge) {
  const Patch lighter = Dot(100, 100, A + 1);
  const Patch darker = Dot(100, 100, A - 1);
  auto with = [](Patch dot, int upper, int lower) {
    return Layers{A, {dot, Dot(99, 99, static_cast<std::uint8_t>(upper)),
                      Dot(101, 101, static_cast<std::uint8_t>(lower))}};
  };
  const FilterCase cases[] = {
      {"type 0, lighter dot: the lower side stays", {A, {lighter}}, 0, with(lighter, A - 1, A)},
      {"type 1, lighter dot: the upper side stays", {A, {lighter}}, 1, with(lighter, A, A - 1)},
      {"type 0, darker dot: the upper side stays", {A, {darker}}, 0, with(darker, A, A + 1)},
      {"type 1, darker dot: the lower side stays", {A, {darker}}, 1, with(darker, A + 1, A)},
      {"type 2 has no such check", {A, {lighter}}, 2, with(lighter, A - 1, A + 1)},
      {"type 3 has no such check", {A, {lighter}}, 3, with(lighter, A + 1, A - 1)},
  };
  for (const FilterCase& c : cases) ExpectFilter(c, Enhance3D);
}

TEST(Enhance3D, NeighboursWrapRoundTheEdges) {
  // B in the bottom right corner: its down-right neighbour is (0,0), whose up-left it is.
  const Patch corner = Dot(255, 255, B);
  ExpectFilter({"corner", {A, {corner}}, 2, {A, {corner, Dot(0, 0, A + 1), Dot(254, 254, A - 1)}}},
               Enhance3D);
  // B at the right edge: the left edge's pixel one row down meets it up-left.
  const Patch right = Dot(255, 99, B);
  ExpectFilter({"left edge", {A, {right}}, 2, {A, {right, Dot(0, 100, A + 1), Dot(254, 98, A - 1)}}},
               Enhance3D);
}

// --- Effect ---

TEST(Effect, TheInsideOfUniformAreasMovesOneStepWhileBordersStay) {
  // A 5 x 5 block of B on A. Inside the block 3 x 3 pixels see 9 B; the ring of A around it keeps
  // its colour where it sees two or more B (its corners see only one).
  const Patch block = {100, 100, 104, 104, B};
  auto result = [&](int step) {
    const auto a = static_cast<std::uint8_t>(A + step);
    const auto b = static_cast<std::uint8_t>(B + step);
    return Layers{a, {{99, 99, 105, 105, A}, Dot(99, 99, a), Dot(105, 99, a), Dot(99, 105, a),
                      Dot(105, 105, a), block, {101, 101, 103, 103, b}}};
  };
  const FilterCase cases[] = {
      {"Effect 5 darkens", {A, {block}}, 0, result(-1)},
      {"Effect 6 lightens", {A, {block}}, 1, result(+1)},
  };
  for (const FilterCase& c : cases) ExpectFilter(c, Effect);
}

TEST(Effect, EdgePixelsRepeatInsteadOfWrapping) {
  // A column of B at the right edge does not reach the left edge: column 0 sees only A.
  const FilterCase cases[] = {
      {"uniform, darkened up to every edge", {A, {}}, 0, {A - 1, {}}},
      {"uniform, lightened up to every edge", {A, {}}, 1, {A + 1, {}}},
      {"right column", {A, {Column(255, B)}}, 0, {A - 1, {Column(254, A), Column(255, B)}}},
      {"ramp ends stay: 0 darkened", {0, {}}, 0, {0, {}}},
      {"ramp ends stay: 31 lightened", {31, {}}, 1, {31, {}}},
  };
  for (const FilterCase& c : cases) ExpectFilter(c, Effect);
}

// --- Darken and Lighten Bitmap ---

// The ramps: first and last entries (from dark to light); indices outside them do not move.
constexpr int kRampFirst[] = {0, 32, 44, 56, 68, 77, 86, 95, 104, 122, 160, 176};
constexpr int kRampLast[] = {31, 43, 55, 67, 76, 85, 94, 103, 112, 127, 175, 191};

bool InARamp(int i) {
  for (int r = 0; r < 12; ++r)
    if (i >= kRampFirst[r] && i <= kRampLast[r]) return true;
  return false;
}
bool IsOneOf(int i, const int (&list)[12]) { return std::find(std::begin(list), std::end(list), i) != std::end(list); }

TEST(DarkenLighten, EveryIndexMovesOneStepAlongItsRamp) {
  // Row y holds index x in every column.
  R8Bitmap in;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) in.SetPixel(x, y, static_cast<std::uint8_t>(x));
  for (bool darken : {true, false}) {
    R8Bitmap texture(in);
    darken ? DarkenBitmap(texture) : LightenBitmap(texture);
    for (int i = 0; i < 256; ++i) {
      const bool stays = !InARamp(i) || IsOneOf(i, darken ? kRampFirst : kRampLast);
      const int want = stays ? i : darken ? i - 1 : i + 1;
      for (int y = 0; y < 256; ++y) {
        ASSERT_EQ(texture.GetPixel(i, y), want) << (darken ? "darken " : "lighten ") << i << " row " << y;
      }
    }
  }
}

TEST(DarkenLighten, ATextureOfColourZeroCannotDarken) {
  R8Bitmap texture;
  DarkenBitmap(texture);
  EXPECT_EQ(testing::Differences(texture, Make({0, {}})), "");
  LightenBitmap(texture);
  EXPECT_EQ(testing::Differences(texture, Make({1, {}})), "");
}

// --- Add Noise ---

// Gives the listed values, then 32767 (never picks) forever; counts the draws.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::initializer_list<std::uint16_t> values) : values_(values) {}
  std::uint16_t Next15() override {
    ++draws;
    if (values_.empty()) return 32767;
    const std::uint16_t v = values_.front();
    values_.pop_front();
    return v;
  }
  long draws = 0;

 private:
  std::deque<std::uint16_t> values_;
};

TEST(AddNoise, DrawsAPickAndThenADirectionPerPixelInRowOrder) {
  // Level 3 picks while 15 R / 32768 < 3, i.e. R <= 6553; the direction is dark when
  // 2 R / 32768 = 1, i.e. R >= 16384.
  struct Case {
    const char* name;
    Layers in;
    Layers want;
  };
  const Case cases[] = {
      {"pixel 0 darker, pixel 1 not picked, pixel 2 lighter", {A, {}},
       {A, {Dot(0, 0, A - 1), Dot(2, 0, A + 1)}}},
      {"a direction the ramp refuses leaves the pixel", {A, {Dot(0, 0, 0), Dot(2, 0, 31)}},
       {A, {Dot(0, 0, 0), Dot(2, 0, 31)}}},
      {"outside the ramps nothing moves", {200, {}}, {200, {}}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({6553, 16384, 6554, 0, 16383});
    Textures t(c.in);
    AddNoise(t.current, 3, random);
    EXPECT_EQ(testing::Differences(t.current, Make(c.want)), "") << c.name;
    EXPECT_EQ(random.draws, 65536 + 2) << c.name;  // one draw per pixel, one more per pick
  }
}

TEST(AddNoise, LevelZeroChangesNothing) {
  ScriptedRandom random({0, 0, 0, 0, 0, 0});  // the smallest draw still is not below 0
  Textures t({A, {}});
  AddNoise(t.current, 0, random);
  EXPECT_EQ(testing::Differences(t.current, Make({A, {}})), "");
}

TEST(AddNoise, LevelNinePicksAboutSixtyPercent) {
  for (std::uint32_t seed : {0u, 20u, 255u + 255u}) {
    LcgRandom lcg(seed);
    struct Counting final : RandomSource {
      LcgRandom& inner;
      long draws = 0;
      explicit Counting(LcgRandom& l) : inner(l) {}
      std::uint16_t Next15() override {
        ++draws;
        return inner.Next15();
      }
    } random(lcg);
    Textures t({A, {}});
    AddNoise(t.current, 9, random);
    const long picked = random.draws - 65536;
    long darker = 0, lighter = 0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const int c = t.current.GetPixel(x, y);
        darker += c == A - 1;
        lighter += c == A + 1;
        ASSERT_TRUE(c == A || c == A - 1 || c == A + 1) << x << "," << y;
      }
    }
    EXPECT_NEAR(static_cast<double>(picked) / 65536, 0.6, 0.02) << "seed " << seed;
    EXPECT_EQ(darker + lighter, picked) << "seed " << seed;  // colour 10 moves both ways
    EXPECT_NEAR(static_cast<double>(darker) / static_cast<double>(picked), 0.5, 0.02);
  }
}

TEST(LcgRandom, IsTheStandardSampleGenerator) {
  // The first values of the C standard's sample rand() after srand(1).
  LcgRandom random(1);
  EXPECT_EQ(random.Next15(), 16838);
  EXPECT_EQ(random.Next15(), 5758);
  EXPECT_EQ(random.Next15(), 10113);
  random.Seed(1);
  EXPECT_EQ(random.Next15(), 16838);
  ScriptedRandom edges({0, 32767, 16383, 16384});
  EXPECT_EQ(RandomBelow(edges, 15), 0);
  EXPECT_EQ(RandomBelow(edges, 15), 14);
  EXPECT_EQ(RandomBelow(edges, 2), 0);
  EXPECT_EQ(RandomBelow(edges, 2), 1);
}

// --- What every filter shares: the mask and the progress rows ---

struct NamedFilter {
  const char* name;
  std::function<void(R8Bitmap& current, R8Bitmap& scratch, const RowStarted&)> run;
};

std::vector<NamedFilter> EveryFilter() {
  std::vector<NamedFilter> all = {
      {"Darken", [](R8Bitmap& c, R8Bitmap&, const RowStarted& p) { DarkenBitmap(c, p); }},
      {"Lighten", [](R8Bitmap& c, R8Bitmap&, const RowStarted& p) { LightenBitmap(c, p); }},
      {"Noise 9", [](R8Bitmap& c, R8Bitmap&, const RowStarted& p) {
         LcgRandom random(7);
         AddNoise(c, 9, random, p);
       }},
      {"Despeckle 9", [](R8Bitmap& c, R8Bitmap& s, const RowStarted& p) { Despeckle(c, s, 9, p); }},
  };
  for (int type = 0; type < 4; ++type) {
    all.push_back({"Enhance 3D", [type](R8Bitmap& c, R8Bitmap& s, const RowStarted& p) {
                     Enhance3D(c, s, type, p);
                   }});
  }
  for (int type = 0; type < 2; ++type) {
    all.push_back({"Effect", [type](R8Bitmap& c, R8Bitmap& s, const RowStarted& p) {
                     Effect(c, s, type, p);
                   }});
  }
  return all;
}

// A texture every filter changes in both colours: a 5 x 5 block of B with a hole of A, a stray
// pixel and a diagonal pair on A.
const Layers kMixed{A, {{100, 100, 104, 104, B}, Dot(102, 102, A), Dot(50, 50, B), Dot(20, 20, B),
                        Dot(21, 21, C)}};

TEST(EveryFilter, ProtectedColoursKeepEveryPixelAndTheRestFilterAsWithoutAMask) {
  for (const NamedFilter& filter : EveryFilter()) {
    Textures plain(kMixed);
    filter.run(plain.current, plain.scratch, {});
    for (std::uint8_t protectedColour : {A, B}) {
      Textures masked(kMixed);
      masked.mask.SetProtection(protectedColour, true);
      filter.run(masked.current, masked.scratch, {});
      R8Bitmap want(plain.current);
      bool unmaskedChangesIt = false;
      for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
          const std::uint8_t before = Make(kMixed).GetPixel(x, y);
          if (before != protectedColour) continue;
          unmaskedChangesIt |= plain.current.GetPixel(x, y) != before;
          want.SetPixel(x, y, before);
        }
      }
      EXPECT_TRUE(unmaskedChangesIt) << filter.name << " never touches colour " << int(protectedColour);
      EXPECT_EQ(testing::Differences(masked.current, want), "")
          << filter.name << " with colour " << int(protectedColour) << " protected";
    }
  }
}

TEST(EveryFilter, ReportsEachRowOnceInOrder) {
  for (const NamedFilter& filter : EveryFilter()) {
    Textures t(kMixed);
    std::vector<int> rows;
    filter.run(t.current, t.scratch, [&rows](int row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), 256u) << filter.name;
    for (int r = 0; r < 256; ++r) ASSERT_EQ(rows[static_cast<std::size_t>(r)], r) << filter.name;
  }
}

}  // namespace
}  // namespace texfab::filters
