/*
 * Tests the 256 by 256 texture of one byte per pixel, first in memory and then on its way to and
 * from disk. The memory tests write known pixels and read them back through other accessors, so
 * addressing, flips, counts and masked writes check one another. Loading sorts a file by its
 * length alone, while construction from a file accepts just the raw form and reports through
 * Status and Error. The save tests look at the target file and its folder afterwards, because a
 * failed save must leave the old file whole and nothing beside it.
 */
#include "texture/r8_bitmap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include "temp_folder.h"
#include "texture/colour_mask.h"

namespace texfab {
namespace {

using testing::PatternPixels;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// pixels must hold at least 65536 bytes, row after row; its length is not checked here.
void SetPixels(R8Bitmap& t, const std::vector<std::uint8_t>& pixels) {
  for (int y = 0; y < 256; ++y) t.CopyRowIn(y, pixels.data() + y * 256);
}

std::vector<std::uint8_t> PixelsOf(const R8Bitmap& t) { return {t.Pixels().begin(), t.Pixels().end()}; }

TEST(R8Bitmap, ConstructionFormsAndAddressing) {
  R8Bitmap blank;
  EXPECT_EQ(blank.Status(), 0);
  EXPECT_EQ(PixelsOf(blank), std::vector<std::uint8_t>(65536, 0));

  SetPixels(blank, PatternPixels());
  R8Bitmap copy(blank);
  EXPECT_EQ(copy.Status(), 0);
  EXPECT_EQ(PixelsOf(copy), PatternPixels());

  // (x, y) is at y * 256 + x, and coordinates wrap like a torus.
  copy.SetPixel(3, 2, 200);
  EXPECT_EQ(copy.Pixels()[2 * 256 + 3], 200);
  // 259 wraps to 3 and -254 wraps to 2, so this reads the pixel just set, at 2 * 256 + 3 = 515.
  EXPECT_EQ(copy.GetPixel(3 + 256, 2 - 256), 200);
  EXPECT_EQ(copy.GetPixel(-1, 0), copy.GetPixel(255, 0));
  EXPECT_EQ(copy.RowAddress(2) + 3, copy.Buffer() + 2 * 256 + 3);
}

TEST(R8Bitmap, FlipsMirrorEveryPixelAndUndoThemselves) {
  R8Bitmap t;
  SetPixels(t, PatternPixels());
  R8Bitmap original(t);
  t.FlipHorizontal();
  for (int y : {0, 77, 255})
    for (int x : {0, 1, 128, 255}) EXPECT_EQ(t.GetPixel(x, y), original.GetPixel(255 - x, y));
  // Undoing the first flip before the second lets the vertical flip be compared alone.
  t.FlipHorizontal();
  t.FlipVertical();
  // Rows 127 and 128 change places with each other: with 256 rows no middle row stays put.
  for (int y : {0, 1, 127, 128, 255})
    for (int x : {0, 200}) EXPECT_EQ(t.GetPixel(x, y), original.GetPixel(x, 255 - y));
  t.FlipVertical();
  EXPECT_EQ(PixelsOf(t), PixelsOf(original));
}

TEST(R8Bitmap, CountColoursHoldsAWholeTextureOfOneColour) {
  R8Bitmap t;
  t.Fill(7);
  t.CountColours();
  // 65536 is one more than a 16-bit counter can hold; such a counter would wrap to 0.
  EXPECT_EQ(t.ColourCounts()[7], 65536u);
  EXPECT_EQ(t.ColourCounts()[0], 0u);
  t.SetPixel(0, 0, 1);
  t.SetPixel(9, 9, 1);
  // A new count has to start from zero, or the 65536 of the first one would still be included.
  t.CountColours();
  EXPECT_EQ(t.ColourCounts()[7], 65534u);
  EXPECT_EQ(t.ColourCounts()[1], 2u);
}

TEST(R8Bitmap, MaskedWritesFollowThePixelsPresentColour) {
  // Declared before the textures so that it outlives them: they hold its address, not a copy.
  ColourMask mask;
  R8Bitmap t;
  t.SetPixel(0, 0, 5);
  t.SetPixel(1, 0, 6);
  t.SetPixelMasked(0, 0, 9);  // no mask linked: always writes
  EXPECT_EQ(t.GetPixel(0, 0), 9);

  t.LinkMask(&mask);
  // Protection set after linking still takes effect, since the texture looks at the linked mask
  // when it writes.
  mask.SetProtection(6, true);
  t.SetPixelMasked(1, 0, 9);  // holds protected 6: kept
  t.SetPixelMasked(2, 0, 6);  // holds 0: writing the protected colour is allowed
  EXPECT_EQ(t.GetPixel(1, 0), 6);
  EXPECT_EQ(t.GetPixel(2, 0), 6);
  t.SetPixel(1, 0, 3);  // unconditional
  EXPECT_EQ(t.GetPixel(1, 0), 3);

  R8Bitmap copy(t);  // a copy shares the mask
  EXPECT_EQ(copy.Mask(), &mask);
}

TEST(R8File, LengthDecidesTheForm) {
  TempFolder dir;
  R8Bitmap t;
  struct Case {
    std::size_t length;
    LoadResult expected;
  } cases[] = {
      {65536, LoadResult::Done},         // raw, even when it reads as a code stream
      {65535, LoadResult::Compressed},
      {0, LoadResult::Compressed},       // an empty file counts as compressed
      {65537, LoadResult::WrongFormat},
      {200000, LoadResult::WrongFormat},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes(c.length);
    // The step of 31 is odd, so 256 bytes in a row all differ and a load shifted by a few bytes
    // would not compare equal.
    for (std::size_t i = 0; i < c.length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 1);
    WriteBytes(dir / "f.r8", bytes);
    SCOPED_TRACE(c.length);
    EXPECT_EQ(t.LoadR8(dir / "f.r8"), c.expected);
    // For a refused length the test leaves open what the buffer and LoadedLength hold.
    if (c.expected != LoadResult::WrongFormat) {
      EXPECT_EQ(t.LoadedLength(), c.length);
      EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), t.Buffer()));
    }
  }
  EXPECT_EQ(t.LoadR8(dir / "missing.r8"), LoadResult::CannotOpen);
  // A folder exists but is reported like a missing file.
  EXPECT_EQ(t.LoadR8(dir.path()), LoadResult::CannotOpen);
}

TEST(R8File, APipeWithoutWriterIsReadAsEmptyNotWaitedOn) {
  TempFolder dir;
  // A plain open of a pipe for reading waits until a writer appears, which would hang the test.
  // Opened without waiting, a pipe with no writer gives end of file at once, hence length 0 and
  // the compressed form.
  ASSERT_EQ(::mkfifo((dir / "pipe.r8").c_str(), 0600), 0);
  R8Bitmap t;
  EXPECT_EQ(t.LoadR8(dir / "pipe.r8"), LoadResult::Compressed);
  EXPECT_EQ(t.LoadedLength(), 0u);
}

TEST(R8File, ConstructFromFileRefusesAnythingButARawFile) {
  TempFolder dir;
  WriteBytes(dir / "raw.r8", PatternPixels());
  WriteBytes(dir / "short.r8", {1, 2, 3});
  R8Bitmap raw(dir / "raw.r8");
  EXPECT_EQ(raw.Status(), 0);
  EXPECT_EQ(PixelsOf(raw), PatternPixels());

  // LoadR8 returns Compressed as one of its normal outcomes, but a constructor has no return
  // value, so here it becomes status 1 with the reason in Error().
  R8Bitmap compressed(dir / "short.r8");
  EXPECT_EQ(compressed.Status(), 1);
  EXPECT_EQ(compressed.Error(), LoadResult::Compressed);
  R8Bitmap missing(dir / "none.r8");
  EXPECT_EQ(missing.Status(), 1);
  EXPECT_EQ(missing.Error(), LoadResult::CannotOpen);
}

TEST(R8File, SaveWritesTheRawFormAndReportsFailures) {
  TempFolder dir;
  R8Bitmap t;
  SetPixels(t, PatternPixels());
  ASSERT_EQ(t.SaveR8(dir / "out.r8"), LoadResult::Done);
  EXPECT_EQ(ReadBytes(dir / "out.r8"), PatternPixels());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temp left

  // Missing folders are not created, and this counts as a failure to open, not to write.
  EXPECT_EQ(t.SaveR8(dir / "no-such-folder" / "out.r8"), LoadResult::CannotOpen);
  // Makes a write fail with the error for a full disk; its system text must reach the caller
  // through detail.
  InjectWriteFailureForTesting(ENOSPC);
  WriteOutcome detail;
  EXPECT_EQ(t.SaveR8(dir / "out.r8", {}, &detail), LoadResult::CannotWrite);
  EXPECT_EQ(detail.reason, "No space left on device");
  EXPECT_EQ(ReadBytes(dir / "out.r8"), PatternPixels());
}

TEST(R8File, SaveReplacesAnExistingFileAndKeepsItsMode) {
  TempFolder dir;
  WriteBytes(dir / "old.r8", std::vector<std::uint8_t>(100, 9));
  // Mode 0640 differs from the 0600 or 0644 that new files commonly get, so a replacement that
  // lost the old mode would show.
  std::filesystem::permissions(dir / "old.r8", std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write |
                                                   std::filesystem::perms::group_read);
  R8Bitmap t;
  t.Fill(4);
  ASSERT_EQ(t.SaveR8(dir / "old.r8"), LoadResult::Done);
  EXPECT_EQ(ReadBytes(dir / "old.r8"), std::vector<std::uint8_t>(65536, 4));
  auto perms = std::filesystem::status(dir / "old.r8").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

// Every writer: a write that fails part-way leaves the previous file whole and no temporary behind;
// a file the user made read-only is not replaced.
TEST(TextureWriters, NeverLoseThePreviousFile) {
  R8Bitmap t;
  SetPixels(t, PatternPixels());
  struct Writer {
    const char* name;
    std::function<LoadResult(const std::filesystem::path&)> save;
  } writers[] = {
      {"R8", [&](const std::filesystem::path& p) { return t.SaveR8(p); }},
      {"BMP", [&](const std::filesystem::path& p) { return t.SaveBMP(p, BuiltInPalette()); }},
      {"PCX", [&](const std::filesystem::path& p) { return t.SavePCX(p, BuiltInPalette()); }},
  };
  const std::vector<std::uint8_t> previous(100, 9);
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    TempFolder dir;
    WriteBytes(dir / "old", previous);

    // A file-size limit makes the write stop part-way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the writer can return.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering just the soft limit lets an ordinary user raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked after the limit is lifted, because the limit holds for the whole
    // process, including a report file of the test program. The handler comes back last, so the
    // default action never meets the small limit.
    const LoadResult result = w.save(dir / "old");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, LoadResult::CannotWrite);
    EXPECT_EQ(ReadBytes(dir / "old"), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // Without write bits the file is read-only, for root too.
    std::filesystem::permissions(dir / "old", std::filesystem::perms::owner_read);
    // Renaming a new file over an old one needs write permission on the folder, not on the file,
    // so the writer has to look at the file's mode itself.
    EXPECT_EQ(w.save(dir / "old"), LoadResult::CannotOpen);
    EXPECT_EQ(ReadBytes(dir / "old"), previous);
    std::filesystem::permissions(dir / "old", std::filesystem::perms::owner_all);
  }
}

}  // namespace
}  // namespace texfab
