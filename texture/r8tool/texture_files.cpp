/*
 * Turns image files into 256 x 256 textures of 8 bits per pixel and back, recognising input by
 * content and choosing output by file extension. ReadTexture asks DetectKind for the format, then
 * hands the bytes to one reader that fills the caller's texture. The readers report by string:
 * empty means success, anything else is the message for the user. The header checks run in a fixed
 * order, because later steps dereference fields that earlier size tests have shown to be present.
 * EncodeTexture goes the other way, from a texture to the bytes of the chosen format.
 */
#include "texture/r8tool/texture_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "texture/file_bytes.h"
#include "texture/picture_file.h"
#include "texture/r8tool/png_image.h"

namespace texfab::r8tool {

namespace {

// The cast to unsigned char matters: std::toupper is undefined for negative values, which bytes
// above 127 give where char is signed.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The signatures: what a file starts with, as far as it goes. A truncated file still shows them.
bool HasBmpSignature(std::span<const std::uint8_t> f) {
  if (f.size() < 2 || f[0] != 'B' || f[1] != 'M') return false;
  // An optional without a value means the file ends before this field, so the test is skipped and
  // a cut-off BMP still counts as one.
  if (const auto infoSize = ReadLE32(f, 14)) {
    const std::uint32_t n = *infoSize;
    if (n != 40 && n != 52 && n != 56 && n != 108 && n != 124) return false;
  }
  const auto planes = ReadLE16(f, 26);
  return !planes || *planes == 1;
}

bool HasPcxSignature(std::span<const std::uint8_t> f) {
  if (f.size() < 4 || f[0] != 10 || f[2] > 1) return false;
  const std::uint8_t version = f[1];
  const std::uint8_t bits = f[3];
  if (version != 0 && version != 2 && version != 3 && version != 4 && version != 5) return false;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
  // Twelve bytes cover all four window fields, which makes the dereferences valid. A maximum below
  // its minimum, such as 5 to 0, rules PCX out.
  if (f.size() >= 12 && (*ReadLE16(f, 8) < *ReadLE16(f, 4) || *ReadLE16(f, 10) < *ReadLE16(f, 6))) return false;
  // The reserved byte and the filler are zero in every writer seen; R8 data rarely are.
  if (f.size() > 64 && f[64] != 0) return false;
  // The filler runs from byte 74 up to 128, or to the end of a shorter file. The comparison with
  // 74 comes first so that all_of never gets an end before its beginning.
  const std::size_t fillerEnd = std::min<std::size_t>(f.size(), 128);
  return fillerEnd <= 74 || std::all_of(f.begin() + 74, f.begin() + static_cast<long>(fillerEnd),
                                        [](std::uint8_t b) { return b == 0; });
}

// With "at least " as the last argument, a PCX of 100 bytes gives "truncated PCX: 100 of at least
// 128 bytes".
std::string Truncated(const char* format, std::size_t have, std::size_t want, const char* least = "") {
  return std::string("truncated ") + format + ": " + std::to_string(have) + " of " + least + std::to_string(want) +
         " bytes";
}

constexpr std::size_t kBmpHeaderSize = 54;
constexpr std::size_t kPcxHeaderSize = 128;

constexpr std::uint32_t kBmpUncompressed = 0;
constexpr std::uint32_t kBmpRle8 = 1;

// The bytes the file header and the info header take together (at least the 54 of the oldest form).
std::size_t BmpHeaderBytes(std::span<const std::uint8_t> f) {
  // An info header of 124 bytes gives 138. A missing size field counts as 40 and gives 54, so the
  // result is never below the fixed fields that ReadBmp dereferences.
  return std::max<std::size_t>(kBmpHeaderSize, 14 + ReadLE32(f, 14).value_or(40));
}

// Precondition: at least 30 bytes, since nothing is checked here. The height is compared unsigned,
// so a negative one (rows stored top-down) does not match 256.
bool IsTextureBmp(std::span<const std::uint8_t> f) {
  return *ReadLE32(f, 18) == 256 && *ReadLE32(f, 22) == 256 && *ReadLE16(f, 28) == 8;
}

}  // namespace

// Signatures go before sizes, because a picture file can have any length. Without a signature the
// length alone decides: exactly 65536 bytes is raw, fewer is taken as compressed, and only
// decoding shows whether that was right.
FileKind DetectKind(std::span<const std::uint8_t> file) {
  if (LooksLikePng(file)) return FileKind::Png;
  if (HasBmpSignature(file)) return FileKind::Bmp;
  if (HasPcxSignature(file)) return FileKind::Pcx;
  if (file.size() == R8Bitmap::kPixelCount) return FileKind::RawR8;
  return file.size() < R8Bitmap::kPixelCount ? FileKind::CompressedR8 : FileKind::TooLongForR8;
}

std::string KindName(FileKind kind) {
  switch (kind) {
    case FileKind::RawR8:
      return "raw R8";
    case FileKind::CompressedR8:
      return "compressed R8";
    case FileKind::TooLongForR8:
      return "not R8";
    case FileKind::Bmp:
      return "BMP";
    case FileKind::Pcx:
      return "PCX";
    case FileKind::Png:
      return "PNG";
  }
  return "?";
}

// Case does not matter, so "a.bmp" gives Bmp. A name such as ".r8" has no extension for
// std::filesystem and gives Unknown.
OutputKind OutputKindFor(const std::filesystem::path& path) {
  const std::string ext = Upper(path.extension().string());
  if (ext == ".R8") return OutputKind::R8;
  if (ext == ".BMP") return OutputKind::Bmp;
  if (ext == ".PCX") return OutputKind::Pcx;
  if (ext == ".PNG") return OutputKind::Png;
  return OutputKind::Unknown;
}

std::string ExtensionFor(OutputKind kind) {
  switch (kind) {
    case OutputKind::R8:
      return ".R8";
    case OutputKind::Bmp:
      return ".BMP";
    case OutputKind::Pcx:
      return ".PCX";
    case OutputKind::Png:
      return ".PNG";
    case OutputKind::Unknown:
      break;
  }
  return "";
}

bool HasR8Name(const std::filesystem::path& path) { return Upper(path.extension().string()) == ".R8"; }

std::string DescribeImage(FileKind kind, std::span<const std::uint8_t> f) {
  auto size = [](long w, long h, int bits) {
    return std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(bits) + "-bit";
  };
  switch (kind) {
    case FileKind::Bmp:
      if (f.size() < kBmpHeaderSize) return "truncated";
      // Width and height are read as signed, so a top-down BMP shows its negative height.
      return size(static_cast<std::int32_t>(*ReadLE32(f, 18)), static_cast<std::int32_t>(*ReadLE32(f, 22)),
                  *ReadLE16(f, 28));
    case FileKind::Pcx:
      if (f.size() < kPcxHeaderSize) return "truncated";
      // The window bounds are inclusive, hence the + 1: 0 to 255 is 256 wide. Depth is bits per
      // plane times planes, so 8 bits in 3 planes shows as 24-bit; a plane count of 0 is taken as
      // 1.
      return size(long{*ReadLE16(f, 8)} - *ReadLE16(f, 4) + 1, long{*ReadLE16(f, 10)} - *ReadLE16(f, 6) + 1,
                  f[3] * std::max<int>(1, f[65]));
    case FileKind::Png:
      // 26 bytes reach through the colour type at offset 25, the last field used here; type 3 is
      // the palette one.
      if (f.size() >= 26) {
        auto be32 = [&](std::size_t o) {
          return (std::uint32_t{f[o]} << 24) | (std::uint32_t{f[o + 1]} << 16) | (std::uint32_t{f[o + 2]} << 8) | f[o + 3];
        };
        return size(be32(16), be32(20), f[24]) + (f[25] == 3 ? " palette" : "");
      }
      return "truncated";
    default:
      return "";
  }
}

namespace {

// ReadTexture searches error texts for "only 256 x 256" to set wrongShape, so a change of this
// wording must be made there too.
const std::string kRefusal = " is not a texture: only 256 x 256 images with 8 bits per pixel convert";

std::string ReadBmp(std::span<const std::uint8_t> file, R8Bitmap& texture) {
  if (file.size() < BmpHeaderBytes(file)) return Truncated("BMP", file.size(), BmpHeaderBytes(file), "at least ");
  const std::uint32_t compression = *ReadLE32(file, 30);
  // Shape is tested before compression, so a compressed BMP of the wrong size is reported as a
  // wrong shape and not with the advice to save it uncompressed.
  if (!IsTextureBmp(file)) return "BMP of " + DescribeImage(FileKind::Bmp, file) + kRefusal;
  if (compression == kBmpRle8) {
    // TEXFAB reads such a file as if it were uncompressed; a converter decodes it properly.
    std::vector<std::uint8_t> rows(R8Bitmap::kPixelCount);
    if (std::string why = DecodeBmpRle8(file, rows.data()); !why.empty()) return why;
    // The decoded rows go in upside down: row 0 lands in texture row 255, and row 255 in row 0.
    for (int r = 0; r < 256; ++r) texture.CopyRowIn(255 - r, rows.data() + static_cast<std::size_t>(r) * 256);
    return {};
  }
  if (compression != kBmpUncompressed) {
    return "compressed BMP (compression type " + std::to_string(compression) + "); save it uncompressed";
  }
  // The pixel offset comes from the file. With 1078, for example, 1078 + 65536 = 66614 bytes are
  // needed. Widening to size_t first keeps a huge offset from wrapping where size_t has 64 bits.
  const std::size_t want = std::size_t{*ReadLE32(file, 10)} + R8Bitmap::kPixelCount;
  if (file.size() < want) return Truncated("BMP", file.size(), want) + " (a BMP whose pixel data end early)";
  return texture.DecodeBMP(file) == LoadResult::Done ? "" : "BMP whose pixel data end early";
}

std::string ReadPcx(std::span<const std::uint8_t> file, R8Bitmap& texture) {
  if (file.size() < kPcxHeaderSize) return Truncated("PCX", file.size(), kPcxHeaderSize, "at least ");
  // The signature test lets encoding 0 through, so that such a file gets this message instead of
  // being taken for R8 data.
  if (file[2] != 1) return "PCX without run-length encoding (encoding " + std::to_string(file[2]) + ")";
  // TEXFAB reads a file of several planes as if it had one; a converter should not.
  if (file[65] > 1) return "PCX of " + DescribeImage(FileKind::Pcx, file) + kRefusal;
  switch (texture.DecodePCX(file)) {
    case LoadResult::Done:
      return "";
    case LoadResult::WrongFormat:
      // The header was right for a texture, so the data ended inside a run.
      if (file[3] == 8 && *ReadLE16(file, 8) - *ReadLE16(file, 4) == 255 &&
          *ReadLE16(file, 10) - *ReadLE16(file, 6) == 255) {
        // Leaves the switch for the truncation message below, which does not count as a wrong
        // shape in ReadTexture.
        break;
      }
      return "PCX of " + DescribeImage(FileKind::Pcx, file) + kRefusal;
    default:
      break;
  }
  return "truncated PCX: the pixel data end at byte " + std::to_string(file.size());
}

// The bytes are loaded into the texture first; only a Compressed result needs the second step,
// which works with scratch. Of DecompressR8's results, 1 alone counts as success.
std::string ReadR8(std::span<const std::uint8_t> file, R8Bitmap& texture, R8Bitmap& scratch) {
  LoadResult r = texture.ReadR8Bytes(file);
  if (r == LoadResult::Compressed && DecompressR8(texture, scratch) != 1) {
    return "compressed R8 that does not decode (or not an R8 file)";
  }
  return "";
}

}  // namespace

ReadOutcome ReadTexture(std::span<const std::uint8_t> file, R8Bitmap& texture, R8Bitmap& scratch) {
  ReadOutcome out;
  out.kind = DetectKind(file);
  switch (out.kind) {
    // Returns before the fallback below, which is only for files shorter than 65536 bytes.
    case FileKind::TooLongForR8:
      out.error = "not an R8, BMP, PCX or PNG file (longer than 65 536 bytes)";
      return out;
    case FileKind::RawR8:
    case FileKind::CompressedR8:
      out.error = ReadR8(file, texture, scratch);
      break;
    case FileKind::Bmp:
      out.error = ReadBmp(file, texture);
      break;
    case FileKind::Pcx:
      out.error = ReadPcx(file, texture);
      break;
    case FileKind::Png:
      out.error = DecodePng(file, texture);
      break;
  }
  // A short file that only starts like an image but decodes as a compressed R8 is one.
  if (!out.error.empty() && out.kind != FileKind::CompressedR8 && out.kind != FileKind::RawR8 &&
      file.size() < R8Bitmap::kPixelCount && ReadR8(file, texture, scratch).empty()) {
    out.kind = FileKind::CompressedR8;
    out.error.clear();
  }
  // Both flags are derived from the error text, so they must be set after the fallback, which may
  // have cleared it.
  out.ok = out.error.empty();
  out.wrongShape = out.error.find("only 256 x 256") != std::string::npos;  // every such refusal says so
  return out;
}

// R8 output is the bare pixel indices, so the palette is not used for it. Unknown gives an empty
// vector, which callers can tell from a real file.
std::vector<std::uint8_t> EncodeTexture(const R8Bitmap& texture, OutputKind kind, const PaletteTable& palette) {
  switch (kind) {
    case OutputKind::R8:
      return {texture.Pixels().begin(), texture.Pixels().end()};
    case OutputKind::Bmp:
      return texture.EncodeBMP(palette);
    case OutputKind::Pcx:
      return texture.EncodePCX(palette);
    case OutputKind::Png:
      return EncodePng(texture, palette);
    case OutputKind::Unknown:
      break;
  }
  return {};
}

// The counts are refreshed first, which is why the texture is not const. The result is the number
// of entries used at least once: a texture of a single index gives 1.
int DistinctColours(R8Bitmap& texture) {
  texture.CountColours();
  return static_cast<int>(std::count_if(texture.ColourCounts().begin(), texture.ColourCounts().end(),
                                        [](std::uint32_t n) { return n != 0; }));
}

}  // namespace texfab::r8tool
