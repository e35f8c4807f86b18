// The colour error of mapped pictures against their original, for the mapping benchmark: every
// file holds raw 8-bit R, G, B samples, width pixels a row.
//   map_quality WIDTH ORIGINAL MAPPED...   one line per MAPPED: "MEAN BLURRED MAXIMUM"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "texture/colour_difference.h"
#include "texture/file_bytes.h"

namespace {

constexpr std::size_t kLargest = 64u << 20;

bool ReadRgb(const char* path, std::vector<texfab::Rgb>& pixels) {
  const texfab::FileBytes file = texfab::ReadFileBytes(path, kLargest);
  if (file.status != texfab::ReadStatus::Ok || file.longer || file.bytes.size() % 3 != 0) {
    std::fprintf(stderr, "map_quality: cannot read %s as raw RGB\n", path);
    return false;
  }
  pixels.resize(file.bytes.size() / 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = {file.bytes[3 * i], file.bytes[3 * i + 1], file.bytes[3 * i + 2]};
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: map_quality WIDTH ORIGINAL MAPPED...\n", stderr);
    return 2;
  }
  const int width = std::atoi(argv[1]);
  std::vector<texfab::Rgb> original, mapped;
  if (width <= 0 || !ReadRgb(argv[2], original)) return 1;
  for (int i = 3; i < argc; ++i) {
    if (!ReadRgb(argv[i], mapped) || mapped.size() != original.size()) return 1;
    const texfab::MappingError e = texfab::MeasureMappingError(original, mapped, width);
    std::printf("%.4f %.4f %.4f\n", e.mean, e.blurred, e.max);
  }
  return 0;
}
