// `tavo32 screenshot DIR` as a whole program: every page lands as a 1280 x 800 PNG.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the built program through the shell and judges it by its exit status and the files it
// leaves. Output directories are deleted before a run, so an old picture can't satisfy a check.
// Picture sizes are read straight from the PNG header, and a file that is missing, too short or
// not a PNG counts as 0 x 0, which fails the size checks.
struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Width and height from a PNG's IHDR chunk.
Size PngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The signature takes 8 bytes, the chunk length and type 4 each; width then starts at byte 16
  // and height at 20, so 24 bytes suffice.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {};
  // PNG numbers are big-endian: the bytes 0, 0, 5, 0 give 5 * 256 = 1280.
  auto word = [&](std::size_t at) {
    return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 |
           std::uint32_t{head[at + 3]};
  };
  return {word(16), word(20)};
}

TEST(ScreenshotCommand, WritesTheStartScreenAndEveryTab) {
  const std::filesystem::path dir = std::filesystem::path(PROJECT_BINARY_DIR) / "snaps" / "tavo32";
  std::filesystem::remove_all(dir);
  const std::filesystem::path errors = std::filesystem::path(PROJECT_BINARY_DIR) / "screenshot-stderr.txt";
  // The quotes keep paths with spaces whole. Error output goes to a file, whose size must be zero
  // afterwards.
  const std::string command = std::string("\"") + TAVO32_BINARY + "\" screenshot \"" + dir.string() + "\" >/dev/null 2>\"" +
                              errors.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Qt's platform notes are no news to the user.
  EXPECT_EQ(std::filesystem::file_size(errors), 0u) << std::ifstream(errors).rdbuf();
  for (const char* name : {"start", "tab0-description", "tab1-general", "tab2-airframe", "tab3-engines",
                           "tab3-engines-jet", "tab4-miscellaneous", "tab5-reference"}) {
    const auto size = PngSize(dir / (std::string(name) + ".png"));
    EXPECT_EQ(size.width, 1280u) << name;
    EXPECT_EQ(size.height, 800u) << name;
  }
}

// With a file the Tables window is drawn too; the FS6 jet's and the FS5 piston's stay in
// build/snaps/tables-<sample>/ for review.
TEST(ScreenshotCommand, DrawsTheTablesWindowOfAFile) {
  for (const char* sample : {"tern-fs6", "sparrow-fs51"}) {
    const std::filesystem::path dir =
        std::filesystem::path(PROJECT_BINARY_DIR) / "snaps" / (std::string("tables-") + sample);
    std::filesystem::remove_all(dir);
    const std::string file = std::string(PROJECT_SOURCE_DIR) + "/samples/aircraft/" + sample + ".air";
    const std::string command =
        std::string("\"") + TAVO32_BINARY + "\" screenshot \"" + dir.string() + "\" \"" + file + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << sample;
    const auto size = PngSize(dir / "tables.png");
    EXPECT_GE(size.width, 700u) << sample;
    EXPECT_GE(size.height, 400u) << sample;
  }
}

TEST(ScreenshotCommand, WrongCommandLineIsAUsageError) {
  const std::string command = std::string("\"") + TAVO32_BINARY + "\" screenshot >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code; WEXITSTATUS is meaningful only after a
  // normal exit. A shell that can't find the program gives 127, so 2 comes from the program
  // itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
