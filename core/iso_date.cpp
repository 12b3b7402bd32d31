/*
 * Turns a day number into zero-padded year, month and day digits; both public forms share one
 * formatter and differ only in the separator.
 */
#include "core/iso_date.h"

#include <cstdio>

namespace quindra {
namespace {

std::string Formatted(DayCount32 day, const char* separator) {
  const CivilDate date = ToCivilDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%s%02u%s%02u", date.year, separator, date.month, separator,
                date.day);
  return text;
}

}  // namespace

std::string IsoDate(DayCount32 day) { return Formatted(day, "-"); }

std::string IsoBasicDate(DayCount32 day) { return Formatted(day, ""); }

}  // namespace quindra
