/*
 * Turns a day count into a Slovenian date, in figures or in words, by way of ToCivilDate; the
 * names come from fixed tables, so no locale is consulted.
 */
#include "core/slovenian_date.h"

#include <array>

namespace quindra {
namespace {

constexpr char kNoBreakSpace[] = "\u00A0";

// From Monday; day 0 of the count was a Saturday.
constexpr std::array<const char*, 7> kWeekdays = {"ponedeljek", "torek",  "sreda",  "četrtek",
                                                  "petek",      "sobota", "nedelja"};
constexpr DayCount32 kWeekdayOfDayZero = 5;

constexpr std::array<const char*, 12> kMonthsGenitive = {
    "januarja", "februarja", "marca",     "aprila",  "maja",     "junija",
    "julija",   "avgusta",   "septembra", "oktobra", "novembra", "decembra"};

// The remainder of a negative day is negative in C++, so 7 is added before the index is formed:
// day -1 gives (-1 + 7 + 5) % 7 = 4, petek, the day before the sobota of day 0.
const char* Weekday(DayCount32 day) {
  const DayCount32 index = ((day % 7) + 7 + kWeekdayOfDayZero) % 7;
  return kWeekdays[static_cast<std::size_t>(index)];
}

}  // namespace

std::string SlovenianDate(DayCount32 day) {
  const CivilDate date = ToCivilDate(day);
  return std::to_string(date.day) + "." + kNoBreakSpace + std::to_string(date.month) + "." +
         kNoBreakSpace + std::to_string(date.year);
}

std::string SlovenianDateInWords(DayCount32 day) {
  const CivilDate date = ToCivilDate(day);
  return std::string(Weekday(day)) + ", " + std::to_string(date.day) + "." + kNoBreakSpace +
         kMonthsGenitive[date.month - 1] + " " + std::to_string(date.year);
}

}  // namespace quindra
