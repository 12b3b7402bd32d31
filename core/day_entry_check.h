#pragma once

#include <cstddef>

#include "core/day_entry.h"
#include "core/result.h"

namespace quindra {

// The limits of what may be typed or imported.
inline constexpr int kLowestTemperature = 3400;    // 34.00 °C
inline constexpr int kHighestTemperature = 4300;   // 43.00 °C
inline constexpr std::size_t kLongestNote = 2000;  // code points

// Whether `entry` may be taken as typed or imported: every value from its list, a temperature
// within 34.00–43.00 °C taken at a time of the day, a note of UTF-8 text of at most 2000
// characters; otherwise the first fault, in Slovenian. A value equal to `kept`'s (as read from
// the file, unknown ones included) passes unchecked, so a value a newer version wrote does not
// block a change of another field.
Status CheckDayEntry(const DayEntry& entry, const DayEntry& kept = {});

}  // namespace quindra
