#include "core/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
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

// to_chars ignores the locale, so the point never turns into a comma.
WrittenOut WriteOutBelowTen(double magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed, kDecimalsBelowTen);
  const std::string text(buffer, result.ptr);  // one digit, the point, 17 digits
  return {text.substr(0, 1), text.substr(2)};
}

WrittenOut WriteOutSignificant(double magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string text(buffer, result.ptr);  // d.ddd...e+XX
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
