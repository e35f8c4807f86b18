#include "toolkit/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tavo32::toolkit {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a string of decimal digits; returns the carry.
bool Increment(std::string& digits) {
  // Works from the right and stops at the first digit below 9: "129" becomes "130". "99" becomes
  // "00" with the carry returned, and the caller has to put the leading 1 in front.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

std::string Grouped(const std::string& digits, std::string_view separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A separator goes in wherever the number of digits still to come is a multiple of three. With
    // seven digits that is before positions 1 and 4, as in 1,234,567; the test on i keeps one from
    // leading "123456".
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

struct Pattern {
  bool grouping = false;
  bool percent = false;
  int minInt = 0;
  int minFrac = 0;
  int maxFrac = 0;
};

// Reads a pattern such as "#,##0.0#%" into grouping, percent, at least one whole digit, and one to
// two decimals. A '#' in the whole part adds nothing, since whole digits are not cut off. The
// pattern is written with ',' and '.' in every locale.
Pattern ParsePattern(std::string_view text) {
  Pattern p;
  if (!text.empty() && text.back() == '%') {
    p.percent = true;
    text.remove_suffix(1);
  }
  const auto point = text.find('.');
  // Without a point the count is npos, which takes the whole text.
  const auto intPart = text.substr(0, point);
  const auto fracPart = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  for (char c : intPart) {
    if (c == ',') p.grouping = true;
    if (c == '0') ++p.minInt;
  }
  for (char c : fracPart) {
    if (c == '0') ++p.minFrac;
    if (c == '0' || c == '#') ++p.maxFrac;
  }
  return p;
}

const std::array<const char*, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> kGermanDays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                "Donnerstag", "Freitag", "Samstag"};
// The escapes are the UTF-8 bytes of the umlaut. The literal can go on directly because 'r' is not
// a hexadecimal digit.
const std::array<const char*, 12> kGermanMonths = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                                                   "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

std::string LocaleName() {
  // The usual order of precedence for the numeric category: the first variable that is set and not
  // empty decides.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

}  // namespace

Locale::Locale(Style style, std::string decimal, std::string thousands)
    : style_(style), decimal_(std::move(decimal)), thousands_(std::move(thousands)) {}

Locale Locale::English() { return Locale(Style::kEnglish, ".", ","); }
Locale Locale::German() { return Locale(Style::kGerman, ",", "."); }

Locale Locale::FromEnvironment() {
  const std::string name = LocaleName();
  // The language prefix alone picks the style and the default separators, so "de_AT" counts as
  // German. The system's separators may replace the defaults below, but the style stays.
  Locale locale = name.rfind("de", 0) == 0 ? German() : English();
  // These names keep the English defaults; the C locale itself has no thousands separator.
  if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return locale;
  // Gives null when the system does not have the named locale, and the defaults then stand.
  if (locale_t handle = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {
    // Copied into strings before freelocale, as the returned pointers may not outlive the handle.
    const std::string decimal = nl_langinfo_l(RADIXCHAR, handle);
    const std::string thousands = nl_langinfo_l(THOUSEP, handle);
    freelocale(handle);
    // A separator pair the parser could confuse is worse than the defaults.
    if (!decimal.empty() && !thousands.empty() && decimal != thousands) {
      locale.decimal_ = decimal;
      locale.thousands_ = thousands;
    }
  }
  return locale;
}

// Accepts an optional sign, digits with or without grouping, decimals and an exponent, and nothing
// else. In English "1,234.5" is collected as "1234.5", while "1,23" and "12,3456" are refused.
std::optional<double> Locale::ToDouble(std::string_view text) const {
  text = Trim(text);
  std::string canonical;
  std::size_t i = 0;
  // Compares whole strings, because a separator can take several bytes in UTF-8. An empty
  // separator does not match, which also keeps the grouping loop from running without progress.
  auto consume = [&](std::string_view token) {
    if (!token.empty() && text.substr(i, token.size()) == token) {
      i += token.size();
      return true;
    }
    return false;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A leading plus is dropped, because from_chars does not accept one; after the exponent mark
    // it does.
    if (text[i] == '-') canonical += '-';
    ++i;
  }
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    canonical += text[i++];
    ++digits;
  }
  // Thousands separators only between whole groups of three digits.
  while (digits > 0 && consume(thousands_)) {
    for (int k = 0; k < 3; ++k) {
      if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
      canonical += text[i++];
    }
    // A fourth digit in a row means that this was not a group of three.
    if (i < text.size() && IsDigit(text[i])) return std::nullopt;
  }
  if (consume(decimal_)) {
    canonical += '.';
    while (i < text.size() && IsDigit(text[i])) {
      canonical += text[i++];
      ++digits;
    }
  }
  // Digits on either side of the decimal separator are enough, so "5." and ".5" pass, but a lone
  // sign or separator does not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    canonical += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) canonical += text[i++];
    int exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
      canonical += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  // Also turns down a number too large for a double, such as "1e999".
  if (ec != std::errc() || end != canonical.data() + canonical.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool Locale::IsNumber(std::string_view text) const { return ToDouble(text).has_value(); }

namespace {

// A number's text around its whole part: what stands before it (blanks, sign), its digits without
// separators, and the rest (decimals, exponent, blanks).
struct WholePart {
  // The two views point into the text that was split, so a WholePart must not outlive it.
  std::string_view before;
  std::string digits;
  std::string_view after;
};

WholePart SplitWholePart(std::string_view text, std::string_view thousands) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  WholePart part{text.substr(0, i), {}, {}};
  while (i < text.size()) {
    if (IsDigit(text[i])) {
      // A separator is skipped only once a digit has been seen. " -1,234.50" splits into " -",
      // "1234" and ".50".
      part.digits += text[i++];
    } else if (!part.digits.empty() && !thousands.empty() && text.substr(i, thousands.size()) == thousands) {
      i += thousands.size();
    } else {
      break;
    }
  }
  part.after = text.substr(i);
  return part;
}

}  // namespace

std::string Locale::WithoutGrouping(std::string_view text) const {
  // Text that is no number comes back unchanged, so a half-typed or wrong entry is not altered.
  if (!IsNumber(text)) return std::string(text);
  const WholePart part = SplitWholePart(text, thousands_);
  return std::string(part.before) + part.digits + std::string(part.after);
}

std::string Locale::WithGrouping(std::string_view text) const {
  if (!IsNumber(text)) return std::string(text);
  const WholePart part = SplitWholePart(text, thousands_);
  // Works on the text and not on its value, so typed decimals survive: "1234.50" becomes
  // "1,234.50" in English. Separators already there are removed first and do not double.
  return std::string(part.before) + Grouped(part.digits, thousands_) + std::string(part.after);
}

std::string Locale::Format(double value, std::string_view patternText) const {
  if (patternText.empty() || !std::isfinite(value)) return Plain(value);
  const Pattern pattern = ParsePattern(patternText);
  // Scaled before rounding, so the pattern's decimals apply to the percentage: 0.1234 with "0.0%"
  // gives 12.3%.
  if (pattern.percent) value *= 100;

  // Work on the 15 significant decimal digits of the magnitude, so that a value
  // like 2.675 (2.67499999... in binary) rounds as the decimal it stands for.
  std::array<char, 64> buffer{};
  // Fourteen places after the first digit make the 15 digits. 2.675 comes out as
  // 2.67500000000000e+00, and with "0.00" the 5 in the third place rounds it up to 2.68.
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific, 14);
  if (ec != std::errc()) return Plain(value);
  const std::string sci(buffer.data(), end);
  std::string digits;
  for (std::size_t k = 0; k < sci.size() && sci[k] != 'e'; ++k) {
    if (IsDigit(sci[k])) digits += sci[k];
  }
  const int exponent = std::atoi(sci.c_str() + sci.find('e') + 1);
  const int pointPos = exponent + 1;  // digits before the decimal point
  std::string intDigits;
  std::string fracDigits;
  const int count = static_cast<int>(digits.size());
  if (pointPos <= 0) {
    intDigits = "0";
    // For 0.05 the exponent is -2 and pointPos is -1, so one zero goes before the digits and the
    // fraction starts with "05".
    fracDigits = std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
  } else if (pointPos >= count) {
    // Beyond 15 digits the number is filled up with zeros: 1e20 has pointPos 21 and gets six of
    // them.
    intDigits = digits + std::string(static_cast<std::size_t>(pointPos - count), '0');
  } else {
    intDigits = digits.substr(0, static_cast<std::size_t>(pointPos));
    fracDigits = digits.substr(static_cast<std::size_t>(pointPos));
  }

  const auto maxFrac = static_cast<std::size_t>(pattern.maxFrac);
  if (fracDigits.size() > maxFrac) {
    const bool roundUp = fracDigits[maxFrac] >= '5';  // half away from zero
    fracDigits.resize(maxFrac);
    if (roundUp) {
      // Whole part and fraction are joined so that a carry can cross the point. 9.996 with two
      // decimals gives "999", which turns into "000" with a carry, then "1000", and is split again
      // into "10" and "00".
      std::string all = intDigits + fracDigits;
      if (Increment(all)) all.insert(all.begin(), '1');
      intDigits = all.substr(0, all.size() - maxFrac);
      fracDigits = all.substr(all.size() - maxFrac);
    }
  }
  // Drops the zeros in places marked '#', down to the number of decimals the pattern demands.
  while (fracDigits.size() > static_cast<std::size_t>(pattern.minFrac) && fracDigits.back() == '0') {
    fracDigits.pop_back();
  }
  const auto firstNonZero = intDigits.find_first_not_of('0');
  // Leading zeros go first and the pattern's minimum is then filled up. 0.5 gives ".50" with
  // "#.00" and "0.50" with "0.00".
  intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);
  if (intDigits.size() < static_cast<std::size_t>(pattern.minInt)) {
    intDigits.insert(0, static_cast<std::size_t>(pattern.minInt) - intDigits.size(), '0');
  }

  // Looks at the rounded digits, so -0.001 with "0.00" prints as "0.00" and not as a negative
  // zero.
  const bool zero = (intDigits + fracDigits).find_first_not_of('0') == std::string::npos;
  std::string out = value < 0 && !zero ? "-" : "";
  out += pattern.grouping ? Grouped(intDigits, thousands_) : intDigits;
  if (!fracDigits.empty()) out += decimal_ + fracDigits;
  if (pattern.percent) out += '%';
  return out;
}

std::string Locale::Plain(double value) const {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Catches negative zero as well, which would otherwise print with a sign.
  if (value == 0) return "0";
  std::array<char, 64> buffer{};
  // Fifteen significant digits hide the binary remainder, so the sum of 0.1 and 0.2 shows as 0.3.
  // Very large or small values come out with an exponent, such as 1E+20.
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  std::string text(buffer.data(), end);
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '.') {
      out += decimal_;
    } else if (text[k] == 'e') {
      out += 'E';
    } else {
      out += text[k];
    }
  }
  return out;
}

std::string Locale::LongDate(const std::tm& when) const {
  // A weekday or month out of range falls back on the first name, which keeps the array lookups in
  // bounds.
  const int day = when.tm_wday < 0 || when.tm_wday > 6 ? 0 : when.tm_wday;
  const int month = when.tm_mon < 0 || when.tm_mon > 11 ? 0 : when.tm_mon;
  const std::string year = std::to_string(when.tm_year + 1900);
  const auto d = static_cast<std::size_t>(day);
  const auto m = static_cast<std::size_t>(month);
  if (style_ == Style::kGerman) {
    return std::string(kGermanDays[d]) + ", " + std::to_string(when.tm_mday) + ". " + kGermanMonths[m] + " " + year;
  }
  return std::string(kEnglishDays[d]) + ", " + kEnglishMonths[m] + " " + std::to_string(when.tm_mday) + ", " + year;
}

std::string Locale::LongTime(const std::tm& when) const {
  if (style_ == Style::kGerman) {
    return TwoDigits(when.tm_hour) + ":" + TwoDigits(when.tm_min) + ":" + TwoDigits(when.tm_sec);
  }
  // Hours 0 and 12 both show as 12 and only the suffix tells them apart; 13 becomes 1 PM.
  const int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
  return std::to_string(hour12) + ":" + TwoDigits(when.tm_min) + ":" + TwoDigits(when.tm_sec) +
         (when.tm_hour < 12 ? " AM" : " PM");
}

}  // namespace tavo32::toolkit
