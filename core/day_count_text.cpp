/*
 * Joins a day count to the Slovenian word form it takes. Whole numbers choose it by their last two
 * digits, decimals get one fixed form, and a median takes either path.
 */
#include "core/day_count_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/value_text.h"

namespace quindra {

std::string DayCountText(std::int32_t days) {
  // The remainder comes before abs, so even the lowest int32 has a magnitude that fits; -101
  // leaves 1 and takes "dan".
  const std::int32_t last_two = std::abs(days % 100);
  const char* word = "dni";
  if (last_two == 1) word = "dan";
  if (last_two == 2) word = "dneva";
  if (last_two == 3 || last_two == 4) word = "dnevi";
  return std::to_string(days) + " " + word;
}

std::string DayCountAccusativeText(std::int32_t days) {
  const std::int32_t last_two = std::abs(days % 100);
  if (last_two == 3 || last_two == 4) return std::to_string(days) + " dni";
  return DayCountText(days);
}

std::string DecimalDayCountText(std::string_view decimal) {
  const std::size_t first = decimal.find_first_not_of(' ');
  std::string text(first == std::string_view::npos ? std::string_view() : decimal.substr(first));
  std::replace(text.begin(), text.end(), '.', ',');
  return text + " dneva";
}

std::string MedianDayCountText(double median) {
  // The bound keeps the cast to int32 defined. NaN fails the first test and infinity the second.
  if (median == std::floor(median) && std::abs(median) < 2147483647.0)
    return DayCountText(static_cast<std::int32_t>(median));
  return DecimalDayCountText(AverageText(median));
}

}  // namespace quindra
