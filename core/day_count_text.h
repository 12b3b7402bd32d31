#pragma once

#include <cstdint>
#include <string>

namespace quindra {

// A whole number of days with the word that agrees with it: "1 dan", "2 dneva", "3 dnevi",
// "5 dni", "101 dan"; the Slovenian form follows the last two digits.
std::string DayCountText(std::int32_t days);

}  // namespace quindra
