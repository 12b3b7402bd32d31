#pragma once

#include <string>

namespace quindra {

// The average with one decimal and the deviation with two, always with a point whatever the
// locale. The value is first written out with 18 digits and only then cut, so a double just
// below a tie (28.15 is stored as 28.1499999999999986) rounds up at two decimals but down at one.
std::string AverageText(double value);
std::string DeviationText(double value);

}  // namespace quindra
