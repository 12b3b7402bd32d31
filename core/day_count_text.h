#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quindra {

// A whole number of days with the word that agrees with it: "1 dan", "2 dneva", "3 dnevi",
// "5 dni", "101 dan"; the Slovenian form follows the last two digits.
std::string DayCountText(std::int32_t days);

// A span of days after a verb ("zamuja 3 dni", "traja 2 dneva"): the accusative, in which 3
// and 4 take "dni" like 5, while 1 and 2 keep "dan" and "dneva".
std::string DayCountAccusativeText(std::int32_t days);

// Days with decimals, given as the reports write them ("28.3", padded or not), in the
// program's own texts: a decimal comma and the genitive singular, "28,3 dneva".
std::string DecimalDayCountText(std::string_view decimal);

// A median of cycle lengths, whole or a half: "28 dni", "28,5 dneva"; a whole one needs no ",0".
std::string MedianDayCountText(double median);

}  // namespace quindra
