// Writes the compressed form of raw R8 textures, for the batch benchmark's compressed input set.
//
//   compress-r8 IN_DIR OUT_DIR
// Every file of IN_DIR that is a raw texture and has a shorter compressed form is written under
// the same name to OUT_DIR; prints how many were.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "texture/r8_encoder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: compress-r8 IN_DIR OUT_DIR\n", stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  constexpr std::size_t kRawSize = 256 * 256;
  std::size_t written = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (raw.size() != kRawSize) continue;
    const auto packed = texfab::CompressR8(raw);
    if (!packed) continue;
    std::ofstream out(fs::path(argv[2]) / entry.path().filename(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
    if (!out) {
      std::fprintf(stderr, "compress-r8: cannot write into %s\n", argv[2]);
      return 1;
    }
    ++written;
  }
  std::printf("%zu\n", written);
  return 0;
}
