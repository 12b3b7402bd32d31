#include "core/iso_date.h"

#include <cstdio>

namespace quindra {
namespace {

std::string Formatted(DayCount32 day, const char* format) {
  const CivilDate date = ToCivilDate(day);
  char text[16];
  std::snprintf(text, sizeof text, format, date.year, date.month, date.day);
  return text;
}

}  // namespace

std::string IsoDate(DayCount32 day) { return Formatted(day, "%04d-%02u-%02u"); }

std::string IsoBasicDate(DayCount32 day) { return Formatted(day, "%04d%02u%02u"); }

}  // namespace quindra
