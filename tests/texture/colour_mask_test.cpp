/*
 * A mask of 256 protection flags is tested first in memory, then through a file that holds exactly
 * the bytes of ToBytes. Loading refuses a file of the wrong length or with a byte of 2 in it, and
 * a refused load must leave the flags already held untouched.
 */
#include "texture/colour_mask.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "temp_folder.h"

namespace texfab {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

TEST(ColourMask, Operations) {
  ColourMask mask;
  for (int i = 0; i < 256; ++i) ASSERT_FALSE(mask.IsProtected(i));
  mask.ToggleProtection(3);
  mask.SetProtection(200, true);
  EXPECT_TRUE(mask.IsProtected(3));
  mask.InvertMask();
  EXPECT_FALSE(mask.IsProtected(3));
  EXPECT_FALSE(mask.IsProtected(200));
  EXPECT_TRUE(mask.IsProtected(4));
  mask.InvertMask();  // twice restores
  EXPECT_TRUE(mask.IsProtected(3));
  EXPECT_TRUE(mask.IsProtected(200));
  EXPECT_FALSE(mask.IsProtected(4));
  mask.ClearMask();
  EXPECT_FALSE(mask.IsProtected(3));
}

TEST(MaskFile, RoundTripAndEveryRefusal) {
  TempFolder dir;
  ColourMask saved;
  for (int i = 0; i < 256; i += 3) saved.SetProtection(i, true);
  ASSERT_EQ(saved.SaveMask(dir / "a.msk"), MaskSaveResult::Done);
  EXPECT_EQ(testing::ReadBytes(dir / "a.msk"), saved.ToBytes());

  ColourMask loaded;
  ASSERT_EQ(loaded.LoadMask(dir / "a.msk"), MaskLoadResult::Done);
  EXPECT_EQ(loaded.Flags(), saved.Flags());

  std::vector<std::uint8_t> withTwo = saved.ToBytes();
  // Entry 17 is not a multiple of 3, so it was 0. The length stays 256, which leaves the value 2
  // as the one reason to refuse.
  withTwo[17] = 2;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } refused[] = {
      {"255 bytes", std::vector<std::uint8_t>(255, 0)},
      {"257 bytes", std::vector<std::uint8_t>(257, 0)},
      {"a byte 2", withTwo},
      {"empty", {}},
  };
  for (const Case& c : refused) {
    WriteBytes(dir / "bad.msk", c.bytes);
    EXPECT_EQ(loaded.LoadMask(dir / "bad.msk"), MaskLoadResult::WrongFile) << c.name;
    EXPECT_EQ(loaded.Flags(), saved.Flags()) << c.name;  // unchanged
  }
  EXPECT_EQ(loaded.LoadMask(dir / "none.msk"), MaskLoadResult::CannotOpen);
  // The folder "no" does not exist, so creation itself fails. The injected EFBIG below instead
  // lets the save get as far as writing, which has its own result and must leave no file behind.
  EXPECT_EQ(saved.SaveMask(dir / "no" / "x.msk"), MaskSaveResult::CannotCreate);
  InjectWriteFailureForTesting(EFBIG);
  EXPECT_EQ(saved.SaveMask(dir / "x.msk"), MaskSaveResult::ShortWrite);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.msk"));
}

}  // namespace
}  // namespace texfab
