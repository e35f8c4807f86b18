#include "texture/png_reader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace texfab {

namespace {

struct Reader {
  std::span<const std::uint8_t> data;
  std::size_t pos = 0;
  bool ranOut = false;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  if (reader->data.size() - reader->pos < length) {
    reader->ranOut = true;
    png_error(png, "the file ends early");
  }
  std::memcpy(out, reader->data.data() + reader->pos, length);
  reader->pos += length;
}

// libpng reports errors by longjmp; keep the message instead of printing it.
void KeepError(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  *why = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Reads from memory. zlib's Adler-32 sum of the inflated rows stays checked: a chunk's CRC only
// says the compressed bytes arrived as written, not that a writer compressed the right rows.
void ReadFrom(png_structp png, Reader& reader) { png_set_read_fn(png, &reader, ReadFromMemory); }

std::string Truncated(std::size_t size) { return "truncated PNG: the data end at byte " + std::to_string(size); }

}  // namespace

bool LooksLikePng(std::span<const std::uint8_t> file) {
  // The signature as far as the file goes, at least its first four bytes.
  return file.size() >= 4 && png_sig_cmp(file.data(), 0, std::min<std::size_t>(file.size(), 8)) == 0;
}

namespace {

// Why a file is no PNG to decode, or empty when its signature is whole.
std::string SignatureRefusal(std::span<const std::uint8_t> file) {
  if (!LooksLikePng(file)) return "not a PNG file";
  return file.size() < 8 ? Truncated(file.size()) : std::string();
}

// What a decode that libpng gave up on says.
std::string FailureMessage(const Reader& reader, const std::string& why, std::size_t size) {
  if (reader.ranOut) return Truncated(size);
  return why.empty() ? "unreadable PNG data" : "unreadable PNG data: " + why;
}

}  // namespace

std::string DecodePng(std::span<const std::uint8_t> file, R8Bitmap& texture) {
  if (std::string refused = SignatureRefusal(file); !refused.empty()) return refused;
  std::string why;
  Reader reader{file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, KeepError, IgnoreWarning);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  // Rows are read into a private buffer so that a failure part-way leaves the texture untouched.
  std::vector<std::uint8_t> pixels(R8Bitmap::kPixelCount);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return FailureMessage(reader, why, file.size());
  }
  ReadFrom(png, reader);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  // Writers store a palette of up to 16 entries in 1, 2 or 4 bits; the indices are the same.
  const bool paletteDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8;
  if (width != 256 || height != 256 || !paletteDepth || type != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "the PNG is " + std::to_string(width) + " x " + std::to_string(height) + ", " +
           std::to_string(depth) + "-bit" + (type == PNG_COLOR_TYPE_PALETTE ? " palette" : " without a palette") +
           "; only 256 x 256 images with a palette are textures";
  }
  png_set_packing(png);  // one byte per index
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_bytep rows[256];
  for (int y = 0; y < 256; ++y) rows[y] = pixels.data() + y * 256;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  for (int y = 0; y < 256; ++y) texture.CopyRowIn(y, rows[y]);
  return {};
}

std::string DecodePngPicture(std::span<const std::uint8_t> file, Picture& picture) {
  if (std::string refused = SignatureRefusal(file); !refused.empty()) return refused;
  std::string why;
  Reader reader{file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, KeepError, IgnoreWarning);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  constexpr int kSide = kPictureSide;
  // Rows go straight into the picture's buffers: indices, or R, G, B samples (an Rgb is three bytes).
  static_assert(sizeof(Rgb) == 3);
  picture.pixels.resize(std::size_t{kSide} * kSide);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return FailureMessage(reader, why, file.size());
  }
  ReadFrom(png, reader);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width != kSide || height != kSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    return WrongSize("PNG", static_cast<long>(width), static_cast<long>(height));
  }
  const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  picture.indexed = indexed;
  // Only a palette picture has indices (sized here, not zeroed for every picture).
  if (indexed) {
    picture.indices.resize(std::size_t{kSide} * kSide);
  } else {
    picture.indices.clear();
  }
  picture.paletteEntries = 0;
  picture.palette.fill(0);
  if (indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) != 0) {
      picture.paletteEntries = std::min(count, kPaletteEntries);
      for (int i = 0; i < count && i < kPaletteEntries; ++i) {
        picture.palette[3 * i] = entries[i].red;
        picture.palette[3 * i + 1] = entries[i].green;
        picture.palette[3 * i + 2] = entries[i].blue;
      }
    }
    png_set_packing(png);  // one byte per index
  } else {
    // Only the transforms the file needs: libpng skips its per-row transform pass without any.
    const int depth = png_get_bit_depth(png, info);
    const int type = png_get_color_type(png, info);
    if (depth < 8) png_set_expand(png);  // grey of 1, 2 or 4 bits to 8
    if (depth == 16) png_set_strip_16(png);
    if ((type & PNG_COLOR_MASK_ALPHA) != 0) png_set_strip_alpha(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = indexed ? kSide : 3 * kSide;
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");
  png_bytep rows[kSide];
  std::uint8_t* samples = indexed ? picture.indices.data() : reinterpret_cast<std::uint8_t*>(picture.pixels.data());
  for (int y = 0; y < kSide; ++y) rows[y] = samples + y * rowBytes;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  if (indexed) {
    for (std::size_t i = 0; i < picture.indices.size(); ++i) {
      const std::size_t at = 3u * picture.indices[i];
      picture.pixels[i] = {picture.palette[at], picture.palette[at + 1], picture.palette[at + 2]};
    }
  }
  return {};
}

}  // namespace texfab
