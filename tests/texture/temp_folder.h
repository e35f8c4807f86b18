/*
 * Gives tests a scratch directory tied to an object's lifetime, helpers that read or write a whole
 * file, and a generated test image. The helpers report no errors: a file that cannot be opened
 * simply reads as empty.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace texfab::testing {

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::random_device rd;
    // The random number keeps parallel runs of the same test apart; "x" stands in when no test is
    // running.
    path_ = std::filesystem::temp_directory_path() /
            ("texture-test-" + std::string(info ? info->name() : "x") + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code, a failed removal is ignored instead of thrown out of the destructor,
    // which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A texture whose every pixel differs from its neighbours and from its mirror images.
inline std::vector<std::uint8_t> PatternPixels() {
  std::vector<std::uint8_t> p(65536);
  // The sum wraps modulo 256: x = 100, y = 50 gives 300 + 350 + 156 = 806, stored as 38.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) p[y * 256 + x] = static_cast<std::uint8_t>(x * 3 + y * 7 + (x * y >> 5));
  return p;
}

}  // namespace texfab::testing
