// The PNG writer and its deflate encoder: every stream inflates (zlib) to exactly its input, fits
// the bound and refuses a buffer too small for it; every PNG reads back through libpng with its
// indices and palette.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "texture/picture_file.h"
#include "texture/r8tool/huffman_code.h"
#include "texture/r8tool/png_image.h"
#include "texture/r8tool/scanline_deflate.h"
#include "texture/r8tool/texture_files.h"

namespace {

using texfab::R8Bitmap;
using texfab::r8tool::ScanlineDeflater;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kScanline = 257;  // a filter byte and 256 indices
// That is 65792 bytes, slightly more than the 65535 that one stored deflate block can hold.
constexpr std::size_t kScanlines = kScanline * 256;

std::optional<Bytes> Inflate(std::span<const std::uint8_t> stream, std::size_t expected) {
  Bytes out(expected + 1);  // one byte more: a longer result shows
  uLongf size = out.size();
  // uncompress takes the room in size and returns the length written. A result one byte too long
  // comes back with that length and fails the caller's comparison; a longer one does not fit and
  // gives nullopt, as does a damaged stream or a wrong checksum.
  if (uncompress(out.data(), &size, stream.data(), stream.size()) != Z_OK) return std::nullopt;
  out.resize(size);
  return out;
}

Bytes Generate(std::size_t size, const std::function<std::uint8_t(std::size_t)>& at) {
  Bytes b(size);
  // Calls the function once for each position in ascending order, which keeps generators that draw
  // random numbers repeatable.
  for (std::size_t i = 0; i < size; ++i) b[i] = at(i);
  return b;
}

Bytes Noise(std::size_t size, unsigned seed) {
  // The standard fixes the sequence of mt19937 for a given seed, so the bytes are the same on each
  // run and platform.
  std::mt19937 rnd(seed);
  return Generate(size, [&](std::size_t) { return static_cast<std::uint8_t>(rnd()); });
}

// Smooth ramps with a grain of neighbouring indices, as a photograph mapped onto a palette.
Bytes Grain(std::size_t size, unsigned seed) {
  std::mt19937 rnd(seed);
  return Generate(size, [&](std::size_t i) {
    const std::size_t x = i % kScanline, y = i / kScanline;
    // Column 0 is the filter byte and stays 0. Elsewhere the ramp gets a grain of 0 to 3: x = 32,
    // y = 16 gives 2 + 2 plus the grain, so 4 to 7.
    return static_cast<std::uint8_t>(x == 0 ? 0 : (x / 16 + y / 8 + rnd() % 4) % 256);
  });
}

struct Pattern {
  std::string name;
  Bytes input;
  // The distance back to the byte above, given to Compress as a hint about the layout; 0 means
  // that there is no row above.
  std::size_t rowBytes = kScanline;
  std::size_t atMost = 0;  // when not zero: the stream is no longer than this
};

std::vector<Pattern> Patterns() {
  Bytes noiseThenRuns = Noise(kScanlines, 3);
  // The halves call for opposite treatment: the first hardly compresses, the second is a single
  // long run.
  std::fill(noiseThenRuns.begin() + kScanlines / 2, noiseThenRuns.end(), 9);
  Bytes firstRowRepeated = Noise(kScanlines, 4);
  // Copying in ascending order carries row 0 down through all rows, since each row reads the one
  // just filled.
  for (std::size_t i = kScanline; i < kScanlines; ++i) firstRowRepeated[i] = firstRowRepeated[i - kScanline];
  const Bytes tile = Noise(16, 14);
  // The sizes sit on deflate's limits: a match covers at most 258 bytes, so a run of 700 needs
  // several; a distance reaches at most 32768 back, so a row of 40000 has no reachable row above.
  // For stored noise, kScanlines + 20 leaves room for two block headers of 5 bytes and the 6 bytes
  // of zlib header and checksum, 16 in all.
  return {
      {"empty", {}},
      {"one byte", {42}},
      {"two bytes", {1, 1}},
      {"three equal", {5, 5, 5}},
      {"nine, a run", Bytes(9, 3)},
      {"ten, no repeat", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"one index, whole texture", Bytes(kScanlines, 7), kScanline, 400},
      {"runs longer than a match", Generate(kScanlines, [](std::size_t i) { return static_cast<std::uint8_t>(i / 700); })},
      {"rows shifted by one", Generate(kScanlines, [](std::size_t i) { return static_cast<std::uint8_t>(i % 256); })},
      {"stripes of period three", Generate(kScanlines, [](std::size_t i) { return static_cast<std::uint8_t>(i % 3); })},
      {"grain", Grain(kScanlines, 5)},
      {"noise, stored", Noise(kScanlines, 6), kScanline, kScanlines + 20},
      // Like noise byte by byte, but repeating: the quick look must not take them for noise.
      {"first row repeated, as noise would be stored", firstRowRepeated, kScanline, 2000},
      {"noise repeating every 16 bytes", Generate(kScanlines, [&](std::size_t i) { return tile[i % 16]; }), kScanline, 3000},
      {"noise, then one index", noiseThenRuns},
      {"noise of a stored block's size", Noise(65535, 7)},
      {"noise one byte longer", Noise(65536, 8)},
      {"grain over several blocks", Grain(5 * kScanlines, 9)},
      {"no row above", Grain(kScanlines, 10), 0},
      {"a row of one byte", Grain(kScanlines, 11), 1},
      {"a row longer than the window", Grain(kScanlines, 12), 40000},
  };
}

TEST(ScanlineDeflater, EveryPatternInflatesToItselfWithinTheBound) {
  // One deflater serves all patterns, so anything left over from an earlier input would show in a
  // later stream.
  ScanlineDeflater deflater;
  for (const Pattern& p : Patterns()) {
    SCOPED_TRACE(p.name);
    Bytes out(ScanlineDeflater::Bound(p.input.size()));
    const std::size_t size = deflater.Compress(p.input, p.rowBytes, out);
    // Holds for the empty input too, whose stream still has a header, an end and a checksum. Zero
    // is kept for a buffer that is too small.
    ASSERT_GT(size, 0u);
    const auto back = Inflate(std::span(out.data(), size), p.input.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == p.input);
    if (p.atMost != 0) {
      EXPECT_LE(size, p.atMost);
    }

    // The same input again gives the same stream; one byte less room gives none.
    Bytes again(size);
    // The buffer has exactly the needed size here, so Compress must succeed without the slack that
    // Bound gives.
    EXPECT_EQ(deflater.Compress(p.input, p.rowBytes, again), size);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), out.begin()));
    Bytes tight(size - 1);
    EXPECT_EQ(deflater.Compress(p.input, p.rowBytes, tight), 0u);
  }
}

// Kraft's sum of the lengths, in units of 2^-15: 2^15 for a complete code.
std::uint32_t KraftSum(std::span<const std::uint8_t> lengths) {
  std::uint32_t sum = 0;
  // A length of 1 adds 16384 and one of 15 adds 1, so two codes of length 1 already make 32768.
  // Length 0 means no code and has to be left out, as the shift would count it as a whole code
  // space.
  for (std::uint8_t len : lengths) sum += len == 0 ? 0 : 1u << (15 - len);
  return sum;
}

TEST(HuffmanCode, LengthsAreCompleteAndWithinTheLimit) {
  // Fibonacci weights give the most lopsided Huffman tree: 30 symbols can reach a depth of 29 and
  // the first 19 a depth of 18, so both limits, 15 and 7, really have to cut in.
  std::vector<std::uint32_t> fibonacci(30);
  fibonacci[0] = fibonacci[1] = 1;
  for (std::size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
  std::vector<std::uint32_t> one(19, 0);
  one[4] = 1000;
  std::vector<std::uint32_t> skewedLengthCodes(19, 1);
  skewedLengthCodes[0] = 100000;
  const struct {
    const char* name;
    std::vector<std::uint32_t> frequencies;
    int maxBits;
  } cases[] = {
      {"Fibonacci weights, deeper than 15 unlimited", fibonacci, 15},
      {"Fibonacci weights, at most 7", std::vector<std::uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
      {"one symbol used", one, 7},
      {"one symbol far ahead", skewedLengthCodes, 7},
      {"all equal", std::vector<std::uint32_t>(286, 3), 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> lengths(c.frequencies.size());
    texfab::r8tool::BuildCodeLengths(c.frequencies, c.maxBits, lengths);
    EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), c.maxBits);
    // A smaller sum would leave bit patterns unused and a larger one could not be decoded, so
    // shortening codes to the limit must be balanced exactly.
    EXPECT_EQ(KraftSum(lengths), 1u << 15);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      // Only used symbols must have a code. An unused one may get one too, as happens with a
      // single used symbol: a lone code of length 1 fills just half the space, so a second is
      // needed to complete it.
      if (c.frequencies[s] != 0) {
        EXPECT_NE(lengths[s], 0) << "symbol " << s;
      }
    }
    EXPECT_GE(std::count_if(lengths.begin(), lengths.end(), [](std::uint8_t l) { return l != 0; }), 2);
  }
}

TEST(EncodePng, ReadsBackWithItsIndicesAndPalette) {
  texfab::PaletteTable palette{};
  // Entry e starts with 21 * e + 3 modulo 256, and 21 is odd, so all 256 entries differ and a
  // shifted or swapped one shows.
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const Bytes noise = Noise(R8Bitmap::kPixelCount, 13);
  // The areas are 64 wide and 32 high: x = 130, y = 70 gives 2 * 16 + 2 = 34.
  const struct {
    const char* name;
    std::function<std::uint8_t(std::size_t)> index;
  } textures[] = {
      {"one index", [](std::size_t) { return std::uint8_t{200}; }},
      {"areas", [](std::size_t i) { return static_cast<std::uint8_t>((i / 256 / 32) * 16 + i % 256 / 64); }},
      {"grain", [](std::size_t i) { return static_cast<std::uint8_t>((i % 256 / 8 + i / 256 / 8 + i * 2654435761u % 5) % 256); }},
      {"noise", [&](std::size_t i) { return noise[i]; }},
  };
  for (const auto& t : textures) {
    SCOPED_TRACE(t.name);
    R8Bitmap texture;
    const Bytes indices = Generate(R8Bitmap::kPixelCount, t.index);
    texture.ReadR8Bytes(indices);
    const Bytes png = texfab::r8tool::EncodePng(texture, palette);
    ASSERT_FALSE(png.empty());
    R8Bitmap back, scratch;
    const texfab::r8tool::ReadOutcome read = texfab::r8tool::ReadTexture(png, back, scratch);
    ASSERT_TRUE(read.ok) << read.error;
    // Compared with the generated indices and not with the texture, so loading through ReadR8Bytes
    // is covered as well.
    EXPECT_TRUE(std::equal(indices.begin(), indices.end(), back.Pixels().begin()));
    texfab::Picture picture;
    ASSERT_TRUE(texfab::ReadPicturePalette(png, picture));
    // The whole palette has to survive, even for the texture that uses index 200 alone.
    EXPECT_EQ(picture.palette, palette);
  }
}

}  // namespace
