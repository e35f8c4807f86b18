// The compressed R8 decoder, stage by stage, driven by code streams built here.
#include "texture/r8_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "texture/r8_bitmap.h"
#include "texture/r8_encoder.h"

namespace texfab {
namespace {

constexpr std::uint16_t kEnd = 511;

// Packs 9-bit codes most significant bit first, written independently of the library's packer.
std::vector<std::uint8_t> Pack(const std::vector<std::uint16_t>& codes) {
  std::string bits;
  for (std::uint16_t c : codes)
    for (int b = 8; b >= 0; --b) bits += ((c >> b) & 1) ? '1' : '0';
  while (bits.size() % 8) bits += '0';
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < bits.size(); i += 8) out.push_back(static_cast<std::uint8_t>(std::stoi(bits.substr(i, 8), nullptr, 2)));
  return out;
}

struct Stage1 {
  std::size_t length;  // 0 = failed
  std::vector<std::uint8_t> output;
};

Stage1 RunStage1(const std::vector<std::uint8_t>& source) {
  std::vector<std::uint8_t> work(R8Bitmap::kBufferSize, 0xEE);
  std::size_t n = DecodeR8Codes(source.data(), source.size(), work.data());
  return {n, std::vector<std::uint8_t>(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(n))};
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::vector<std::uint8_t> WithTerminator(std::vector<std::uint8_t> v) {
  v.push_back(0);
  return v;
}

TEST(R8Codes, EightCodesTakeNineBytes) {
  std::vector<std::uint16_t> codes = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Pack(codes).size(), 9u);
  EXPECT_EQ(PackR8Codes(codes), Pack(codes));
  codes.push_back(kEnd);
  Stage1 s = RunStage1(Pack(codes));
  EXPECT_EQ(s.output, WithTerminator({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(R8Codes, PairsMakeEntriesFromThePreviousCodeAndCopiesOfTheFirstByte) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> codes;
    std::string expected;
  } cases[] = {
      // A B make 256 = "AB"; 256 C make 257 = "AB" + "C"; 257 is then valid.
      {"simple pairs", {'A', 'B', 256, 'C', 257, 'D'}, "ABABCABCD"},
      // 'X' 256(="XY") makes "X" + two copies of 'X', not "XXY".
      {"copies of the first byte", {'X', 'Y', 'X', 256, 257, 'Z'}, "XYXXYXXXZ"},
      // The first code of a pair only remembers: an odd code at the end makes nothing.
      {"lone last code", {'A', 'B', 'C'}, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint16_t> codes = c.codes;
    codes.push_back(kEnd);
    Stage1 s = RunStage1(Pack(codes));
    ASSERT_NE(s.length, 0u);
    EXPECT_EQ(s.output, WithTerminator(Bytes(c.expected)));
  }
}

TEST(R8Codes, CodesNotYetMadeAreInvalid) {
  EXPECT_EQ(RunStage1(Pack({256, 'A', kEnd})).length, 0u);        // nothing made yet
  EXPECT_EQ(RunStage1(Pack({'A', 'B', 257, 'A', kEnd})).length, 0u);  // only 256 exists
  EXPECT_EQ(RunStage1(Pack({'A', 'B', 300, kEnd})).length, 0u);
}

TEST(R8Codes, EntriesLongerThanSixAreNotMadeAndTheNextCodeStays) {
  // 256 = "AA", 257 = "AAA" (256 + 'A'), 258 = "AAAAAA" (257 + 257, six bytes).
  std::vector<std::uint16_t> codes = {'A', 'A', 256, 'A', 257, 257};
  // 258 + 'B' would be seven bytes: no entry, so 259 stays unmade; 'C' 'D' then make 259 = "CD".
  codes.insert(codes.end(), {258, 'B', 'C', 'D', 259, 'E', kEnd});
  Stage1 s = RunStage1(Pack(codes));
  ASSERT_NE(s.length, 0u);
  EXPECT_EQ(s.output, WithTerminator(Bytes("AAAAAAAAAAA" "AAAAAA" "B" "CD" "CD" "E")));

  // Had 258 + 'B' made an entry, 259 would be "AAAAAAB"; it must not exist before "CD" is made.
  EXPECT_EQ(RunStage1(Pack({'A', 'A', 256, 'A', 257, 257, 258, 'B', 259, kEnd})).length, 0u);
}

// Pairs of fixed codes that make entries 256 ... 256 + count - 1.
std::vector<std::uint16_t> MakeEntries(int count) {
  std::vector<std::uint16_t> codes;
  for (int i = 0; i < count; ++i) {
    codes.push_back(static_cast<std::uint16_t>(i & 0x7F));
    codes.push_back(static_cast<std::uint16_t>(1 + (i & 0x3F)));
  }
  return codes;
}

TEST(R8Codes, AfterEntry511TheCodesFrom256AreFreeAgain) {
  std::vector<std::uint16_t> full = MakeEntries(256);  // makes 256 ... 511
  // Before the last pair, 510 is usable.
  std::vector<std::uint16_t> almost = MakeEntries(255);
  almost.insert(almost.end(), {510, kEnd});
  EXPECT_NE(RunStage1(Pack(almost)).length, 0u);

  for (std::uint16_t stale : {256, 300, 510}) {
    std::vector<std::uint16_t> codes = full;
    codes.insert(codes.end(), {stale, kEnd});
    SCOPED_TRACE(stale);
    EXPECT_EQ(RunStage1(Pack(codes)).length, 0u);
  }
  // A new pair makes 256 again, with new contents.
  std::vector<std::uint16_t> again = full;
  again.insert(again.end(), {'Q', 'R', 256, kEnd});
  Stage1 s = RunStage1(Pack(again));
  ASSERT_NE(s.length, 0u);
  const std::vector<std::uint8_t> tail(s.output.end() - 5, s.output.end());
  EXPECT_EQ(tail, WithTerminator(Bytes("QRQR")));
}

TEST(R8Codes, FailsWithoutEndCodeAndWhenOutputDoesNotFit) {
  EXPECT_EQ(RunStage1({}).length, 0u);                     // empty file
  EXPECT_EQ(RunStage1(Pack({'A', 'B', 'C'})).length, 0u);  // data run out before 511
  std::vector<std::uint8_t> cut = Pack({'A', 'B', kEnd});
  cut.pop_back();  // the end code loses its last bits
  EXPECT_EQ(RunStage1(cut).length, 0u);

  // 258 = six zero bytes; repeat it until the output passes the work buffer.
  auto sixes = [](std::size_t outputBytes) {
    std::vector<std::uint16_t> codes = {0, 0, 256, 0, 257, 257};  // 11 bytes so far
    std::size_t n = 11;
    for (; n + 6 <= outputBytes; n += 6) codes.push_back(258);
    for (; n < outputBytes; ++n) codes.push_back(0);
    return codes;
  };
  std::vector<std::uint16_t> fits = sixes(65536);  // 65 536 bytes + terminator = 65 537
  fits.push_back(kEnd);
  Stage1 s = RunStage1(Pack(fits));
  EXPECT_EQ(s.length, 65537u);
  std::vector<std::uint16_t> tooLong = sixes(65536);
  tooLong.insert(tooLong.end(), {0, kEnd});  // one byte more: the terminator has no room
  EXPECT_EQ(RunStage1(Pack(tooLong)).length, 0u);
}

struct Stage2 {
  bool ok;
  std::vector<std::uint8_t> pixels;
};

Stage2 RunStage2(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> pixels(65536, 0xAA);
  bool ok = DecodeR8Runs(data.data(), data.size(), pixels.data());
  return {ok, pixels};
}

TEST(R8Runs, RunsAndLiteralBlocks) {
  Stage2 s = RunStage2({3, 7, 128 + 2, 9, 8, 128, 1, 5, 0});
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(std::vector<std::uint8_t>(s.pixels.begin(), s.pixels.begin() + 7),
            (std::vector<std::uint8_t>{7, 7, 7, 9, 8, 5, 0xAA}));
  // The terminator may serve as a run's value; the end of the data then ends the decoding.
  Stage2 t = RunStage2({2, 0});
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.pixels[1], 0);
  EXPECT_EQ(t.pixels[2], 0xAA);
}

// Stage 1 ends its output with a 0; a literal block may take it as its last pixel, and the end of
// the data then ends the decoding.
TEST(R8Runs, ALiteralBlockMayEndOnTheTerminator) {
  Stage2 s = RunStage2({3, 6, 128 + 3, 7, 8, 0});
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(std::vector<std::uint8_t>(s.pixels.begin(), s.pixels.begin() + 7),
            (std::vector<std::uint8_t>{6, 6, 6, 7, 8, 0, 0xAA}));

  const std::vector<std::uint8_t> file = Pack({128 + 3, 7, 8, kEnd});
  R8Bitmap current, scratch;
  ASSERT_EQ(current.ReadR8Bytes(file), LoadResult::Compressed);
  ASSERT_EQ(DecompressR8(current, scratch), 1);
  EXPECT_EQ(current.GetPixel(0, 0), 7);
  EXPECT_EQ(current.GetPixel(1, 0), 8);
  EXPECT_EQ(current.GetPixel(2, 0), 0);
}

TEST(R8Runs, TotalMayReachButNotPass65536Pixels) {
  std::vector<std::uint8_t> exact;
  for (int i = 0; i < 516; ++i) exact.insert(exact.end(), {127, 1});  // 65 532 pixels
  std::vector<std::uint8_t> block = exact;
  block.insert(block.end(), {128 + 4, 2, 3, 4, 5, 0});  // literal block ending at 65 536
  Stage2 s = RunStage2(block);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.pixels[65535], 5);
  std::vector<std::uint8_t> run = exact;
  run.insert(run.end(), {4, 9, 0});
  EXPECT_TRUE(RunStage2(run).ok);

  std::vector<std::uint8_t> overRun = exact;
  overRun.insert(overRun.end(), {5, 9, 0});
  EXPECT_FALSE(RunStage2(overRun).ok);
  std::vector<std::uint8_t> overBlock = exact;
  overBlock.insert(overBlock.end(), {128 + 5, 1, 2, 3, 4, 5, 0});
  EXPECT_FALSE(RunStage2(overBlock).ok);
}

TEST(R8Runs, NeverReadsBeyondTheData) {
  EXPECT_FALSE(RunStage2({128 + 3, 1, 2}).ok);  // block longer than the data
  EXPECT_FALSE(RunStage2({5}).ok);              // run without its value
  EXPECT_TRUE(RunStage2({}).ok);                // no data: nothing written
}

TEST(DecompressR8, DecodesInPlaceInTheTwoTextureBuffers) {
  testing::TempFolder dir;
  // A texture with long runs and noisy stretches, compressed by the library's encoder.
  std::vector<std::uint8_t> pixels = testing::PatternPixels();
  std::fill(pixels.begin() + 1000, pixels.begin() + 30000, 44);
  auto file = CompressR8(pixels);
  ASSERT_TRUE(file.has_value());
  testing::WriteBytes(dir / "c.r8", *file);

  R8Bitmap current, scratch;
  ASSERT_EQ(current.LoadR8(dir / "c.r8"), LoadResult::Compressed);
  ASSERT_EQ(DecompressR8(current, scratch), 1);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), current.Buffer()));
}

TEST(DecompressR8, ShortOutputKeepsTheFilesOwnBytesBeyondIt) {
  // Stage-1 output: a run of 2 pixels of 9, then the terminator.
  std::vector<std::uint8_t> file = Pack({2, 9, kEnd});
  R8Bitmap current, scratch;
  ASSERT_EQ(current.ReadR8Bytes(file), LoadResult::Compressed);
  ASSERT_EQ(DecompressR8(current, scratch), 1);
  EXPECT_EQ(current.GetPixel(1, 0), 9);
  // The pixels beyond keep the bytes the buffer held: the compressed file itself and zeros.
  ASSERT_EQ(file.size(), 4u);
  std::vector<std::uint8_t> rest(current.Buffer() + 2, current.Buffer() + file.size());
  EXPECT_EQ(rest, std::vector<std::uint8_t>(file.begin() + 2, file.end()));
  EXPECT_EQ(current.GetPixel(255, 255), 0);
}

TEST(DecompressR8, FailsOnEmptyAndBrokenFiles) {
  R8Bitmap current, scratch;
  ASSERT_EQ(current.ReadR8Bytes({}), LoadResult::Compressed);
  EXPECT_EQ(DecompressR8(current, scratch), 0);
  std::vector<std::uint8_t> overflow;
  for (int i = 0; i < 600; ++i) overflow.insert(overflow.end(), {127, 1});
  current.ReadR8Bytes(PackR8Codes(EncodeR8Codes(overflow)));
  EXPECT_EQ(DecompressR8(current, scratch), 0);
}

TEST(R8Encoder, RoundTripsEveryKindOfTexture) {
  std::vector<std::vector<std::uint8_t>> textures;
  textures.push_back(std::vector<std::uint8_t>(65536, 0));
  textures.push_back(testing::PatternPixels());
  std::vector<std::uint8_t> stripes(65536);
  for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = static_cast<std::uint8_t>((i / 3) % 5 + 100);
  textures.push_back(stripes);
  std::vector<std::uint8_t> few(1000, 3);  // fewer pixels than a texture
  textures.push_back(few);

  for (const auto& pixels : textures) {
    auto file = CompressR8(pixels);
    if (!file) continue;  // incompressible: no compressed form exists
    ASSERT_LT(file->size(), 65536u);
    // Runs through enough pairs to restart the dictionary on large inputs.
    std::vector<std::uint8_t> source(R8Bitmap::kBufferSize, 0), work(R8Bitmap::kBufferSize, 0);
    std::copy(file->begin(), file->end(), source.begin());
    ASSERT_EQ(DecompressR8(source.data(), file->size(), work.data()), 1);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), source.begin()));
  }
  EXPECT_TRUE(CompressR8(std::vector<std::uint8_t>(65536, 0)).has_value());
  EXPECT_TRUE(CompressR8(stripes).has_value());
}

}  // namespace
}  // namespace texfab
