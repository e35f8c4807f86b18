/*
 * Tests the 256-colour palette from its built-in table, through block changes and file loading, to
 * the classes and ramps of its indices. A PaletteStore starts from the built-in colours and holds
 * them twice, as 8-bit values and as DAC values shifted right by two. A block change has to update
 * both copies and pass the DAC bytes to the hook, so the store and file tests watch the copies and
 * the hook together. The class and ramp tests need no store, since those functions take an index
 * alone.
 */
#include "texture/palette.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace texfab {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// Entry i starts at byte 3 * i. The bytes are widened to int so that a failed comparison prints
// plain numbers.
std::array<int, 3> Entry(const PaletteTable& t, int i) { return {t[3 * i], t[3 * i + 1], t[3 * i + 2]}; }

// The colours are written out because the tests below compare against BuiltInPalette() itself and
// would not notice a shifted or altered table.
TEST(BuiltInPalette, SpotEntriesFromEachGroup) {
  const PaletteTable& p = BuiltInPalette();
  EXPECT_EQ(Entry(p, 0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Entry(p, 30), (std::array<int, 3>{247, 247, 247}));
  EXPECT_EQ(Entry(p, 43), (std::array<int, 3>{252, 60, 60}));
  EXPECT_EQ(Entry(p, 67), (std::array<int, 3>{0, 153, 230}));
  EXPECT_EQ(Entry(p, 112), (std::array<int, 3>{153, 198, 81}));
  EXPECT_EQ(Entry(p, 116), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Entry(p, 127), (std::array<int, 3>{227, 227, 227}));
  EXPECT_EQ(Entry(p, 159), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Entry(p, 167), (std::array<int, 3>{248, 248, 255}));
  EXPECT_EQ(Entry(p, 175), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(Entry(p, 183), (std::array<int, 3>{120, 124, 120}));
  EXPECT_EQ(Entry(p, 191), (std::array<int, 3>{128, 128, 128}));
  EXPECT_EQ(Entry(p, 192), (std::array<int, 3>{33, 140, 189}));
  EXPECT_EQ(Entry(p, 217), (std::array<int, 3>{181, 107, 24}));
  EXPECT_EQ(Entry(p, 255), (std::array<int, 3>{74, 115, 132}));
}

struct HookCall {
  int first;
  int count;
  std::vector<std::uint8_t> dac;
};

TEST(PaletteStore, BlocksKeepBothCopiesInStepAndReachTheHook) {
  PaletteStore store;
  EXPECT_EQ(store.Colours(), BuiltInPalette());
  // 255 becomes 63 in the DAC copy. ASSERT ends the test at the first mismatch instead of
  // reporting hundreds.
  for (int i = 0; i < kPaletteBytes; ++i) ASSERT_EQ(store.Dac()[i], BuiltInPalette()[i] >> 2);

  std::vector<HookCall> calls;
  store.SetBlockChangedHook([&](int first, int count, const std::uint8_t* dac) {
    // dac points at the first changed entry, not at entry 0. Copying the bytes keeps each record
    // as it was at its call.
    calls.push_back({first, count, std::vector<std::uint8_t>(dac, dac + 3 * count)});
  });
  PaletteTable grey{};
  for (int i = 0; i < kPaletteBytes; ++i) grey[i] = static_cast<std::uint8_t>(i / 3);
  // The source is a whole table, not just the block: entry 10 is read from byte 30, where grey
  // holds 10. Read from byte 0, the block would give 0 and 1.
  store.SetPaletteBlock(10, 2, grey.data());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 10);
  EXPECT_EQ(calls[0].dac, (std::vector<std::uint8_t>{2, 2, 2, 2, 2, 2}));  // 10 >> 2, 11 >> 2
  EXPECT_EQ(Entry(store.Colours(), 11), (std::array<int, 3>{11, 11, 11}));
  EXPECT_EQ(Entry(store.Colours(), 12), Entry(BuiltInPalette(), 12));

  // With null, the block's entries come from the built-in table. The whole table matches again
  // because nothing outside 10 and 11 had changed.
  store.SetPaletteBlock(10, 2, nullptr);  // back to the built-in entries
  EXPECT_EQ(store.Colours(), BuiltInPalette());
  store.SetPaletteBlock(250, 100, grey.data());  // clipped at 255
  EXPECT_EQ(calls.back().first, 250);
  EXPECT_EQ(calls.back().count, 6);
  // Sends the present colours again as one block, so the last entry is still the grey 255 set just
  // above.
  store.ReprogramAll();
  EXPECT_EQ(calls.back().count, 256);
  EXPECT_EQ(calls.back().dac[3 * 255], 255 >> 2);
}

TEST(PaletteFile, LengthRulesAndRanges) {
  TempFolder dir;
  std::vector<std::uint8_t> file(800);
  // The bytes fall from 255 to 0 and start again, so byte 576 is 255 - 64 = 191, or 47 in the DAC
  // copy.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(255 - i % 256);
  WriteBytes(dir / "800.pal", file);
  WriteBytes(dir / "768.pal", std::vector<std::uint8_t>(file.begin(), file.begin() + 768));
  WriteBytes(dir / "767.pal", std::vector<std::uint8_t>(file.begin(), file.begin() + 767));

  for (const char* name : {"800.pal", "768.pal"}) {
    PaletteStore store;
    ASSERT_EQ(LoadPaletteFile(store, dir / name, PaletteRange::Basic), PaletteFileResult::Done) << name;
    // 576 is 3 * 192: the basic range replaces entries 0-191 and leaves the scenery entries built
    // in. The 32 extra bytes of the longer file are ignored.
    EXPECT_TRUE(std::equal(store.Colours().begin(), store.Colours().begin() + 576, file.begin()));
    EXPECT_TRUE(std::equal(store.Colours().begin() + 576, store.Colours().end(), BuiltInPalette().begin() + 576));
  }

  PaletteStore scenery;
  ASSERT_EQ(LoadPaletteFile(scenery, dir / "768.pal", PaletteRange::Scenery), PaletteFileResult::Done);
  // Only 192-255 change, so the interface colours of the built-in entries stay.
  EXPECT_TRUE(std::equal(scenery.Colours().begin(), scenery.Colours().begin() + 576, BuiltInPalette().begin()));
  EXPECT_TRUE(std::equal(scenery.Colours().begin() + 576, scenery.Colours().end(), file.begin() + 576));
  EXPECT_EQ(scenery.Dac()[576], file[576] >> 2);

  PaletteStore refused;
  int hookCalls = 0;
  refused.SetBlockChangedHook([&](int, int, const std::uint8_t*) { ++hookCalls; });
  // 767 bytes would cover the basic range, yet the file is refused whole: no colour changes and
  // the hook is not called.
  EXPECT_EQ(LoadPaletteFile(refused, dir / "767.pal", PaletteRange::Basic), PaletteFileResult::CannotRead);
  EXPECT_EQ(LoadPaletteFile(refused, dir / "none.pal", PaletteRange::Scenery), PaletteFileResult::CannotOpen);
  EXPECT_EQ(refused.Colours(), BuiltInPalette());
  EXPECT_EQ(hookCalls, 0);
}

TEST(IndexClasses, BoundariesAndNames) {
  struct Case {
    int index;
    IndexKind kind;
    const char* shortName;
    const char* longName;
  } cases[] = {
      {0, IndexKind::Dimmed, "Dimmed", "Dimmed at night"},
      {115, IndexKind::Dimmed, "Dimmed", "Dimmed at night"},
      {116, IndexKind::Fixed, "Fixed", "Fixed"},
      {127, IndexKind::Fixed, "Fixed", "Fixed"},
      {128, IndexKind::TurnsRed, "Trn red", "Turns red at night"},
      {159, IndexKind::TurnsRed, "Trn red", "Turns red at night"},
      {160, IndexKind::Dimmed, "Dimmed", "Dimmed at night"},
      {191, IndexKind::Dimmed, "Dimmed", "Dimmed at night"},
      {192, IndexKind::Scenery, "Scenery", "Scenery palette"},
      {255, IndexKind::Scenery, "Scenery", "Scenery palette"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndexClass(c.index), c.kind) << c.index;
    EXPECT_EQ(IndexClassShortName(c.index), c.shortName) << c.index;
    EXPECT_EQ(IndexClassLongName(c.index), c.longName) << c.index;
  }
}

TEST(ColourRamps, DarkenAndLightenStopAtRampEnds) {
  // The two lists run in parallel: firsts[1] and lasts[1] give the ramp 32-43. An end index can
  // still move inwards, so 32 can be lightened but not darkened.
  const std::vector<int> firsts = {0, 32, 44, 56, 68, 77, 86, 95, 104, 122, 160, 176};
  const std::vector<int> lasts = {31, 43, 55, 67, 76, 85, 94, 103, 112, 127, 175, 191};
  ASSERT_EQ(ColourRamps().size(), 12u);
  for (int i = 0; i < 256; ++i) {
    const bool inRamp = !((i >= 113 && i <= 121) || (i >= 128 && i <= 159) || i >= 192);
    const bool first = std::find(firsts.begin(), firsts.end(), i) != firsts.end();
    const bool last = std::find(lasts.begin(), lasts.end(), i) != lasts.end();
    EXPECT_EQ(CanDarken(i), inRamp && !first) << i;
    EXPECT_EQ(CanLighten(i), inRamp && !last) << i;
  }
  EXPECT_EQ(RampOf(40).first, 32);
  EXPECT_EQ(RampOf(40).last, 43);
  // An index outside the ramps forms a ramp of its own, first and last at once, so it can be
  // neither darkened nor lightened.
  EXPECT_EQ(RampOf(115).first, 115);
  EXPECT_EQ(RampOf(115).last, 115);
}

}  // namespace
}  // namespace texfab
