#include "texture/r8tool/png_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace texfab::r8tool {

namespace {

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp; keep the message instead of printing it.
void KeepError(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  *why = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const R8Bitmap& texture, const PaletteTable& palette) {
  // Room for the pixels stored as they stand, more than zlib ever makes of them, so the buffer
  // grows at most once.
  std::vector<std::uint8_t> out;
  out.reserve(R8Bitmap::kPixelCount + 256 + 4096);
  std::string why;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, KeepError, IgnoreWarning);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
  png_set_IHDR(png, info, 256, 256, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[kPaletteEntries];
  for (int i = 0; i < kPaletteEntries; ++i) {
    colours[i] = png_color{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  }
  png_set_PLTE(png, info, colours, kPaletteEntries);
  png_bytep rows[256];
  for (int y = 0; y < 256; ++y) rows[y] = const_cast<png_bytep>(texture.RowAddress(y));
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace texfab::r8tool
