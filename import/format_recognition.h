#pragma once

#include <QJsonDocument>
#include <optional>
#include <string_view>

#include "import/import_format.h"

namespace quindra {

// How many bytes from the start of a source are looked at to tell its format: enough for
// Apple Health's document type declaration before its root element.
inline constexpr int kHeadSize = 64 * 1024;

// A format told from the start of a text (a header row, an XML root, lines of dates); nothing
// when it is JSON, whose format only its keys tell, or nothing we know.
std::optional<SourceFormat> RecogniseHead(std::string_view head, int today_year);

// Whether the text starts as JSON: an object or an array after blanks and a byte order mark.
bool LooksLikeJson(std::string_view head);

// A JSON format told from the document's keys.
std::optional<SourceFormat> RecogniseJson(const QJsonDocument& document);

}  // namespace quindra
