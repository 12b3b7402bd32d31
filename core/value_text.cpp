#include "core/value_text.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace quindra {
namespace {

constexpr int kDecimalsBelowTen = 17;
constexpr int kSignificantDigits = 18;
constexpr std::size_t kMinimumWidth = 3;

struct WrittenOut {
  std::string integer;
  std::string fraction;
};

WrittenOut SplitAt(const std::string& digits, std::size_t integer_digits) {
  if (digits.size() <= integer_digits) {
    return {digits + std::string(integer_digits - digits.size(), '0'), ""};
  }
  return {digits.substr(0, integer_digits), digits.substr(integer_digits)};
}

// The C library writes the exact value rounded to nearest, as the reports need. Under the C
// locale the point never turns into a comma. (std::to_chars would do the same, but its tables
// cost the window a few hundred kilobytes of resident memory.)
// conversion: 'f' for fixed decimals, 'e' for scientific notation.
std::string PrintedInCLocale(char conversion, int precision, double value) {
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const locale_t previous = uselocale(c_locale);
  char buffer[400];  // the widest double in %f with 17 decimals has 309 + 18 characters
  const int length = std::snprintf(buffer, sizeof buffer, conversion == 'e' ? "%.*e" : "%.*f",
                                   precision, value);
  uselocale(previous);
  freelocale(c_locale);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, 399)));
}

WrittenOut WriteOutBelowTen(double magnitude) {
  const std::string text = PrintedInCLocale('f', kDecimalsBelowTen, magnitude);
  return {text.substr(0, 1), text.substr(2)};  // one digit, the point, 17 digits
}

WrittenOut WriteOutSignificant(double magnitude) {
  const std::string text =
      PrintedInCLocale('e', kSignificantDigits - 1, magnitude);  // d.ddd...e+XX
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return {text, ""};  // inf or nan: no digits to round
  int exponent = 0;
  const char* exponent_begin = text.c_str() + e + 2;  // past "e+"; the magnitude is >= 10
  std::from_chars(exponent_begin, text.c_str() + text.size(), exponent);
  return SplitAt(text.substr(0, 1) + text.substr(2, e - 2), static_cast<std::size_t>(exponent) + 1);
}

// Adds one unit in the last place, carrying through nines (999 becomes 1000).
void IncrementDigits(std::string& digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

std::string CutToDecimals(WrittenOut written, std::size_t decimals) {
  written.fraction.resize(std::max(written.fraction.size(), decimals + 1), '0');
  std::string kept = written.integer + written.fraction.substr(0, decimals);
  if (written.fraction[decimals] >= '5') IncrementDigits(kept);
  kept.insert(kept.size() - decimals, 1, '.');
  return kept;
}

std::string DecimalText(double value, std::size_t decimals) {
  const double magnitude = std::fabs(value);
  const WrittenOut written =
      magnitude < 10.0 ? WriteOutBelowTen(magnitude) : WriteOutSignificant(magnitude);
  // Not "-" + text: GCC 12 at -O3 warns falsely (-Wrestrict) inside that operator+.
  std::string text = CutToDecimals(written, decimals);
  if (value < 0.0) text.insert(0, 1, '-');
  if (text.size() < kMinimumWidth) text.insert(0, kMinimumWidth - text.size(), ' ');
  return text;
}

}  // namespace

std::string AverageText(double value) { return DecimalText(value, 1); }

std::string DeviationText(double value) { return DecimalText(value, 2); }

}  // namespace quindra
