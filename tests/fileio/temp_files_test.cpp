#include "fileio/temp_files.h"

#include <gtest/gtest.h>

#include <string>

namespace fileio {
namespace {

// A temporary name fits the folder's longest name for every process id and counter, stays the
// same for one target (so its leftovers are found again) and differs between targets.
TEST(TempFiles, TemporaryNamesFitAndTellTargetsApart) {
  const std::string start(240, 'x');
  const std::string one = TempFileName(start + "1.R8", 4194304, 4294967295u, 255);
  const std::string two = TempFileName(start + "2.R8", 4194304, 4294967295u, 255);
  EXPECT_LE(one.size(), 255u);
  EXPECT_NE(one.substr(0, one.find(".4194304")), two.substr(0, two.find(".4194304")));
  EXPECT_EQ(TempFileName(start + "1.R8", 7, 1, 255).substr(0, 40), one.substr(0, 40));
  EXPECT_EQ(TempFileName("RUNWAY.R8", 12, 3, 255), ".RUNWAY.R8.12-3.tmp");  // short names as they were
  EXPECT_LE(TempFileName(std::string(100, 'y'), 4194304, 4294967295u, 100).size(), 100u);
  // Multibyte characters are not cut in half.
  std::string utf8;
  for (int i = 0; i < 120; ++i) utf8 += "\xC3\xA4";
  const std::string cut = TempFileName(utf8, 1, 1, 255);
  const std::size_t tilde = cut.find('~');
  ASSERT_NE(tilde, std::string::npos);
  EXPECT_EQ((tilde - 1) % 2, 0u);
}

// A name too long for its room keeps its start and gains a hash of the whole; one that fits stays.
TEST(TempFiles, FittedNamesKeepTheirStartAndDifferByTheirHash) {
  EXPECT_EQ(FittedName("RUNWAY.BAK", 251), "RUNWAY.BAK");
  const std::string a = FittedName(std::string(300, 'a') + "1", 251);
  const std::string b = FittedName(std::string(300, 'a') + "2", 251);
  EXPECT_EQ(a.size(), 251u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(0, 234), std::string(234, 'a'));
  EXPECT_LE(FittedName(std::string(300, 'z'), 5).size(), 17u);
}

}  // namespace
}  // namespace fileio
