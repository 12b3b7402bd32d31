#pragma once

#include <QJsonDocument>

#include "import/observation.h"

namespace quindra {

// Flo's JSON: {"operationalData": {"cycles": [{"period_start_date", ...}], other lists of
// dated entries}}. A date is its first ten characters, with or without a time after them.
// Entries marked deleted are counted, not taken. Throws BrokenSource.
Observations ParseFloJson(const QJsonDocument& document);

bool IsFloJson(const QJsonDocument& document);

}  // namespace quindra
