#pragma once

#include <string_view>

#include "import/observation.h"

namespace quindra {

// The CSV that Quindra exports: columns "Datum" and "Oznaka" found by name, so added columns
// do no harm. "M" is a first day; any other mark comes back as the kind it was written from.
// Throws BrokenSource.
Observations ParseQuindraCsv(std::string_view text);

bool IsQuindraCsvHeader(std::string_view first_line);

}  // namespace quindra
