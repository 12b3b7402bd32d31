#pragma once

#include <optional>
#include <string_view>

#include "core/day_number.h"

namespace quindra {

// The day of a calendar line: a signed 32-bit decimal with leading spaces and one sign
// allowed, kept modulo 65536. Empty when the text is not such a number.
std::optional<DayNumber> ParseDayText(std::string_view text);

}  // namespace quindra
