#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quindra {

// The whole-day arithmetic needs the 80-bit x87 format so that k times a stored double and
// the distance comparisons stay exact.
static_assert(std::numeric_limits<long double>::digits == 64);

// Nearest integer, ties to the even one (28.5 -> 28, 29.5 -> 30). Relies on the default
// floating-point rounding mode, which nothing in the program changes.
inline std::int64_t RoundHalfEven(long double value) { return std::llrint(value); }

}  // namespace quindra
