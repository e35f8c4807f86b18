/*
 * Pins down how `Locale` formats, parses and groups numbers and writes dates in the English and
 * German styles. The number tables give the expected result for both locales in one row, so a row
 * shows where the styles differ. Formatting, parsing and grouping are separate entry points, and
 * the grouping test ties two of them together: a text with and without its separators has to parse
 * to the same value. The environment test is the one that changes process-wide state, through
 * LC_ALL.
 */
#include "toolkit/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavo32::toolkit {
namespace {

// One value and pattern with the expected text in each locale. The pattern is written with English
// separators for both columns: "#,##0.0" turns 1234.25 into "1,234.3" and, in German, "1.234,3".
struct FormatCase {
  double value;
  const char* pattern;
  const char* english;
  const char* german;
};

// A `0` in a pattern always yields a digit and a `#` only a needed one, so "0.0#" gives "3.0" for
// 3 but "3.14" for 3.14159, and "#,000" pads 5 to "005". The percent pattern scales before it
// rounds: 0.125 becomes 12.5 and then "13%".
TEST(LocaleFormat, EveryPatternInBothLocales) {
  const FormatCase cases[] = {
      {1234567.4, "#,##0", "1,234,567", "1.234.567"},
      {0.5, "#,##0", "1", "1"},  // halves away from zero, not to even
      {2.5, "#,##0", "3", "3"},
      {-2.5, "#,##0", "-3", "-3"},
      {-1234.44, "#,##0", "-1,234", "-1.234"},
      {0, "#,##0", "0", "0"},
      {1234.25, "#,##0.0", "1,234.3", "1.234,3"},
      {999.96, "#,##0.0", "1,000.0", "1.000,0"},  // carry into a new group
      {6.0, "#,##0.0#", "6.0", "6,0"},
      {6.5625, "#,##0.0#", "6.56", "6,56"},
      {6.625, "#,##0.0#", "6.63", "6,63"},
      {12345.678, "#,##0.00", "12,345.68", "12.345,68"},
      {-0.125, "#,##0.00", "-0.13", "-0,13"},
      {1234.56, "0.0", "1234.6", "1234,6"},
      {0.05, "0.0", "0.1", "0,1"},
      {2.675, "0.00", "2.68", "2,68"},  // 2.67499999... in binary, 2.675 as typed
      {1.005, "0.00", "1.01", "1,01"},
      {-0.004, "0.00", "0.00", "0,00"},  // no sign on a rounded zero
      {3, "0.0#", "3.0", "3,0"},
      {3.14159, "0.0#", "3.14", "3,14"},
      {-7.1, "0.0#", "-7.1", "-7,1"},
      {0.1234, "0.0##", "0.123", "0,123"},
      {0.0005, "0.0##", "0.001", "0,001"},
      {1.5, "0.0##", "1.5", "1,5"},
      {5, "#,000", "005", "005"},
      {89500, "#,000", "89,500", "89.500"},
      {-42, "#,000", "-042", "-042"},
      {1, "0%", "100%", "100%"},
      {0, "0%", "0%", "0%"},
      {0.125, "0%", "13%", "13%"},
  };
  const auto english = Locale::English();
  const auto german = Locale::German();
  for (const auto& c : cases) {
    EXPECT_EQ(english.Format(c.value, c.pattern), c.english) << c.value << " " << c.pattern;
    EXPECT_EQ(german.Format(c.value, c.pattern), c.german) << c.value << " " << c.pattern;
  }
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored slightly above 0.3 and still
// reads "0.3", while a third shows fifteen threes.
TEST(LocaleFormat, PlainIsTheShortestTextOfFifteenDigits) {
  const FormatCase cases[] = {
      {0.1, "", "0.1", "0,1"},
      {1.0 / 3.0, "", "0.333333333333333", "0,333333333333333"},
      {0.1 + 0.2, "", "0.3", "0,3"},
      {65535, "", "65535", "65535"},
      {-2.5, "", "-2.5", "-2,5"},
      {1e20, "", "1E+20", "1E+20"},
      {-0.0, "", "0", "0"},
  };
  for (const auto& c : cases) {
    // English goes through Plain and German through Format, so the table holds both entry points
    // to the same digits.
    EXPECT_EQ(Locale::English().Plain(c.value), c.english);
    EXPECT_EQ(Locale::German().Format(c.value, c.pattern), c.german);
  }
}

// An empty optional means that the text is not a number in that locale.
struct ParseCase {
  const char* text;
  std::optional<double> english;
  std::optional<double> german;
};

// A separator is accepted only where the locale allows it: ",123" is 0.123 in German, but in
// English a group separator cannot lead. Blanks around a number are allowed, and a value too large
// for a double is refused instead of becoming infinity.
TEST(LocaleParse, NumberTestAndConversion) {
  const ParseCase cases[] = {
      {"1234.5", 1234.5, std::nullopt},
      {"1,234.5", 1234.5, std::nullopt},
      {"1.234,5", std::nullopt, 1234.5},
      {"1,234,567", 1234567, std::nullopt},
      {" -7 ", -7, -7},
      {"+3", 3, 3},
      {"2.5E3", 2500, std::nullopt},
      {"2,5e-1", std::nullopt, 0.25},
      {".5", 0.5, std::nullopt},
      {"5.", 5, std::nullopt},
      {"1,5", std::nullopt, 1.5},
      {"1.5", 1.5, std::nullopt},  // German: not a group of three, so not 15
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"1e", std::nullopt, std::nullopt},
      {",123", std::nullopt, 0.123},
      {"1,23", std::nullopt, 1.23},
      {"1e999", std::nullopt, std::nullopt},
  };
  const auto english = Locale::English();
  const auto german = Locale::German();
  for (const auto& c : cases) {
    // Comparing optionals checks acceptance and value together, and the value exactly.
    EXPECT_EQ(english.ToDouble(c.text), c.english) << "en '" << c.text << "'";
    EXPECT_EQ(german.ToDouble(c.text), c.german) << "de '" << c.text << "'";
    EXPECT_EQ(english.IsNumber(c.text), c.english.has_value()) << c.text;
  }
}

TEST(LocaleDates, LongDateAndTime) {
  std::tm when{};
  // `std::tm` counts years from 1900 and months from 0, so 97 and 5 mean June 1997. The weekday is
  // filled in by hand because nothing here normalises the structure.
  when.tm_year = 97;
  when.tm_mon = 5;
  when.tm_mday = 28;
  when.tm_wday = 6;
  when.tm_hour = 14;
  when.tm_min = 5;
  when.tm_sec = 9;
  EXPECT_EQ(Locale::English().LongDate(when), "Saturday, June 28, 1997");
  EXPECT_EQ(Locale::English().LongTime(when), "2:05:09 PM");
  EXPECT_EQ(Locale::German().LongDate(when), "Samstag, 28. Juni 1997");
  EXPECT_EQ(Locale::German().LongTime(when), "14:05:09");
  // Hour 0 is the edge of the twelve-hour clock: it is written as 12 AM, not 0.
  when.tm_hour = 0;
  EXPECT_EQ(Locale::English().LongTime(when), "12:05:09 AM");
}

struct GroupingCase {
  const char* grouped;   // as a box shows it outside the focus
  const char* ungrouped;  // with the focus
};

// Only the integer digits are regrouped; sign, blanks, decimals and exponent come through
// unchanged, as in "+12,345.678" and "1,234E3".
TEST(LocaleGrouping, SeparatorsGoAndComeBackAroundTheFocus) {
  const std::pair<Locale, std::vector<GroupingCase>> locales[] = {
      {Locale::English(),
       {{"2,450", "2450"}, {"24,500", "24500"}, {"245", "245"}, {"-1,234,567.5", "-1234567.5"},
        {" 1,000 ", " 1000 "}, {"+12,345.678", "+12345.678"}, {"1,234E3", "1234E3"}, {"0.5", "0.5"}}},
      {Locale::German(), {{"2.450", "2450"}, {"24.500", "24500"}, {"-1.234,5", "-1234,5"}, {"6,0", "6,0"}}},
  };
  for (const auto& [locale, cases] : locales) {
    for (const auto& c : cases) {
      EXPECT_EQ(locale.WithoutGrouping(c.grouped), c.ungrouped) << c.grouped;
      EXPECT_EQ(locale.WithGrouping(c.ungrouped), c.grouped) << c.ungrouped;
      // Grouping a text that is already grouped must not add a second set of separators.
      EXPECT_EQ(locale.WithGrouping(c.grouped), c.grouped) << c.grouped;
      EXPECT_EQ(locale.ToDouble(c.grouped), locale.ToDouble(c.ungrouped)) << c.grouped;
    }
  }
  // A text that is no number stays as it is, whichever way.
  for (const char* text : {"2,4500", "abc", "", "-", "1,2,3"}) {
    // Stripping the comma from "2,4500" would turn a refused text into the valid number 24500, so
    // malformed grouping has to survive both calls.
    EXPECT_EQ(Locale::English().WithoutGrouping(text), text);
    EXPECT_EQ(Locale::English().WithGrouping(text), text);
  }
  EXPECT_EQ(Locale::German().WithoutGrouping("1.5"), "1.5");
}

TEST(LocaleEnvironment, GermanNamesPickGermanStyle) {
  // The last argument makes setenv overwrite a value inherited from the shell, which would
  // otherwise decide the outcome.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(Locale::FromEnvironment().DecimalSeparator(), ",");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Locale::FromEnvironment().DecimalSeparator(), ".");
  // Removed so that the "C" setting does not carry over into tests run later in the same process.
  unsetenv("LC_ALL");
}

}  // namespace
}  // namespace tavo32::toolkit
