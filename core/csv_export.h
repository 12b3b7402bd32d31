#pragma once

#include <string>
#include <string_view>

#include "core/cycle_record.h"
#include "core/text_sink.h"

namespace quindra {

// A CSV text (RFC 4180, UTF-8 with a byte order mark so spreadsheets pick the encoding, CR LF):
// a header row, then one row per mark in date order, marks of one day in the record's order,
// first days before other marks: the date, the mark's character, the mark in words, and on a
// first day the length of the cycle it begins (up to the next first day in stored order, as
// the statistics count it), "še traja" on the last one.
void WriteCsv(const CycleRecord& record, const TextSink& sink);
// The same text whole.
std::string CsvText(const CycleRecord& record);

// A field quoted when it holds a comma, a double quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace quindra
