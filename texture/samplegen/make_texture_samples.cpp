// Draws the bundled sample texture, a runway in a field, in indices of the built-in palette, and
// writes it raw (RUNWAY.R8) and compressed (RUNWAYC.R8) into the folder given.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "texture/file_writer.h"
#include "texture/r8_bitmap.h"
#include "texture/r8_encoder.h"

namespace {

using texfab::R8Bitmap;

// Palette indices used (built-in palette ramps).
constexpr std::uint8_t kGrassDark = 47;    // green ramp 44-55
constexpr std::uint8_t kSoilDark = 88;     // tan ramp 86-94
constexpr std::uint8_t kAsphalt = 10;      // grey ramp 0-31
constexpr std::uint8_t kShoulder = 14;
constexpr std::uint8_t kPaint = 31;        // white
constexpr std::uint8_t kEdgeLight = 121;   // fixed yellow

// A small deterministic generator, so the samples are the same on every machine.
class Lcg {
 public:
  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_ = 0x5EED;
};

void Rect(R8Bitmap& t, int x0, int y0, int x1, int y1, std::uint8_t index) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) t.SetPixel(x, y, index);
}

R8Bitmap DrawRunway() {
  R8Bitmap t;
  Lcg rng;
  // Field: patches of 8 x 4 pixels in shades of green, with strips of ploughed soil.
  for (int y = 0; y < 256; y += 4) {
    for (int x = 0; x < 256; x += 8) {
      const bool soil = (x / 32 + y / 64) % 5 == 0;
      const std::uint8_t base = soil ? kSoilDark : kGrassDark;
      Rect(t, x, y, x + 8, y + 4, static_cast<std::uint8_t>(base + rng.Below(soil ? 3 : 4)));
    }
  }
  // Runway along y, centred: shoulders, asphalt, edge lines, threshold bars and centre dashes.
  Rect(t, 88, 0, 168, 256, kShoulder);
  Rect(t, 96, 0, 160, 256, kAsphalt);
  Rect(t, 98, 0, 100, 256, kPaint);
  Rect(t, 156, 0, 158, 256, kPaint);
  for (int bar = 0; bar < 6; ++bar) Rect(t, 104 + bar * 9, 8, 109 + bar * 9, 40, kPaint);
  for (int y = 56; y < 256; y += 32) Rect(t, 127, y, 129, y + 16, kPaint);
  // Edge lights every 16 rows, and a few worn spots on the asphalt.
  for (int y = 4; y < 256; y += 16) {
    t.SetPixel(93, y, kEdgeLight);
    t.SetPixel(162, y, kEdgeLight);
  }
  for (int i = 0; i < 40; ++i) {
    const int x = 102 + rng.Below(52);
    const int y = 44 + rng.Below(200);
    if (t.GetPixel(x, y) == kAsphalt) Rect(t, x, y, x + 2, y + 1, static_cast<std::uint8_t>(kAsphalt + 1 + rng.Below(2)));
  }
  return t;
}

bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const texfab::WriteOutcome written = texfab::WriteFileSafely(path, bytes);
  if (written.ok()) return true;
  std::fprintf(stderr, "make_texture_samples: %s\n", written.Message().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_texture_samples FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  R8Bitmap runway = DrawRunway();
  auto compressed = texfab::CompressR8(runway.Pixels());
  if (!compressed) {
    std::fprintf(stderr, "make_texture_samples: the sample has no compressed form\n");
    return 1;
  }
  // Check the stream with the decoder before shipping it.
  R8Bitmap check, work;
  check.ReadR8Bytes(*compressed);
  if (texfab::DecompressR8(check, work) != 1 ||
      !std::equal(runway.Pixels().begin(), runway.Pixels().end(), check.Pixels().begin())) {
    std::fprintf(stderr, "make_texture_samples: the compressed sample does not decode back\n");
    return 1;
  }
  if (!Write(folder / "RUNWAY.R8", runway.Pixels()) || !Write(folder / "RUNWAYC.R8", *compressed)) return 1;
  std::printf("RUNWAY.R8 65536 bytes, RUNWAYC.R8 %zu bytes\n", compressed->size());
  return 0;
}
