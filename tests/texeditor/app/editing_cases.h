// Tables of key scripts run through the real texfab binary: a test texture goes in on the
// command line, the keys run, and Save As writes the texture that comes out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "texfab_runner.h"

namespace texfab::testing {

using Pixels = std::vector<std::uint8_t>;

// Every index occurs, no two rows or columns are alike and the texture has no symmetry, so a
// flip, a turn or a lost row shows.
inline std::uint8_t TestPixel(int x, int y) {
  return static_cast<std::uint8_t>(x + 2 * y + (x * y) % 7);
}
inline Pixels TestTexture() {
  Pixels p(65536);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) p[static_cast<std::size_t>(y * 256 + x)] = TestPixel(x, y);
  return p;
}
inline std::uint8_t& At(Pixels& p, int x, int y) {
  return p[static_cast<std::size_t>((y & 255) * 256 + (x & 255))];
}
inline std::uint8_t At(const Pixels& p, int x, int y) {
  return p[static_cast<std::size_t>((y & 255) * 256 + (x & 255))];
}
// A texture built from another by a coordinate map: out(x, y) = in(from(x, y)).
inline Pixels Remap(const Pixels& in, const std::function<std::pair<int, int>(int, int)>& from) {
  Pixels out(65536);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      auto [fx, fy] = from(x, y);
      At(out, x, y) = At(in, fx, fy);
    }
  return out;
}
inline Pixels FlippedVertically(const Pixels& p) {
  return Remap(p, [](int x, int y) { return std::pair{x, 255 - y}; });
}
inline Pixels FlippedHorizontally(const Pixels& p) {
  return Remap(p, [](int x, int y) { return std::pair{255 - x, y}; });
}
inline Pixels TurnedPlus90(const Pixels& p) {
  return Remap(p, [](int x, int y) { return std::pair{255 - y, x}; });
}
inline Pixels TurnedMinus90(const Pixels& p) {
  return Remap(p, [](int x, int y) { return std::pair{y, 255 - x}; });
}
// Every pixel of colour `from` becomes `to`.
inline Pixels Replaced(Pixels p, std::uint8_t from, std::uint8_t to) {
  for (std::uint8_t& v : p)
    if (v == from) v = to;
  return p;
}
inline Pixels WithPixel(Pixels p, int x, int y, std::uint8_t colour) {
  At(p, x, y) = colour;
  return p;
}

using Point = std::pair<int, int>;

// The texture with the given pixels painted in one colour.
inline std::function<Pixels(const Pixels&)> Painted(std::initializer_list<Point> points, std::uint8_t colour = 0) {
  std::vector<Point> list(points);
  return [list, colour](const Pixels& p) {
    Pixels out = p;
    for (auto [x, y] : list) At(out, x, y) = colour;
    return out;
  };
}

struct EditCase {
  const char* keys;
  std::function<Pixels(const Pixels&)> expected;  // from the texture that went in
};

// A sandbox with IN.R8 in its work folder; each case runs texfab on it with the case's keys, then
// Esc back to the main menu (where Esc does nothing) and "F A OUT.R8 {Enter} {Alt+X}", and
// compares OUT.R8 with the expected texture.
class EditingE2E : public ::testing::Test {
 protected:
  static constexpr const char* kSaveFromAnywhere = " {Esc} {Esc} {Esc} F A OUT.R8 {Enter} {Alt+X}";

  EditingE2E() : box(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  std::filesystem::path Work(const std::string& name) const { return box.Work() / name; }

  void RunCases(std::span<const EditCase> cases, const Pixels& input = TestTexture(),
                const std::string& settings = "") {
    for (const EditCase& c : cases) {
      box.WriteSettings(settings);
      WriteBytes(Work("IN.R8"), input);
      std::filesystem::remove(Work("OUT.R8"));
      RunResult run = box.Run({"IN.R8"}, std::string(c.keys) + kSaveFromAnywhere);
      ASSERT_EQ(run.exitCode, 0) << c.keys << "\n" << run.output;
      const Pixels out = ReadBytes(Work("OUT.R8"));
      const Pixels want = c.expected(input);
      ASSERT_EQ(out.size(), want.size()) << c.keys;
      EXPECT_TRUE(out == want) << c.keys << ": " << FirstDifference(out, want);
    }
  }

  static std::string FirstDifference(const Pixels& out, const Pixels& want) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] != want[i]) {
        return "first difference at (" + std::to_string(i % 256) + ", " + std::to_string(i / 256) +
               "): " + std::to_string(out[i]) + " instead of " + std::to_string(want[i]);
      }
    }
    return "none";
  }

  TexfabSandbox box;
};

inline Pixels Same(const Pixels& p) { return p; }

}  // namespace texfab::testing
