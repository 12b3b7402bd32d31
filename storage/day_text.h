#pragma once

#include <optional>
#include <string_view>

#include "core/day_number.h"

namespace quindra {

struct ParsedDay {
  DayNumber Day = 0;
  bool OutOfRange = false;  // the number lay outside 0 to 65535; Day holds its low 16 bits
};

// The day of a calendar line: a signed 32-bit decimal with leading spaces and one sign
// allowed, kept modulo 65536. Empty when the text is not such a number.
std::optional<ParsedDay> ParseDayText(std::string_view text);

}  // namespace quindra
