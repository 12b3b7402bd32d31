/*
 * Reads the date spellings of the import's sources into day counts, giving nothing for a text that
 * is not a date. Number and Skip move a position through the text, and IsoDate and SlovenianDate
 * are built on them. The public functions differ in what they allow around the date. All of them
 * end in ValidDate, which refuses days that do not exist.
 */
#include "import/source_date.h"

#include <charconv>
#include <cstddef>

namespace quindra {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to max_digits digits at position; advances it.
std::optional<int> Number(std::string_view text, std::size_t& position, std::size_t min_digits,
                          std::size_t max_digits) {
  const std::size_t start = position;
  while (position < text.size() && IsDigit(text[position]) && position - start < max_digits) {
    ++position;
  }
  if (position - start < min_digits) return std::nullopt;
  // A digit still waiting means the number is too long: "123" with at most two digits fails
  // instead of being read as 12. The position has moved by then, so a caller gives up or starts
  // again from its own position.
  if (position < text.size() && IsDigit(text[position])) return std::nullopt;
  int value = 0;
  std::from_chars(text.data() + start, text.data() + position, value);
  return value;
}

bool Skip(std::string_view text, std::size_t& position, char c) {
  if (position >= text.size() || text[position] != c) return false;
  ++position;
  return true;
}

void SkipBlanks(std::string_view text, std::size_t& position) {
  while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) ++position;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// min_digits is for the month and the day; the year takes exactly four. "2025-1-6" passes with 1
// and fails with 2. What follows the date is not checked: position stops right after it and the
// caller decides.
std::optional<DayCount32> IsoDate(std::string_view text, std::size_t min_digits,
                                  std::size_t& position) {
  const auto year = Number(text, position, 4, 4);
  if (!year || !Skip(text, position, '-')) return std::nullopt;
  const auto month = Number(text, position, min_digits, 2);
  if (!month || !Skip(text, position, '-')) return std::nullopt;
  const auto day = Number(text, position, min_digits, 2);
  if (!day) return std::nullopt;
  return ValidDate(*year, *month, *day);
}

// Takes the latest year with these two digits that is not after today's: in 2025, "25" is 2025 and
// "26" is 1926.
int FullYear(int two_digits, int today_year) {
  const int century = today_year - today_year % 100;
  const int year = century + two_digits;
  return year <= today_year ? year : year - 100;
}

std::optional<DayCount32> SlovenianDate(std::string_view text, int today_year) {
  std::size_t position = 0;
  const auto day = Number(text, position, 1, 2);
  if (!day || !Skip(text, position, '.')) return std::nullopt;
  SkipBlanks(text, position);
  const auto month = Number(text, position, 1, 2);
  if (!month || !Skip(text, position, '.')) return std::nullopt;
  SkipBlanks(text, position);
  const std::size_t year_start = position;
  auto year = Number(text, position, 2, 4);
  if (!year) return std::nullopt;
  const std::size_t digits = position - year_start;
  // Number lets two to four digits through, but three make no year in either form.
  if (digits == 3) return std::nullopt;
  if (digits == 2) year = FullYear(*year, today_year);
  // The period after the year is optional, so the result is not looked at; the next line refuses
  // anything beyond it.
  Skip(text, position, '.');
  if (position != text.size()) return std::nullopt;
  return ValidDate(*year, *month, *day);
}

}  // namespace

std::optional<DayCount32> ValidDate(int year, int month, int day) {
  // Comes before the casts to unsigned, which would turn a negative number into a huge one.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const DayCount32 count =
      FromCivilDate(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // A day its month lacks, such as 30 February, does not come back the same and is refused, so no
  // table of month lengths or leap years is needed here.
  const CivilDate back = ToCivilDate(count);
  if (back.year != year || back.month != static_cast<unsigned>(month) ||
      back.day != static_cast<unsigned>(day)) {
    return std::nullopt;
  }
  return count;
}

std::optional<DayCount32> IsoDatePrefix(std::string_view text) {
  std::size_t position = 0;
  const auto date = IsoDate(text, 2, position);
  if (!date) return std::nullopt;
  // Only a blank or "T" may follow, and the rest is ignored: "2025-01-06T23:30" is 6 January as
  // written, with no shift for a time zone.
  if (position < text.size() && text[position] != ' ' && text[position] != 'T') {
    return std::nullopt;
  }
  return date;
}

std::optional<DayCount32> CompactDate(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  int year = 0;
  int month = 0;
  int day = 0;
  // All eight characters are known to be digits, so these reads cannot fail: "20250103" gives
  // 2025, 1 and 3.
  std::from_chars(text.data(), text.data() + 4, year);
  std::from_chars(text.data() + 4, text.data() + 6, month);
  std::from_chars(text.data() + 6, text.data() + 8, day);
  return ValidDate(year, month, day);
}

std::optional<DayCount32> ListDate(std::string_view text, int today_year) {
  text = Trimmed(text);
  // The size is checked so that a lone quote is not taken for both the opening and the closing
  // one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = Trimmed(text.substr(1, text.size() - 2));
  }
  std::size_t position = 0;
  // A valid ISO date with anything after it is refused at once. An invalid one, such as
  // "2025-02-30", goes on to SlovenianDate and fails there too, since a day has at most two
  // digits.
  if (const auto iso = IsoDate(text, 1, position)) {
    if (position == text.size()) return iso;
    return std::nullopt;
  }
  return SlovenianDate(text, today_year);
}

}  // namespace quindra
