// Mapping true colours onto the palette: exact colours, gradients, dithering and index classes.
#include "texture/colour_map.h"
#include "texture/colour_difference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace texfab {
namespace {

constexpr int kSide = 256;

Rgb Entry(const PaletteTable& palette, int i) { return {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]}; }

// Red across, green down, blue along the diagonal: every hue and brightness the palette must cover.
std::vector<Rgb> ColourGradient() {
  std::vector<Rgb> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>((x + y) / 2)});
    }
  }
  return pixels;
}

// Blue to red through purples the palette cannot mix: error piles up unless diffusion is held back.
std::vector<Rgb> PurpleGradient() {
  std::vector<Rgb> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return pixels;
}

std::vector<Rgb> GreyGradient() {
  std::vector<Rgb> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x)});
  }
  return pixels;
}

IndexSet Every() { return IndexSet().set(); }

IndexSet Classes(const char* list) {
  std::string error;
  auto set = ParseIndexClasses(list, error);
  EXPECT_TRUE(set) << error;
  return set.value_or(IndexSet());
}

TEST(ColourSpace, ReferenceValues) {
  EXPECT_FLOAT_EQ(SrgbToLinear(0), 0.0f);
  EXPECT_FLOAT_EQ(SrgbToLinear(255), 1.0f);
  EXPECT_NEAR(SrgbToLinear(128), 0.2158605f, 1e-6);
  for (int v = 0; v < 256; ++v) EXPECT_EQ(LinearToSrgb(SrgbToLinear(static_cast<std::uint8_t>(v))), v);
  EXPECT_EQ(LinearToSrgb(-0.5f), 0);
  EXPECT_EQ(LinearToSrgb(2.0f), 255);

  const Oklab white = ToOklab(Rgb{255, 255, 255});
  EXPECT_NEAR(white.L, 1.0f, 1e-4);
  EXPECT_NEAR(white.a, 0.0f, 1e-4);
  EXPECT_NEAR(white.b, 0.0f, 1e-4);
  // Published Oklab of pure sRGB red.
  const Oklab red = ToOklab(Rgb{255, 0, 0});
  EXPECT_NEAR(red.L, 0.6280f, 1e-3);
  EXPECT_NEAR(red.a, 0.2249f, 1e-3);
  EXPECT_NEAR(red.b, 0.1258f, 1e-3);
  EXPECT_NEAR(ColourDifference(ToOklab(Rgb{0, 0, 0}), white), 100.0f, 0.01);
}

TEST(IndexClasses, ParsesNamesAndRefusesOthers) {
  EXPECT_EQ(Classes("dimmed").count(), 116u + 32u);
  EXPECT_EQ(Classes("fixed").count(), 12u);
  EXPECT_EQ(Classes("red").count(), 32u);
  EXPECT_EQ(Classes("scenery").count(), 64u);
  EXPECT_EQ(Classes("dimmed,fixed,red,scenery"), Every());
  EXPECT_TRUE(Classes("red")[128] && Classes("red")[159] && !Classes("red")[160]);
  for (const char* bad : {"", "dimmed,", "Red", "night", "fixed,,red"}) {
    std::string error;
    EXPECT_FALSE(ParseIndexClasses(bad, error)) << bad;
    EXPECT_NE(error.find("unknown index class"), std::string::npos) << bad;
  }
}

TEST(PaletteMapper, ExactPaletteColoursMapToIndicesOfThoseColours) {
  const PaletteTable& palette = BuiltInPalette();
  std::vector<Rgb> pixels;
  for (int i = 0; i < kPaletteEntries; ++i) pixels.push_back(Entry(palette, i));
  std::vector<std::uint8_t> out(pixels.size());
  PaletteMapper mapper(palette, Every());
  mapper.Map(pixels, out);
  for (int i = 0; i < kPaletteEntries; ++i) {
    // The palette repeats some colours (black 0 and 128-159, white 31 and 168-175): either index is right.
    EXPECT_EQ(Entry(palette, out[i]), Entry(palette, i)) << "index " << i;
  }
  // Of equal colours the lowest allowed index wins.
  EXPECT_EQ(out[128], 0);
  PaletteMapper redOnly(palette, Classes("red"));
  EXPECT_EQ(redOnly.Nearest({0, 0, 0}), 128);
}

// The nearest allowed entry by trying every one, as the definition says.
std::uint8_t NearestByEveryEntry(const std::vector<Oklab>& entries, const IndexSet& allowed, Rgb colour) {
  const Oklab lab = ToOklab(colour);
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < kPaletteEntries; ++i) {
    if (!allowed[static_cast<std::size_t>(i)]) continue;
    const Oklab e = entries[static_cast<std::size_t>(i)];
    const float dL = e.L - lab.L, da = e.a - lab.a, db = e.b - lab.b;
    const float distance = dL * dL + da * da + db * db;
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

TEST(PaletteMapper, FindsTheSameEntryAsTryingEveryOne) {
  // The built-in palette, and one of random colours with runs of repeated entries.
  PaletteTable random{};
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < kPaletteEntries; ++i) {
    for (int k = 0; k < 3; ++k) random[3 * i + k] = i % 5 == 4 ? random[3 * (i - 1) + k] : static_cast<std::uint8_t>(next() >> 24);
  }
  for (const PaletteTable* palette : {&BuiltInPalette(), static_cast<const PaletteTable*>(&random)}) {
    std::vector<Oklab> entries;
    for (int i = 0; i < kPaletteEntries; ++i) entries.push_back(ToOklab(Entry(*palette, i)));
    for (const char* classes : {"dimmed,fixed,red,scenery", "fixed", "red,scenery"}) {
      SCOPED_TRACE(classes);
      const IndexSet allowed = Classes(classes);
      PaletteMapper mapper(*palette, allowed);
      for (int n = 0; n < 20000; ++n) {
        const std::uint32_t v = next();
        // Every eighth colour with its channels at either end of a step of 8 values.
        const std::uint8_t mask = n % 8 == 0 ? 0xF8 : 0xFF;
        const Rgb colour{static_cast<std::uint8_t>((v >> 24) & mask), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>((v >> 8) | (n % 8 == 0 ? 7 : 0))};
        ASSERT_EQ(mapper.Nearest(colour), NearestByEveryEntry(entries, allowed, colour))
            << int(colour.r) << " " << int(colour.g) << " " << int(colour.b);
      }
    }
  }
}

TEST(PaletteMapper, MapRemembersEveryIndexWhetherOrNotThePaletteSparesOne) {
  // Map stores what it met against an index no colour maps to; a palette of 256 different colours,
  // all allowed, has none, and its index 0 must still come out as 0, first time and from memory.
  PaletteTable distinct{};
  for (int i = 0; i < kPaletteEntries; ++i) {
    distinct[3 * i] = static_cast<std::uint8_t>(i);
    distinct[3 * i + 1] = static_cast<std::uint8_t>(255 - i);
    distinct[3 * i + 2] = static_cast<std::uint8_t>(i * 7);
  }
  for (const PaletteTable* palette : {&BuiltInPalette(), static_cast<const PaletteTable*>(&distinct)}) {
    std::vector<Rgb> pixels;
    for (int i = 0; i < kPaletteEntries; ++i) pixels.push_back(Entry(*palette, i));
    std::uint32_t seed = 99;
    for (int n = 0; n < 4096; ++n) {
      seed = seed * 1664525u + 1013904223u;
      pixels.push_back({static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                        static_cast<std::uint8_t>(seed >> 8)});
    }
    PaletteMapper mapper(*palette, Every());
    std::vector<std::uint8_t> first(pixels.size()), again(pixels.size());
    mapper.Map(pixels, first);
    mapper.Map(pixels, again);
    PaletteMapper fresh(*palette, Every());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const std::uint8_t nearest = fresh.Nearest(pixels[i]);
      ASSERT_EQ(first[i], nearest) << "pixel " << i;
      ASSERT_EQ(again[i], nearest) << "pixel " << i;
    }
    if (palette == &distinct) {
      EXPECT_EQ(first[0], 0);
    }
  }
}

TEST(PaletteMapper, IndexedPicturesKeepAllowedIndicesOfTheSameColour) {
  const PaletteTable& palette = BuiltInPalette();
  std::vector<std::uint8_t> source(kPaletteEntries);
  for (int i = 0; i < kPaletteEntries; ++i) source[i] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> out(source.size());
  PaletteMapper every(palette, Every());
  every.MapIndexed(source, palette, out);
  EXPECT_EQ(out, source);  // 128 stays "Turns red at night" rather than becoming the black of 0

  PaletteMapper dayOnly(palette, Classes("dimmed"));
  dayOnly.MapIndexed(source, palette, out);
  for (int i = 0; i < kPaletteEntries; ++i) {
    EXPECT_EQ(IndexClass(out[i]), IndexKind::Dimmed) << i;
    if (IndexClass(i) == IndexKind::Dimmed) {
      EXPECT_EQ(out[i], i);
    }
  }

  // Another file palette: its colours are what count.
  PaletteTable shifted{};
  for (int i = 0; i < kPaletteEntries; ++i) {
    const Rgb c = Entry(palette, (i + 1) % kPaletteEntries);
    shifted[3 * i] = c.r;
    shifted[3 * i + 1] = c.g;
    shifted[3 * i + 2] = c.b;
  }
  every.MapIndexed(source, shifted, out);
  for (int i = 0; i < kPaletteEntries; ++i) EXPECT_EQ(Entry(palette, out[i]), Entry(shifted, i)) << i;
}

TEST(PaletteMapper, GradientsMapWithinTheirErrorBounds) {
  const PaletteTable& palette = BuiltInPalette();
  PaletteMapper mapper(palette, Every());
  std::vector<std::uint8_t> out(kSide * kSide);

  // The built-in palette's 32-step grey ramp (with its extra greys) follows a grey wedge closely.
  const std::vector<Rgb> grey = GreyGradient();
  mapper.Map(grey, out);
  const MappingError greyError = MeasureMappingError(grey, out, palette, kSide);
  EXPECT_LT(greyError.mean, 1.5);
  EXPECT_LT(greyError.max, 8.0);  // the first steps of the ramp, 0 to 8, are the widest to the eye

  // Saturated colours far from the palette's ramps: the bound is what the palette allows.
  const std::vector<Rgb> colour = ColourGradient();
  mapper.Map(colour, out);
  const MappingError colourError = MeasureMappingError(colour, out, palette, kSide);
  EXPECT_LT(colourError.mean, 14.0);
  EXPECT_LT(colourError.max, 35.0);
}

TEST(PaletteMapper, DitheringLowersTheErrorSeenFromADistance) {
  const PaletteTable& palette = BuiltInPalette();
  for (const auto& picture : {ColourGradient(), GreyGradient(), PurpleGradient()}) {
    std::vector<std::uint8_t> plain(picture.size()), dithered(picture.size());
    PaletteMapper mapper(palette, Every());
    mapper.Map(picture, plain);
    mapper.MapDithered(picture, kSide, dithered);
    const MappingError p = MeasureMappingError(picture, plain, palette, kSide);
    const MappingError d = MeasureMappingError(picture, dithered, palette, kSide);
    EXPECT_LT(d.blurred, 0.8 * p.blurred);
    // Plain mapping is the nearest colour per pixel: nothing beats it pixel by pixel.
    EXPECT_LE(p.mean, d.mean + 1e-9);
  }
}

TEST(PaletteMapper, ExcludedClassesNeverAppear) {
  const PaletteTable& palette = BuiltInPalette();
  const std::vector<Rgb> picture = ColourGradient();
  for (const char* classes : {"dimmed", "fixed", "red", "scenery", "dimmed,scenery", "fixed,red"}) {
    SCOPED_TRACE(classes);
    const IndexSet allowed = Classes(classes);
    PaletteMapper mapper(palette, allowed);
    std::vector<std::uint8_t> out(picture.size());
    mapper.Map(picture, out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::uint8_t i) { return allowed[i]; }));
    mapper.MapDithered(picture, kSide, out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::uint8_t i) { return allowed[i]; }));
  }
}

TEST(PaletteMapper, APaletteOfOneColourGivesItsLowestAllowedIndex) {
  const PaletteTable black{};  // as a palette file of zeros makes it
  const std::vector<Rgb> picture = ColourGradient();
  std::vector<std::uint8_t> out(picture.size());
  struct Case {
    const char* classes;
    int lowest;
  };
  for (const Case& c : {Case{"dimmed,fixed,red,scenery", 0}, Case{"red", 128}}) {
    PaletteMapper mapper(black, Classes(c.classes));
    auto allLowest = [&] { return std::all_of(out.begin(), out.end(), [&](std::uint8_t i) { return i == c.lowest; }); };
    mapper.Map(picture, out);
    EXPECT_TRUE(allLowest()) << c.classes;
    mapper.MapDithered(picture, kSide, out);
    EXPECT_TRUE(allLowest()) << c.classes;
  }
}

// Noise on mid grey, and a photo-like picture: smooth waves of colour with a little grain.
std::vector<Rgb> NoisePicture() {
  std::vector<Rgb> pixels;
  std::uint32_t seed = 24;
  for (int n = 0; n < kSide * kSide; ++n) {
    seed = seed * 1664525u + 1013904223u;
    pixels.push_back({static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 8)});
  }
  return pixels;
}

std::vector<Rgb> PhotoLikePicture() {
  std::vector<Rgb> pixels;
  std::uint32_t seed = 7;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = static_cast<int>(seed >> 29) - 4;
      auto channel = [&](int wave) { return static_cast<std::uint8_t>(std::clamp(wave + grain, 0, 255)); };
      pixels.push_back({channel(128 + (x * y) % 97 - (y / 3)), channel(90 + (x + 2 * y) % 140), channel(40 + ((x * x + y) >> 8) % 180)});
    }
  }
  return pixels;
}

// The exact indices that plain and dithered mapping give, pinned by hash: a faster mapper must keep
// every picture's output as it was. (The values were taken from the mapper before its speed-ups.)
TEST(PaletteMapper, OutputsStayByteForByteTheSame) {
  auto hash = [](const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
  };
  struct Case {
    const char* picture;
    std::vector<Rgb> (*make)();
    const char* classes;
    std::uint64_t plain, dithered;
  };
  const Case cases[] = {
      {"colour gradient", ColourGradient, "dimmed,fixed,red,scenery",
       0x12467ad5248eb723ull, 0x168c2c1c59a9005eull},
      {"purple gradient", PurpleGradient, "dimmed,fixed,red,scenery",
       0x1b32ca64d0358525ull, 0x54d54214581dc239ull},
      {"grey gradient", GreyGradient, "dimmed,fixed,red,scenery",
       0x911fddfcdc533b25ull, 0x363178793aec6f26ull},
      {"noise", NoisePicture, "dimmed,fixed,red,scenery",
       0xb99b792d8227c14aull, 0x08e46a9f09f1112bull},
      {"photo-like", PhotoLikePicture, "dimmed,fixed,red,scenery",
       0xe08a8557122ec26bull, 0xb2118814b65a21a2ull},
      {"colour gradient", ColourGradient, "red,scenery",
       0xc469f2f23bfcbe6eull, 0xb5b975f78f7aecf4ull},
      {"photo-like", PhotoLikePicture, "fixed",
       0x09a887e2dd8e1831ull, 0x32403afdf89026f8ull},
  };
  for (const Case& c : cases) {
    const std::vector<Rgb> picture = c.make();
    std::vector<std::uint8_t> out(picture.size());
    PaletteMapper mapper(BuiltInPalette(), Classes(c.classes));
    mapper.Map(picture, out);
    EXPECT_EQ(hash(out), c.plain) << c.picture << " (" << c.classes << ") plain";
    mapper.MapDithered(picture, kSide, out);
    EXPECT_EQ(hash(out), c.dithered) << c.picture << " (" << c.classes << ") dithered";
  }
}

// Pictures stepped through together share the mapper's cells and its memory of colours, and runs of
// them break where the height changes: each must still come out as a fresh mapper makes it alone.
TEST(PaletteMapper, PicturesDitheredTogetherComeOutAsEachAlone) {
  auto rows = [](std::vector<Rgb> picture, int width, int height) {
    picture.resize(static_cast<std::size_t>(width) * height);
    return picture;
  };
  struct Call {
    int width;
    std::vector<std::vector<Rgb>> pictures;
  };
  const Call calls[] = {
      // four of one height, one of half, two more
      {kSide,
       {ColourGradient(), NoisePicture(), PhotoLikePicture(), PurpleGradient(), rows(GreyGradient(), kSide, kSide / 2),
        GreyGradient(), PhotoLikePicture()}},
      // narrow ones, of a single row too
      {7, {rows(NoisePicture(), 7, 3), rows(PhotoLikePicture(), 7, 3), rows(ColourGradient(), 7, 1)}},
  };
  for (const Call& call : calls) {
    std::vector<std::vector<std::uint8_t>> together;
    std::vector<PaletteMapper::DitherPicture> views;
    for (const auto& picture : call.pictures) together.emplace_back(picture.size());
    for (std::size_t i = 0; i < call.pictures.size(); ++i) views.push_back({call.pictures[i], together[i]});
    PaletteMapper shared(BuiltInPalette(), Every());
    shared.MapDitheredTogether(views, call.width);
    for (std::size_t i = 0; i < call.pictures.size(); ++i) {
      PaletteMapper fresh(BuiltInPalette(), Every());
      std::vector<std::uint8_t> alone(call.pictures[i].size());
      fresh.MapDithered(call.pictures[i], call.width, alone);
      EXPECT_EQ(together[i], alone) << "picture " << i << " of width " << call.width;
    }
  }
}

TEST(PaletteMapper, ReportsNoErrorForAnExactMapping) {
  const PaletteTable& palette = BuiltInPalette();
  std::vector<Rgb> pixels(kSide * kSide);
  std::vector<std::uint8_t> indices(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    indices[i] = static_cast<std::uint8_t>(i * 7);
    pixels[i] = Entry(palette, indices[i]);
  }
  const MappingError e = MeasureMappingError(pixels, indices, palette, kSide);
  EXPECT_EQ(e.mean, 0);
  EXPECT_EQ(e.max, 0);
  EXPECT_NEAR(e.blurred, 0, 1e-3);
}

}  // namespace
}  // namespace texfab
