#pragma once

#include <cstdint>

#include "core/extended_float.h"

namespace quindra {

// Nearest integer, ties to the even one (28.5 -> 28, 29.5 -> 30); the value must fit an int64.
inline std::int64_t RoundHalfEven(double value) { return ExtendedFloat(value).RoundHalfEven(); }

// numerator / denominator (denominator > 0) to the nearest integer, ties to the even one,
// computed exactly in integers.
inline std::int64_t QuotientRoundedHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  if (remainder < 0) {  // division truncates toward zero; step down to the floor
    remainder += denominator;
    --quotient;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace quindra
