#pragma once

#include <string_view>

#include "import/observation.h"

namespace quindra {

// drip's drip-data.csv: one row a day, columns found by their header names, so older and newer
// versions of its schema read alike. Throws BrokenSource.
Observations ParseDripCsv(std::string_view text);

// Whether a header line is drip's.
bool IsDripHeader(std::string_view first_line);

}  // namespace quindra
