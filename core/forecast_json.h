#pragma once

#include <string>

#include "core/cycle_forecast.h"

namespace quindra {

// The forecast as one JSON object on one line: ISO dates, window bounds inclusive, shares as
// fractions from 0 to 1, null where there is nothing to say, an empty list as [].
std::string ForecastJson(const CycleForecast& forecast);

}  // namespace quindra
