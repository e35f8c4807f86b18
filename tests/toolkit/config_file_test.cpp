/*
 * Writes configuration files into a temporary folder, rewrites one key through WriteConfigValues,
 * and compares the raw bytes as well as the values ReadConfigValues gives back. A write returns an
 * empty optional on success and holds something on failure. The raw comparison shows that other
 * lines stay untouched, which the reader alone could not, since it skips lines it cannot parse.
 */
#include "toolkit/config_file.h"

#include <gtest/gtest.h>

#include "tests/editor/temp_files.h"
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavo32::toolkit {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, so a stray line end or control byte shows up in a
// comparison.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConfigFile : public ::testing::Test {
 protected:
  tavo32::testing::ScopedTempFolder folder_{"tavo32-config"};
  // Bound from folder_, so it must stay declared after it: members are initialised in declaration
  // order.
  const fs::path& dir_ = folder_.path();
};

TEST_F(ConfigFile, RewritesOneKeyAndKeepsEveryOtherLine) {
  const fs::path conf = dir_ / "tavo32.conf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next call reads it.
  std::ofstream(conf) << "# mine\nSupportAddress=a@b\nRecentFile=/old.air\n";
  ASSERT_FALSE(WriteConfigValues(conf.string(), "RecentFile", {"/x.air", "/y.air"}).has_value());
  EXPECT_EQ(ReadText(conf), "# mine\nSupportAddress=a@b\nRecentFile=/x.air\nRecentFile=/y.air\n");
  EXPECT_EQ(ReadConfigValues(conf.string(), "RecentFile"), (std::vector<std::string>{"/x.air", "/y.air"}));
}

// A file too large to be read whole is never rewritten from its first part; a FIFO is not waited on.
TEST_F(ConfigFile, NeverCutsAFileAndNeverWaits) {
  const fs::path conf = dir_ / "tavo32.conf";
  // The RecentFile line starts 1,048,596 bytes in: 19 bytes of first line, 1 MiB of filler and a
  // newline. A writer that kept just the first MiB would lose it.
  const std::string huge = "SupportAddress=a@b\n" + std::string(1u << 20, '#') + "\nRecentFile=/end.air\n";
  std::ofstream(conf) << huge;
  // Reading still finds a key near the start; it is the write that refuses such a file.
  EXPECT_EQ(ReadConfigValues(conf.string(), "SupportAddress"), std::vector<std::string>{"a@b"});
  EXPECT_TRUE(WriteConfigValues(conf.string(), "RecentFile", {"/x.air"}).has_value());
  EXPECT_EQ(ReadText(conf), huge);

  const fs::path pipe = dir_ / "pipe.conf";
  // Nothing opens the other end of the pipe, so a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(ReadConfigValues(pipe.string(), "RecentFile").empty());
  EXPECT_TRUE(WriteConfigValues(pipe.string(), "RecentFile", {"/x.air"}).has_value());
  // A write that renamed a new file over the pipe would leave a regular file here.
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

// Whatever a path holds, it is stored as one line of printable text and reads back unchanged.
TEST_F(ConfigFile, EveryValueIsOneEscapedLineAndReadsBack) {
  // Each row is a value and its stored form. U+0085 is valid UTF-8 but a control character, so
  // both its bytes are escaped, while the letter in the last row stays.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"/x.air\nSupportAddress=attacker@example.org", "/x.air\\x0ASupportAddress=attacker@example.org"},
      {"/x.air\rSupportAddress=a@b", "/x.air\\x0DSupportAddress=a@b"},
      {"/a\x01" "b.air", "/a\\x01b.air"},
      {"/tab\there.air", "/tab\\x09here.air"},
      {"/bad-\xFF\xC3.air", "/bad-\\xFF\\xC3.air"},
      {"/c1-\xC2\x85.air", "/c1-\\xC2\\x85.air"},
      {"/del\x7F.air", "/del\\x7F.air"},
      {"/back\\slash.air", "/back\\\\slash.air"},
      {" /blank at ends.air ", "\\x20/blank at ends.air\\x20"},
      {"/Flughafen-\xC3\xA4.air", "/Flughafen-\xC3\xA4.air"},  // valid UTF-8 stays as it is
  };
  const fs::path conf = dir_ / "tavo32.conf";
  for (const auto& [value, stored] : rows) {
    SCOPED_TRACE(stored);
    std::ofstream(conf, std::ios::trunc) << "SupportAddress=planes@example.org\n";
    ASSERT_FALSE(WriteConfigValues(conf.string(), "RecentFile", {value}).has_value());
    EXPECT_EQ(ReadText(conf), "SupportAddress=planes@example.org\nRecentFile=" + stored + "\n");
    EXPECT_EQ(ReadConfigValues(conf.string(), "RecentFile"), std::vector<std::string>{value});
    // Had the line feed of the first row been stored raw, a second SupportAddress would be read
    // here.
    EXPECT_EQ(ReadConfigValues(conf.string(), "SupportAddress"), std::vector<std::string>{"planes@example.org"});
  }
}

// A line this program would never write is no value, and a rewrite leaves it as it was.
TEST_F(ConfigFile, ALineThatDoesNotParseIsIgnoredAndKept) {
  const fs::path conf = dir_ / "tavo32.conf";
  // An unknown escape, a hex escape with one digit, a raw control byte, and a line without a key.
  const std::string odd = "RecentFile=/old\\q.air\nRecentFile=/cut\\x4\nRecentFile=/ctl\x01.air\nno equals sign\n";
  std::ofstream(conf) << odd << "RecentFile=/good.air\n";
  EXPECT_EQ(ReadConfigValues(conf.string(), "RecentFile"), std::vector<std::string>{"/good.air"});
  ASSERT_FALSE(WriteConfigValues(conf.string(), "RecentFile", {"/new.air"}).has_value());
  EXPECT_EQ(ReadText(conf), odd + "RecentFile=/new.air\n");
}

}  // namespace
}  // namespace tavo32::toolkit
