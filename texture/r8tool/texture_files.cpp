#include "texture/r8tool/texture_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "texture/file_bytes.h"
#include "texture/r8tool/png_image.h"

namespace texfab::r8tool {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool LooksLikeBmp(std::span<const std::uint8_t> f) {
  if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') return false;
  const std::uint32_t infoSize = *ReadLE32(f, 14);
  const std::uint32_t fileSize = *ReadLE32(f, 2);
  const bool knownInfo = infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124;
  // A file longer than any R8 cannot be mistaken for one, so a size field that disagrees with the
  // file (trailing bytes, a cut-off copy) is then no reason to call it something else.
  const bool sizeFits = fileSize == 0 || fileSize == f.size() || f.size() > R8Bitmap::kPixelCount;
  return knownInfo && *ReadLE16(f, 26) == 1 && *ReadLE32(f, 10) <= f.size() && sizeFits;
}

bool LooksLikePcx(std::span<const std::uint8_t> f) {
  if (f.size() < 129 || f[0] != 10 || f[2] > 1) return false;
  const std::uint8_t version = f[1];
  const std::uint8_t bits = f[3];
  if (version != 0 && version != 2 && version != 3 && version != 4 && version != 5) return false;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
  if (*ReadLE16(f, 8) < *ReadLE16(f, 4) || *ReadLE16(f, 10) < *ReadLE16(f, 6)) return false;
  // The reserved byte and the filler are zero in every writer seen; R8 data rarely are.
  return f[64] == 0 && std::all_of(f.begin() + 74, f.begin() + 128, [](std::uint8_t b) { return b == 0; });
}

constexpr std::uint32_t kBmpUncompressed = 0;
constexpr std::uint32_t kBmpRle8 = 1;

bool IsTextureBmp(std::span<const std::uint8_t> f) {
  return *ReadLE32(f, 18) == 256 && *ReadLE32(f, 22) == 256 && *ReadLE16(f, 28) == 8;
}

// 8-bit run-length BMP data into the texture (rows bottom-up, as in an uncompressed file). Pixels
// the data skip (a delta, a line ended early) are index 0. Returns why it failed, or nothing.
std::string DecodeBmpRle8(std::span<const std::uint8_t> f, R8Bitmap& texture) {
  const std::string endsEarly = "BMP whose pixel data end early";
  const std::string damaged = "BMP whose run-length data are damaged";
  const std::size_t offset = *ReadLE32(f, 10);
  if (offset > f.size()) return endsEarly;
  std::vector<std::uint8_t> rows(R8Bitmap::kPixelCount, 0);  // in file order: bottom row first
  std::size_t pos = offset;
  std::size_t x = 0;
  std::size_t row = 0;
  auto fits = [&](std::size_t n) { return row < 256 && x + n <= 256; };
  for (bool end = false; !end;) {
    if (f.size() - pos < 2) {
      if (row >= 256) break;  // the last end-of-bitmap mark left out
      return endsEarly;
    }
    const std::uint8_t count = f[pos];
    const std::uint8_t value = f[pos + 1];
    pos += 2;
    if (count > 0) {  // a run of one index
      if (!fits(count)) return damaged;
      std::memset(rows.data() + row * 256 + x, value, count);
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++row;
        break;
      case 1:  // end of bitmap
        end = true;
        break;
      case 2:  // move right and up
        if (f.size() - pos < 2) return endsEarly;
        x += f[pos];
        row += f[pos + 1];
        pos += 2;
        if (x > 256 || row > 256) return damaged;
        break;
      default: {  // that many indices as they stand, padded to an even count
        if (!fits(value)) return damaged;
        const std::size_t padded = value + (value & 1u);
        if (f.size() - pos < padded) return endsEarly;
        std::memcpy(rows.data() + row * 256 + x, f.data() + pos, value);
        x += value;
        pos += padded;
        break;
      }
    }
  }
  for (int r = 0; r < 256; ++r) texture.CopyRowIn(255 - r, rows.data() + static_cast<std::size_t>(r) * 256);
  return {};
}

}  // namespace

FileKind DetectKind(std::span<const std::uint8_t> file) {
  if (LooksLikePng(file)) return FileKind::Png;
  if (LooksLikeBmp(file)) return FileKind::Bmp;
  if (LooksLikePcx(file)) return FileKind::Pcx;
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
      return size(static_cast<std::int32_t>(*ReadLE32(f, 18)), static_cast<std::int32_t>(*ReadLE32(f, 22)),
                  *ReadLE16(f, 28));
    case FileKind::Pcx:
      return size(long{*ReadLE16(f, 8)} - *ReadLE16(f, 4) + 1, long{*ReadLE16(f, 10)} - *ReadLE16(f, 6) + 1,
                  f[3] * std::max<int>(1, f[65]));
    case FileKind::Png:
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

ReadOutcome ReadTexture(std::span<const std::uint8_t> file, R8Bitmap& texture, R8Bitmap& scratch) {
  ReadOutcome out;
  out.kind = DetectKind(file);
  const std::string refusal = " is not a texture: only 256 x 256 images with 8 bits per pixel convert";
  switch (out.kind) {
    case FileKind::TooLongForR8:
      out.error = "not an R8, BMP, PCX or PNG file (longer than 65 536 bytes)";
      return out;
    case FileKind::RawR8:
    case FileKind::CompressedR8: {
      LoadResult r = texture.ReadR8Bytes(file);
      if (r == LoadResult::Compressed && DecompressR8(texture, scratch) != 1) {
        out.error = "compressed R8 that does not decode (or not an R8 file)";
        return out;
      }
      break;
    }
    case FileKind::Bmp:
      if (*ReadLE32(file, 30) == kBmpRle8 && IsTextureBmp(file)) {
        // TEXFAB reads such a file as if it were uncompressed; a converter decodes it properly.
        out.error = DecodeBmpRle8(file, texture);
        if (!out.error.empty()) return out;
        break;
      }
      if (*ReadLE32(file, 30) != kBmpUncompressed && IsTextureBmp(file)) {
        out.error = "compressed BMP (compression type " + std::to_string(*ReadLE32(file, 30)) +
                    "); save it uncompressed";
        return out;
      }
      switch (texture.DecodeBMP(file)) {
        case LoadResult::Done:
          break;
        case LoadResult::WrongFormat:
          out.error = "BMP of " + DescribeImage(out.kind, file) + refusal;
          return out;
        default:
          out.error = "BMP whose pixel data end early";
          return out;
      }
      break;
    case FileKind::Pcx:
      if (file[2] != 1) {
        out.error = "PCX without run-length encoding (encoding " + std::to_string(file[2]) + ")";
        return out;
      }
      if (file[65] > 1) {
        // TEXFAB reads such a file as if it had one plane; a converter should not.
        out.error = "PCX of " + DescribeImage(out.kind, file) + refusal;
        return out;
      }
      switch (texture.DecodePCX(file)) {
        case LoadResult::Done:
          break;
        case LoadResult::WrongFormat:
          out.error = "PCX of " + DescribeImage(out.kind, file) + refusal;
          return out;
        default:
          out.error = "PCX whose pixel data end early";
          return out;
      }
      break;
    case FileKind::Png: {
      std::string why = DecodePng(file, texture);
      if (!why.empty()) {
        out.error = why;
        return out;
      }
      break;
    }
  }
  out.ok = true;
  return out;
}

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

int DistinctColours(R8Bitmap& texture) {
  texture.CountColours();
  return static_cast<int>(std::count_if(texture.ColourCounts().begin(), texture.ColourCounts().end(),
                                        [](std::uint32_t n) { return n != 0; }));
}

}  // namespace texfab::r8tool
