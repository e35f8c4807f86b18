#include "toolkit/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavo32::toolkit {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavo32-config-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ConfigFile, RewritesOneKeyAndKeepsEveryOtherLine) {
  const fs::path conf = dir_ / "tavo32.conf";
  std::ofstream(conf) << "# mine\nSupportAddress=a@b\nRecentFile=/old.air\n";
  ASSERT_FALSE(WriteConfigValues(conf.string(), "RecentFile", {"/x.air", "/y.air"}).has_value());
  EXPECT_EQ(ReadText(conf), "# mine\nSupportAddress=a@b\nRecentFile=/x.air\nRecentFile=/y.air\n");
  EXPECT_EQ(ReadConfigValues(conf.string(), "RecentFile"), (std::vector<std::string>{"/x.air", "/y.air"}));
}

// A file too large to be read whole is never rewritten from its first part; a FIFO is not waited on.
TEST_F(ConfigFile, NeverCutsAFileAndNeverWaits) {
  const fs::path conf = dir_ / "tavo32.conf";
  const std::string huge = "SupportAddress=a@b\n" + std::string(1u << 20, '#') + "\nRecentFile=/end.air\n";
  std::ofstream(conf) << huge;
  EXPECT_EQ(ReadConfigValues(conf.string(), "SupportAddress"), std::vector<std::string>{"a@b"});
  EXPECT_TRUE(WriteConfigValues(conf.string(), "RecentFile", {"/x.air"}).has_value());
  EXPECT_EQ(ReadText(conf), huge);

  const fs::path pipe = dir_ / "pipe.conf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(ReadConfigValues(pipe.string(), "RecentFile").empty());
  EXPECT_TRUE(WriteConfigValues(pipe.string(), "RecentFile", {"/x.air"}).has_value());
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace tavo32::toolkit
