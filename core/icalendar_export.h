#pragma once

#include <string>
#include <string_view>

#include "core/cycle_record.h"

namespace quindra {

struct IcalendarOptions {
  // The calendar's name (its file's base name). It goes into every UID, so two calendars
  // imported into one calendar program never update each other's events.
  std::string CalendarName;
  // DTSTAMP, a UTC date-time such as "20260314T080000Z".
  std::string Stamp;
};

// An iCalendar (RFC 5545) text with one all-day event per mark, per predicted first day (with
// a reminder the day before), per predicted ovulation and per fertile window. The record's
// predictions must be recomputed. Lines end in CR LF and are folded at 75 octets.
std::string IcalendarText(const CycleRecord& record, const IcalendarOptions& options);

// A TEXT value with backslash, comma, semicolon and newline escaped; other control
// characters, which TEXT does not allow, become U+FFFD.
std::string EscapeIcalendarText(std::string_view text);

// One content line folded into lines of at most 75 octets, each ended by CR LF. A fold never
// splits a UTF-8 sequence.
std::string FoldIcalendarLine(std::string_view line);

}  // namespace quindra
