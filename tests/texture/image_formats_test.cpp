// BMP and PCX: fixed layouts, round trips and the readers' checks, on small hand-built files.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "temp_folder.h"
#include "texture/file_bytes.h"
#include "texture/r8_bitmap.h"

namespace texfab {
namespace {

using testing::PatternPixels;
using testing::TempFolder;

PaletteTable TestPalette() {
  PaletteTable p{};
  for (int i = 0; i < kPaletteBytes; ++i) p[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return p;
}

void Load(R8Bitmap& t, const std::vector<std::uint8_t>& pixels) {
  for (int y = 0; y < 256; ++y) t.CopyRowIn(y, pixels.data() + y * 256);
}

std::vector<std::uint8_t> PixelsOf(const R8Bitmap& t) { return {t.Pixels().begin(), t.Pixels().end()}; }

TEST(Bmp, WrittenLayout) {
  R8Bitmap t;
  Load(t, PatternPixels());
  const std::vector<std::uint8_t> bmp = t.EncodeBMP(TestPalette());
  ASSERT_EQ(bmp.size(), 66614u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  struct Field {
    std::size_t offset;
    std::uint32_t value;
  } fields[] = {{2, 66614}, {6, 0}, {10, 1078}, {14, 40}, {18, 256}, {22, 256}, {30, 0},
                {34, 65536}, {38, 0}, {42, 0}, {46, 0}, {50, 0}};
  for (const Field& f : fields) EXPECT_EQ(*ReadLE32(bmp, f.offset), f.value) << f.offset;
  EXPECT_EQ(*ReadLE16(bmp, 26), 1);
  EXPECT_EQ(*ReadLE16(bmp, 28), 8);
  // Colour table as blue, green, red, 0.
  const PaletteTable pal = TestPalette();
  EXPECT_EQ(bmp[54 + 4 * 5 + 0], pal[3 * 5 + 2]);
  EXPECT_EQ(bmp[54 + 4 * 5 + 2], pal[3 * 5 + 0]);
  EXPECT_EQ(bmp[54 + 4 * 5 + 3], 0);
  // Bottom-up rows: the texture's last row comes first.
  EXPECT_TRUE(std::equal(bmp.begin() + 1078, bmp.begin() + 1078 + 256, t.RowAddress(255)));
  EXPECT_TRUE(std::equal(bmp.end() - 256, bmp.end(), t.RowAddress(0)));
}

TEST(Bmp, FileRoundTripKeepsEveryIndexAndTheTexture) {
  TempFolder dir;
  R8Bitmap t;
  Load(t, PatternPixels());
  ASSERT_EQ(t.SaveBMP(dir / "a.bmp", TestPalette()), LoadResult::Done);
  EXPECT_EQ(PixelsOf(t), PatternPixels());  // the texture itself is not left flipped
  R8Bitmap back;
  ASSERT_EQ(back.LoadBMP(dir / "a.bmp"), LoadResult::Done);
  EXPECT_EQ(PixelsOf(back), PatternPixels());
  EXPECT_EQ(back.LoadBMP(dir / "none.bmp"), LoadResult::CannotOpen);
  EXPECT_EQ(t.SaveBMP(dir / "no" / "a.bmp", TestPalette()), LoadResult::CannotOpen);
}

TEST(Bmp, HeaderChecksComeBeforeAnyPixel) {
  R8Bitmap t;
  Load(t, PatternPixels());
  const std::vector<std::uint8_t> good = t.EncodeBMP(TestPalette());
  struct Case {
    const char* name;
    std::size_t offset;
    int size;
    std::uint32_t value;
  } cases[] = {
      {"width 255", 18, 4, 255},
      {"height -256 (top-down)", 22, 4, 0xFFFFFF00u},
      {"width 256 + 2^16", 18, 4, 0x10100},
      {"4 bits per pixel", 28, 2, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    if (c.size == 4) PutLE32(bad.data() + c.offset, c.value);
    else PutLE16(bad.data() + c.offset, static_cast<std::uint16_t>(c.value));
    R8Bitmap target;
    target.Fill(9);
    EXPECT_EQ(target.DecodeBMP(bad), LoadResult::WrongFormat) << c.name;
    EXPECT_EQ(PixelsOf(target), std::vector<std::uint8_t>(65536, 9)) << c.name;
  }
  R8Bitmap target;
  EXPECT_EQ(target.DecodeBMP(std::vector<std::uint8_t>(good.begin(), good.begin() + 53)), LoadResult::CannotRead);
}

TEST(Bmp, PixelOffsetIsHonouredAndCompressionIgnored) {
  R8Bitmap t;
  Load(t, PatternPixels());
  std::vector<std::uint8_t> file = t.EncodeBMP(TestPalette());
  // A colour table of 16 entries only: the pixel data move up, found through the offset.
  std::vector<std::uint8_t> shortTable(file.begin(), file.begin() + 54 + 64);
  shortTable.insert(shortTable.end(), file.begin() + 1078, file.end());
  PutLE32(shortTable.data() + 10, 54 + 64);
  PutLE32(shortTable.data() + 30, 1);  // claims RLE: read as uncompressed all the same
  shortTable[0] = 'X';                 // signature not checked either
  R8Bitmap back;
  ASSERT_EQ(back.DecodeBMP(shortTable), LoadResult::Done);
  EXPECT_EQ(PixelsOf(back), PatternPixels());
}

TEST(Bmp, ShortPixelDataKeepsWholeRowsInTheirPlace) {
  R8Bitmap t;
  Load(t, PatternPixels());
  std::vector<std::uint8_t> file = t.EncodeBMP(TestPalette());
  file.resize(1078 + 3 * 256 + 100);  // three whole file rows and part of a fourth
  R8Bitmap back;
  back.Fill(9);
  EXPECT_EQ(back.DecodeBMP(file), LoadResult::CannotRead);
  for (int y : {253, 254, 255}) EXPECT_TRUE(std::equal(back.RowAddress(y), back.RowAddress(y) + 256, t.RowAddress(y))) << y;
  EXPECT_EQ(back.GetPixel(0, 252), 9);  // the partial row is not written
  EXPECT_EQ(back.GetPixel(0, 0), 9);

  PutLE32(file.data() + 10, 0xFFFFFFF0u);  // an offset beyond the file
  EXPECT_EQ(back.DecodeBMP(file), LoadResult::CannotRead);
}

std::vector<std::uint8_t> PcxHeader() {
  R8Bitmap blank;
  std::vector<std::uint8_t> file = blank.EncodePCX(TestPalette());
  file.resize(128);
  return file;
}

// A file one byte longer than the largest valid one of its kind is refused as no such texture;
// the largest valid one still reads.
TEST(ImageFiles, LongerThanTheLargestValidFileIsTheWrongFormat) {
  TempFolder dir;
  R8Bitmap t;
  Load(t, PatternPixels());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    std::size_t largest;
    LoadResult (R8Bitmap::*load)(const std::filesystem::path&);
  } cases[] = {
      {"a.bmp", t.EncodeBMP(TestPalette()), R8Bitmap::kLargestBmpFile, &R8Bitmap::LoadBMP},
      {"a.pcx", t.EncodePCX(TestPalette()), R8Bitmap::kLargestPcxFile, &R8Bitmap::LoadPCX},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Padding after the image (after the PCX palette, which the reader ignores) up to the limit.
    c.file.resize(c.largest, 0);
    testing::WriteBytes(dir / c.name, c.file);
    R8Bitmap back;
    EXPECT_EQ((back.*c.load)(dir / c.name), LoadResult::Done);
    c.file.push_back(0);
    testing::WriteBytes(dir / c.name, c.file);
    EXPECT_EQ((back.*c.load)(dir / c.name), LoadResult::WrongFormat);
  }
}

TEST(Pcx, WrittenFileHasHeaderRunsAndTrailingPalette) {
  R8Bitmap t;
  Load(t, PatternPixels());
  for (int x = 0; x < 100; ++x) t.SetPixel(x, 3, 0xC5);  // a long run of a value needing a run byte
  const std::vector<std::uint8_t> pcx = t.EncodePCX(TestPalette());
  const std::uint8_t header[] = {10, 5, 1, 8};
  EXPECT_TRUE(std::equal(std::begin(header), std::end(header), pcx.begin()));
  EXPECT_EQ(*ReadLE16(pcx, 8), 255);
  EXPECT_EQ(*ReadLE16(pcx, 10), 255);
  EXPECT_EQ(*ReadLE16(pcx, 12), 256);
  EXPECT_EQ(pcx[65], 1);
  EXPECT_EQ(*ReadLE16(pcx, 66), 256);
  EXPECT_EQ(*ReadLE16(pcx, 68), 1);
  ASSERT_GT(pcx.size(), 128u + 769u);
  EXPECT_EQ(pcx[pcx.size() - 769], 0x0C);
  EXPECT_TRUE(std::equal(pcx.end() - 768, pcx.end(), TestPalette().begin()));

  R8Bitmap back;
  ASSERT_EQ(back.DecodePCX(pcx), LoadResult::Done);
  EXPECT_EQ(PixelsOf(back), PixelsOf(t));

  TempFolder dir;
  ASSERT_EQ(t.SavePCX(dir / "a.pcx", TestPalette()), LoadResult::Done);
  R8Bitmap fromFile;
  ASSERT_EQ(fromFile.LoadPCX(dir / "a.pcx"), LoadResult::Done);
  EXPECT_EQ(PixelsOf(fromFile), PixelsOf(t));
  EXPECT_EQ(fromFile.LoadPCX(dir / "none.pcx"), LoadResult::CannotOpen);
}

// Runs are at most 63 long (the count byte C0h + 63 = FFh) and never cross a scan line; a single
// pixel of C0h or above takes a count byte of its own.
TEST(Pcx, RunsOfAtMost63WithinEachScanLine) {
  R8Bitmap t;
  t.Fill(5);
  for (int x = 0; x < 100; ++x) t.SetPixel(x, 1, 0xC5);
  for (int x = 100; x < 256; ++x) t.SetPixel(x, 1, static_cast<std::uint8_t>(x % 2 == 0 ? 1 : 0xC7));
  const std::vector<std::uint8_t> pcx = t.EncodePCX(TestPalette());
  std::vector<std::uint8_t> rows = {0xFF, 5, 0xFF, 5, 0xFF, 5, 0xFF, 5, 0xC4, 5,  // 63 + 63 + 63 + 63 + 4
                                    0xFF, 0xC5, 0xE5, 0xC5};                       // 63 + 37
  for (int x = 100; x < 256; x += 2) rows.insert(rows.end(), {1, 0xC1, 0xC7});
  rows.insert(rows.end(), {0xFF, 5, 0xFF, 5, 0xFF, 5, 0xFF, 5, 0xC4, 5});  // row 2 starts afresh
  ASSERT_GT(pcx.size(), 128 + rows.size());
  EXPECT_EQ(std::vector<std::uint8_t>(pcx.begin() + 128, pcx.begin() + 128 + static_cast<long>(rows.size())), rows);
}

TEST(Pcx, ReaderRules) {
  // 1040 runs of 63 make 65 520 pixels; a run of 16 then ends exactly at pixel 65 536.
  std::vector<std::uint8_t> exact = PcxHeader();
  for (int i = 0; i < 1040; ++i) exact.insert(exact.end(), {0xC0 + 63, 7});
  exact.insert(exact.end(), {0xC0 + 16, 8});  // ends exactly at pixel 65 536
  R8Bitmap t;
  ASSERT_EQ(t.DecodePCX(exact), LoadResult::Done);
  EXPECT_EQ(t.GetPixel(255, 255), 8);
  EXPECT_EQ(t.GetPixel(240, 255), 8);
  EXPECT_EQ(t.GetPixel(239, 255), 7);

  // Bytes 40h-BFh are single pixels; a run past the last pixel is dropped and ends the data.
  std::vector<std::uint8_t> singles = PcxHeader();
  for (int i = 0; i < 1040; ++i) singles.insert(singles.end(), {0xC0 + 63, 1});
  for (int i = 0; i < 15; ++i) singles.push_back(static_cast<std::uint8_t>(0x40 + i));
  singles.insert(singles.end(), {0xC0 + 2, 9});
  t.Fill(3);
  ASSERT_EQ(t.DecodePCX(singles), LoadResult::Done);
  EXPECT_EQ(t.GetPixel(240, 255), 0x40);
  EXPECT_EQ(t.GetPixel(254, 255), 0x4E);
  EXPECT_EQ(t.GetPixel(255, 255), 3);  // the run of two did not fit

  // Two planes are read as one.
  std::vector<std::uint8_t> planes = exact;
  planes[65] = 2;
  EXPECT_EQ(t.DecodePCX(planes), LoadResult::Done);

  std::vector<std::uint8_t> endsEarly = PcxHeader();
  endsEarly.insert(endsEarly.end(), {0xC0 + 10, 4, 5});
  t.Fill(0);
  EXPECT_EQ(t.DecodePCX(endsEarly), LoadResult::CannotRead);
  EXPECT_EQ(t.GetPixel(10, 0), 5);  // what was read stays
  std::vector<std::uint8_t> insideRun = PcxHeader();
  insideRun.insert(insideRun.end(), {1, 0xC5});
  EXPECT_EQ(t.DecodePCX(insideRun), LoadResult::WrongFormat);
  EXPECT_EQ(t.DecodePCX(std::vector<std::uint8_t>(100, 0)), LoadResult::CannotRead);
}

TEST(Pcx, HeaderChecksComeBeforeAnyPixel) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::uint16_t value;
  } cases[] = {
      {"x max 254", 8, 254}, {"y max 300", 10, 300}, {"x min 1", 4, 1}, {"4 bits", 3, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = PcxHeader();
    if (c.offset == 3) file[3] = static_cast<std::uint8_t>(c.value);
    else PutLE16(file.data() + c.offset, c.value);
    file.insert(file.end(), 70000, 1);
    R8Bitmap t;
    t.Fill(9);
    EXPECT_EQ(t.DecodePCX(file), LoadResult::WrongFormat) << c.name;
    EXPECT_EQ(t.GetPixel(0, 0), 9) << c.name;
  }
  // A window that does not start at 0 is fine when it is 256 wide and high.
  std::vector<std::uint8_t> moved = PcxHeader();
  PutLE16(moved.data() + 4, 10);
  PutLE16(moved.data() + 8, 265);
  moved.insert(moved.end(), 65536, 1);
  R8Bitmap t;
  EXPECT_EQ(t.DecodePCX(moved), LoadResult::Done);
}

}  // namespace
}  // namespace texfab
