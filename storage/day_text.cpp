/*
 * Converts the day text of a calendar line to a day number. ParseDayText skips leading blanks and
 * takes one optional sign, and ParseMagnitude accepts nothing but digits after it, so "12 " and a
 * lone "-" are refused.
 */
#include "storage/day_text.h"

#include <cstdint>
#include <limits>

namespace quindra {

namespace {

// Ten digits reach at most 9999999999, which fits in 64 bits, so the sum below cannot overflow;
// the exact 32-bit limits are checked by ParseDayText.
constexpr std::size_t kMaxInt32Digits = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The magnitude of a run of digits, or empty when it is not one or exceeds 32 bits' reach.
std::optional<std::int64_t> ParseMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
  }
  // Leading zeros do not count towards the range.
  const std::size_t first_significant = digits.find_first_not_of('0');
  if (first_significant == std::string_view::npos) return 0;
  digits.remove_prefix(first_significant);
  if (digits.size() > kMaxInt32Digits) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<ParsedDay> ParseDayText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::optional<std::int64_t> magnitude = ParseMagnitude(text);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  // The cast keeps the low 16 bits: -1 becomes 65535 and 70000 becomes 4464, both flagged as out
  // of range.
  return ParsedDay{.Day = static_cast<DayNumber>(static_cast<std::uint32_t>(value)),
                   .OutOfRange = value < 0 || value > std::numeric_limits<DayNumber>::max()};
}

}  // namespace quindra
