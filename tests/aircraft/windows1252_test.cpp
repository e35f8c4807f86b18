#include "aircraft/windows1252.h"

#include <gtest/gtest.h>

namespace tavo32 {
namespace {

TEST(Windows1252, Utf8BecomesTheCodePageAndEightBitTextStays) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain ASCII\r\n\t", "plain ASCII\r\n\t"},
      {"\xC3\xA9\xC3\x9F\xC3\xBF", "\xE9\xDF\xFF"},          // é ß ÿ
      {"\xE2\x82\xAC \xE2\x80\x9C\xC5\xA0\xE2\x80\x9D", "\x80 \x93\x8A\x94"},  // € “Š”
      {"1\xE2\x80\x93" "2 \xE2\x80\x94", "1\x96" "2 \x97"},               // en and em dash
      {"\xE4\xB8\xAD", "?"},                                  // not in the code page
      {"\xF0\x9F\x98\x80", "?"},
      {"Caf\xE9", "Caf\xE9"},                                 // 8-bit already
      {"\xC3", "\xC3"},                                       // cut-off sequence
      {"\xC0\xAF", "\xC0\xAF"},                               // overlong: not UTF-8
      {"\xED\xA0\x80", "\xED\xA0\x80"},                       // surrogate: not UTF-8
      {"\x80\x9F", "\x80\x9F"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToWindows1252(c.in), c.out) << c.in;
}

TEST(Windows1252, UpperCase) {
  EXPECT_EQ(UpperWindows1252("sparrow-fs6.air"), "SPARROW-FS6.AIR");
  EXPECT_EQ(UpperWindows1252("\xE9\xF7\xFF\x9A\x9C\x9E\xDF"), "\xC9\xF7\x9F\x8A\x8C\x8E\xDF");
}

TEST(Windows1252, FileTextShowsAsUtf8AndGoesBackUnchanged) {
  const struct {
    std::string bytes, utf8;
  } cases[] = {
      {"Sparrow 180", "Sparrow 180"},
      {"Caf\xE9 \xDF\xFF", "Caf\xC3\xA9 \xC3\x9F\xC3\xBF"},
      {"\x80\x93\x8A\x94", "\xE2\x82\xAC\xE2\x80\x9C\xC5\xA0\xE2\x80\x9D"},
      {"1\x96" "2 \x97", "1\xE2\x80\x93" "2 \xE2\x80\x94"},  // en and em dash
      {"\x81", "\xEF\xBF\xBD"},  // undefined in the code page
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromWindows1252(c.bytes), c.utf8) << c.bytes;
    if (c.bytes != "\x81") {
      EXPECT_EQ(ToWindows1252(FromWindows1252(c.bytes)), c.bytes) << c.bytes;
    }
  }
  // Every defined byte survives the round trip through a text box.
  for (int b = 1; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(ToWindows1252(FromWindows1252(one)), one) << b;
  }
}

// Plain ASCII runs of every length up to two words, between characters of the upper half.
TEST(Windows1252, AsciiRunsOfEveryLengthBetweenOtherCharacters) {
  std::string utf8, bytes;
  for (int n = 0; n <= 17; ++n) {
    const std::string run(static_cast<std::size_t>(n), static_cast<char>('a' + n));
    utf8 += run + "\xE2\x82\xAC";  // the euro sign, 0x80
    bytes += run + "\x80";
  }
  EXPECT_EQ(ToWindows1252(utf8), bytes);
  EXPECT_EQ(FromWindows1252(bytes), utf8);
  EXPECT_EQ(ToWindows1252(utf8 + "tail"), bytes + "tail");
}

}  // namespace
}  // namespace tavo32
