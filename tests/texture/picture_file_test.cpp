// The picture reader on hand-built files: what each layout gives, and what it refuses and why.
#include "texture/picture_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texture/file_bytes.h"
#include "texture/r8_bitmap.h"

namespace texfab {
namespace {

// Differs in every row and column, so that a flip or a lost row shows.
R8Bitmap Pattern() {
  // Neighbouring rows differ by 3 modulo 256. As 3 is odd, no two of the 256 rows are equal, and
  // row y never matches row 255 - y, which a flip would put in its place.
  R8Bitmap t;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) t.SetPixel(x, y, static_cast<std::uint8_t>(x + 3 * y));
  return t;
}

std::vector<std::uint8_t> Indices(const R8Bitmap& t) { return {t.Pixels().begin(), t.Pixels().end()}; }

// A BMP of 24 bits from TEXFAB's own 8-bit one: the same picture in colours.
std::vector<std::uint8_t> TrueColourBmp(const R8Bitmap& t, const PaletteTable& palette, bool topDown) {
  // The 14-byte file header and the 40-byte info header are followed directly by pixels, as 24
  // bits need no colour table. A row takes 3 * 256 = 768 bytes, already a multiple of four, so no
  // padding is added. Fields not set below stay 0, among them the compression type at offset 30.
  std::vector<std::uint8_t> f(54 + 3 * 65536, 0);
  f[0] = 'B';
  f[1] = 'M';
  PutLE32(f.data() + 2, static_cast<std::uint32_t>(f.size()));
  PutLE32(f.data() + 10, 54);
  PutLE32(f.data() + 14, 40);
  PutLE32(f.data() + 18, 256);
  // A negative height marks rows stored from the top; -256 is written as FFFFFF00h.
  PutLE32(f.data() + 22, topDown ? static_cast<std::uint32_t>(-256) : 256u);
  PutLE16(f.data() + 26, 1);
  PutLE16(f.data() + 28, 24);
  for (int row = 0; row < 256; ++row) {
    // File row 0 holds texture row 255 in the bottom-up layout and texture row 0 in the top-down
    // one.
    const int y = topDown ? row : 255 - row;
    for (int x = 0; x < 256; ++x) {
      const std::uint8_t i = t.GetPixel(x, y);
      std::uint8_t* p = f.data() + 54 + (row * 256 + x) * 3;
      // The palette holds red, green, blue, while a BMP pixel is stored as blue, green, red.
      p[0] = palette[3 * i + 2];
      p[1] = palette[3 * i + 1];
      p[2] = palette[3 * i];
    }
  }
  return f;
}

TEST(PictureFile, PalettePicturesKeepIndicesAndColours) {
  const R8Bitmap t = Pattern();
  const PaletteTable& palette = BuiltInPalette();
  for (const auto& file : {t.EncodeBMP(palette), t.EncodePCX(palette)}) {
    Picture picture;
    // ReadPicture returns the reason for a refusal, so an empty string means that the picture was
    // read.
    ASSERT_EQ(ReadPicture(file, picture), "");
    EXPECT_TRUE(picture.indexed);
    EXPECT_EQ(picture.indices, Indices(t));
    EXPECT_EQ(picture.paletteEntries, 256);
    EXPECT_TRUE(UsesPaletteColours(picture, palette));
    // The index at (7, 9) is 7 + 3 * 9 = 34, so its colour starts at palette byte 102.
    const std::size_t at = 3u * t.GetPixel(7, 9);
    EXPECT_EQ(picture.pixels[9 * 256 + 7], (Rgb{palette[at], palette[at + 1], palette[at + 2]}));
  }
}

TEST(PictureFile, TrueColourInEitherRowOrder) {
  const R8Bitmap t = Pattern();
  const PaletteTable& palette = BuiltInPalette();
  Picture bottomUp, topDown;
  ASSERT_EQ(ReadPicture(TrueColourBmp(t, palette, false), bottomUp), "");
  ASSERT_EQ(ReadPicture(TrueColourBmp(t, palette, true), topDown), "");
  EXPECT_FALSE(bottomUp.indexed);
  EXPECT_EQ(bottomUp.pixels, topDown.pixels);
  const std::size_t at = 3u * t.GetPixel(0, 0);
  // The two pictures could agree and both be upside down; this pins the top left pixel, which the
  // bottom-up file keeps at the start of its last row.
  EXPECT_EQ(bottomUp.pixels[0], (Rgb{palette[at], palette[at + 1], palette[at + 2]}));
}

TEST(PictureFile, ALargePixelOffsetWithinTheFileReads) {
  const R8Bitmap t = Pattern();
  std::vector<std::uint8_t> f = t.EncodeBMP(BuiltInPalette());
  // The 98922 zero bytes go between the colour table and the pixels, which then start at 100000.
  // The size field at offset 2 still says 66614, so the read must not depend on it.
  f.insert(f.begin() + 1078, 100000 - 1078, 0);
  PutLE32(f.data() + 10, 100000);
  Picture picture;
  ASSERT_EQ(ReadPicture(f, picture), "");
  EXPECT_EQ(picture.indices, Indices(t));
}

TEST(PictureFile, RefusalsNameWhatTheFileIs) {
  const R8Bitmap t = Pattern();
  const std::vector<std::uint8_t> bmp = t.EncodeBMP(BuiltInPalette());
  const std::vector<std::uint8_t> pcx = t.EncodePCX(BuiltInPalette());
  // Takes the file by value, so each case changes one little-endian field of its own copy and
  // leaves the shared BMP and PCX intact.
  auto with = [](std::vector<std::uint8_t> f, std::size_t offset, std::uint32_t value, int bytes) {
    if (bytes == 1) f[offset] = static_cast<std::uint8_t>(value);
    if (bytes == 2) PutLE16(f.data() + offset, static_cast<std::uint16_t>(value));
    if (bytes == 4) PutLE32(f.data() + offset, value);
    return f;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* says;
  };
  // Each text is only a part of the expected message. In the PCX height case the stored field is
  // the last row, so 511 stands for 512 rows.
  const Case cases[] = {
      {"a BMP of 128 x 256", with(bmp, 18, 128, 4), "BMP of 128 x 256: a texture needs 256 x 256"},
      {"a BMP of 2 bits", with(bmp, 28, 2, 2), "BMP of 2 bits a pixel, a depth no reader knows"},
      {"a BMP compressed otherwise", with(bmp, 30, 4, 4), "with compression type 4"},
      {"a BMP cut short", std::vector<std::uint8_t>(bmp.begin(), bmp.begin() + 40000), "truncated BMP: 40000 of 66614 bytes"},
      {"a BMP whose offset lies past its end", with(bmp, 10, 900000, 4), "truncated BMP"},
      {"a BMP with an OS/2 header", with(bmp, 14, 12, 4), "info header of 12 bytes"},
      {"a PCX of 3 planes", with(pcx, 65, 3, 1), "PCX of 3 planes of 8 bits: only 1 plane of 8 bits"},
      {"a PCX of 4 bits", with(pcx, 3, 4, 1), "PCX of 1 plane of 4 bits"},
      {"a PCX of 256 x 512", with(pcx, 10, 511, 2), "PCX of 256 x 512: a texture needs 256 x 256"},
      {"a PCX cut short", std::vector<std::uint8_t>(pcx.begin(), pcx.begin() + 200), "truncated PCX"},
      {"no picture at all", std::vector<std::uint8_t>(65536, 7), "not a BMP, PCX or PNG picture"},
      {"more than 1 MiB", std::vector<std::uint8_t>((1u << 20) + 1, 'B'), "over 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    const std::string why = ReadPicture(c.file, picture);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST(PictureFile, AnotherPaletteIsToldApartOnlyWhereThePixelsUseIt) {
  R8Bitmap t;
  t.Fill(5);
  PaletteTable palette = BuiltInPalette();
  PaletteTable other = palette;
  // Flipping every bit is sure to change the byte, here the red of entry 200.
  other[3 * 200] ^= 0xFF;  // an entry no pixel uses
  Picture picture;
  ASSERT_EQ(ReadPicture(t.EncodeBMP(other), picture), "");
  EXPECT_TRUE(UsesPaletteColours(picture, palette));
  other[3 * 5] ^= 0xFF;
  ASSERT_EQ(ReadPicture(t.EncodeBMP(other), picture), "");
  EXPECT_FALSE(UsesPaletteColours(picture, palette));
  // A PCX without its palette: the indices go with the texture's.
  std::vector<std::uint8_t> bare = t.EncodePCX(palette);
  // The trailing palette is 769 bytes: the marker 0Ch and 256 * 3 colour bytes.
  bare.resize(bare.size() - 769);
  ASSERT_EQ(ReadPicture(bare, picture), "");
  // The same Picture held 256 entries after the BMP before, so the read must also reset the count.
  EXPECT_EQ(picture.paletteEntries, 0);
  EXPECT_TRUE(UsesPaletteColours(picture, palette));
}

}  // namespace
}  // namespace texfab
