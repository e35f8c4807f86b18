/*
 * Expands palette indices through the DAC into RGB rows, lets libpng compress them into a memory
 * buffer through a write callback, and hands the finished bytes to WriteFileSafely. An empty
 * buffer is the only failure signal between the two steps, so hostPath is not touched unless
 * encoding succeeded.
 */
#include "texeditor/platform/png_writer.h"

#include <png.h>

#include <vector>

namespace texfab::platform {
namespace {

uint8_t SixToEight(uint8_t v) {
  v &= 0x3F;
  // The top two bits are repeated at the bottom so the full range is reached: 63 gives 252 | 3 =
  // 255, and 0 stays 0.
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Must be passed even though it does nothing: given a null flush function, libpng uses its
// default, which treats the io pointer as a FILE*.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(const uint8_t* frame, int width, int height, const uint8_t* dac6) {
  std::vector<uint8_t> encoded;
  if (frame == nullptr || dac6 == nullptr || width <= 0 || height <= 0) return encoded;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
    // An index of 255 reads bytes 765 to 767, so dac6 must hold all 768 bytes.
    const uint8_t* entry = dac6 + frame[i] * 3;
    for (int c = 0; c < 3; ++c) rgb[i * 3 + static_cast<size_t>(c)] = SixToEight(entry[c]);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return encoded;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return encoded;
  }
  // These rows point into rgb, which must not be resized until the image is written.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
  }
  // libpng reports errors by longjmp; nothing with a destructor is created below this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Drops any bytes already appended, so a partial PNG is never returned as a good one.
    encoded.clear();
    return encoded;
  }
  png_set_write_fn(png, &encoded, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return encoded;
}

WriteOutcome WriteIndexedPng(const std::string& hostPath, const uint8_t* frame, int width, int height,
                             const uint8_t* dac6) {
  const std::vector<uint8_t> encoded = EncodeIndexedPng(frame, width, height, dac6);
  if (encoded.empty()) {
    WriteOutcome failed;
    failed.status = WriteStatus::ShortWrite;
    failed.path = hostPath;
    failed.reason = "the picture could not be encoded";
    return failed;
  }
  return WriteFileSafely(hostPath, encoded);
}

}  // namespace texfab::platform
