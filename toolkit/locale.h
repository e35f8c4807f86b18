#pragma once
// The user's number and date conventions: the number test and parse used on
// every edit, and the display patterns used to fill and report values.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tavo32::toolkit {

class Locale {
 public:
  // en-US style: "1,234.5", "Tuesday, June 3, 1997", "2:05:09 PM".
  static Locale English();
  // de-DE style: "1.234,5", "Dienstag, 3. Juni 1997", "14:05:09".
  static Locale German();
  // From the environment (LC_ALL, else LC_NUMERIC, else LANG): German-style
  // for de_*, English-style otherwise, with the separators the C library reports.
  static Locale FromEnvironment();

  std::string_view DecimalSeparator() const { return decimal_; }
  std::string_view ThousandsSeparator() const { return thousands_; }

  // Whether the text is a number in this locale: optional blanks, a sign, digits
  // with thousands separators (in groups of three), a decimal separator and an
  // exponent ("1,234.5", " -7 ", "2.5E3", ".5"). Empty and lone signs are not.
  bool IsNumber(std::string_view text) const;
  // The value of a text that IsNumber accepts; nullopt otherwise.
  std::optional<double> ToDouble(std::string_view text) const;

  // A number's text with the thousands separators of its whole part taken out ("2,450.5" ->
  // "2450.5") or put in every three digits ("24500" -> "24,500"); every other character stays.
  // A text that is no number comes back as it is.
  std::string WithoutGrouping(std::string_view text) const;
  std::string WithGrouping(std::string_view text) const;

  // Formats with one of "#,##0", "#,##0.0", "#,##0.0#", "#,##0.00", "0.0", "0.00",
  // "0.0#", "0.0##", "#,000", "0%" (or any pattern of that grammar), halves
  // rounded away from zero. An empty pattern gives Plain().
  std::string Format(double value, std::string_view pattern) const;
  // Shortest decimal text of up to 15 significant digits, no thousands separators.
  std::string Plain(double value) const;

  std::string LongDate(const std::tm& when) const;
  std::string LongTime(const std::tm& when) const;

 private:
  enum class Style { kEnglish, kGerman };
  Locale(Style style, std::string decimal, std::string thousands);

  Style style_;
  std::string decimal_;
  std::string thousands_;
};

}  // namespace tavo32::toolkit
