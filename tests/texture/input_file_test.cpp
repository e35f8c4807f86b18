// r8tool's input reading: what it keeps and the reason it gives, on the shared bounded reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_folder.h"
#include "texture/r8tool/input_file.h"

namespace texfab::r8tool {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

constexpr std::size_t kLimit = 10;

std::vector<std::uint8_t> Counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  return bytes;
}

TEST(InputFile, KeepsWhatFitsAndSaysWhyTheRestIsRefused) {
  TempFolder dir;
  WriteBytes(dir / "empty", {});
  WriteBytes(dir / "fits", Counting(kLimit));
  WriteBytes(dir / "larger", Counting(kLimit + 1));
  struct Case {
    const char* name;
    LongerFile longer;
    std::string error;  // empty: read
    std::size_t kept;
  };
  const Case cases[] = {
      {"empty", LongerFile::Refuse, "", 0},
      {"fits", LongerFile::Refuse, "", kLimit},
      {"larger", LongerFile::Refuse, "too large to be a texture (11 bytes)", 0},
      {"larger", LongerFile::KeepStart, "", kLimit},
      {"missing", LongerFile::Refuse, "cannot open: No such file or directory", 0},
      {".", LongerFile::Refuse, "is a folder, not a file", 0},
  };
  for (const Case& c : cases) {
    const InputFile in = ReadInputFile(dir / c.name, kLimit, c.longer);
    EXPECT_EQ(in.ok, c.error.empty()) << c.name;
    EXPECT_EQ(in.error, c.error) << c.name;
    EXPECT_EQ(in.bytes, std::vector<std::uint8_t>(Counting(c.kept))) << c.name;
  }
}

// A pipe tells no size: it is read one byte past the limit to learn that it holds more.
TEST(InputFile, APipeHoldingMoreThanTheLimitIsRefusedOrCut) {
  TempFolder dir;
  const auto fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (LongerFile longer : {LongerFile::Refuse, LongerFile::KeepStart}) {
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // a FIFO opened both ways does not block
    ASSERT_GE(writer, 0);
    const std::vector<std::uint8_t> bytes = Counting(kLimit + 5);
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const InputFile in = ReadInputFile(fifo, kLimit, longer);
    ::close(writer);
    if (longer == LongerFile::Refuse) {
      EXPECT_FALSE(in.ok);
      EXPECT_EQ(in.error, "too large to be a texture (more than 10 bytes)");
      EXPECT_TRUE(in.bytes.empty());
    } else {
      EXPECT_TRUE(in.ok) << in.error;
      EXPECT_EQ(in.bytes, Counting(kLimit));
    }
  }
}

}  // namespace
}  // namespace texfab::r8tool
