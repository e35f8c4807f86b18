/*
 * Expands palette indices to 24-bit RGB in memory, then has libpng write them to a file. The file
 * is opened only after the pixels are converted, and FileCloser closes it on return, whether or
 * not the write worked.
 */
#include "texeditor/platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace texfab::platform {
namespace {

uint8_t SixToEight(uint8_t v) {
  v &= 0x3F;
  // Repeating the top two bits at the bottom stretches 0-63 over the full byte range: 63 gives 252
  // | 3 = 255, 32 gives 128 | 2 = 130, and 0 stays 0.
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

struct FileCloser {
  FILE* f;
  ~FileCloser() {
    if (f != nullptr) std::fclose(f);
  }
};

}  // namespace

bool WriteIndexedPng(const std::string& hostPath, const uint8_t* frame, int width, int height,
                     const uint8_t* dac6) {
  if (frame == nullptr || dac6 == nullptr || width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
    // An index of 255 reads bytes 765 to 767, so dac6 must hold 768 bytes.
    const uint8_t* entry = dac6 + frame[i] * 3;
    for (int c = 0; c < 3; ++c) rgb[i * 3 + static_cast<size_t>(c)] = SixToEight(entry[c]);
  }
  FileCloser file{std::fopen(hostPath.c_str(), "wb")};
  if (file.f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
  }
  // libpng reports errors by longjmp; nothing with a destructor is created below this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the file only now; the result of fclose is not looked at, so
  // the flush decides the return value.
  return std::fflush(file.f) == 0;
}

}  // namespace texfab::platform
