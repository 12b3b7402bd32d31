#pragma once

#include <QJsonDocument>

#include "import/observation.h"

namespace quindra {

// Clue's measurements.json (an array of {type, date, value}) and its older .cluedata backup
// ({"data": [{"day", "period", ...}]}, with or without "version", or the bare array). Values
// may be a text, an {"option": ...} object or an array of either. Throws BrokenSource.
Observations ParseClueJson(const QJsonDocument& document);

// Whether the document has the shape of either.
bool IsClueJson(const QJsonDocument& document);

}  // namespace quindra
