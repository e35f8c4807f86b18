/*
 * Checks the conversion of report texts to Windows-1252 and the upper-casing of text already in
 * that code page. Valid UTF-8 is converted, with "?" for characters the page lacks, and bytes that
 * are not valid UTF-8 stay as they are.
 */
#include "report/windows1252.h"

#include <gtest/gtest.h>

namespace tavo32::report {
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
  // E9 drops by 32 to C9, but 9A, 9C and 9E drop by 16, and FF goes to 9F. F7 is a division sign,
  // not a letter, so it must not become D7; DF has no capital in this page.
  EXPECT_EQ(UpperWindows1252("\xE9\xF7\xFF\x9A\x9C\x9E\xDF"), "\xC9\xF7\x9F\x8A\x8C\x8E\xDF");
}

}  // namespace
}  // namespace tavo32::report
