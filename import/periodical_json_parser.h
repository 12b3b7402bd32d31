#pragma once

#include <QJsonDocument>

#include "import/observation.h"

namespace quindra {

// The JSON inside Periodical's .json.gz backup: an array of sections ({"version"}, {"data"},
// {"options"}, {"notes"}, {"symptoms"}), every value a text, dates as "20250103". Event type 1
// is a first day, 2 a further day of a period, 0 a placeholder. Throws BrokenSource.
Observations ParsePeriodicalJson(const QJsonDocument& document);

bool IsPeriodicalJson(const QJsonDocument& document);

}  // namespace quindra
