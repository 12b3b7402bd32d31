#pragma once

#include <string>
#include <string_view>

#include "core/cycle_record.h"
#include "core/text_sink.h"

namespace quindra {

struct IcalendarOptions {
  // The calendar's name (its file's base name), shown by calendar programs that take it.
  std::string CalendarName;
  // DTSTAMP, a UTC date-time such as "20260314T080000Z".
  std::string Stamp;
  // For a phone calendar that others may see: every event titled "Opomnik", its reminder as
  // plain, and no calendar name.
  bool Discreet = false;
  // The first predicted first day's description: its 80 % window in words. Left out when
  // empty and in the discreet form.
  std::string FirstPredictionDescription;
};

// An iCalendar (RFC 5545) text with one private all-day event per mark, per predicted first
// day (with a reminder the day before), per predicted ovulation and per fertile window. The
// record's predictions must be recomputed. Lines end in CR LF and are folded at 75 octets.
// UIDs come from the calendar's earliest marked day and what each event stands for (the day
// and kind of a mark, the slot of a prediction), never from the file's name, so a renamed
// calendar updates its events, and a later export moves a prediction instead of adding one.
void WriteIcalendar(const CycleRecord& record, const IcalendarOptions& options,
                    const TextSink& sink);
// The same text whole.
std::string IcalendarText(const CycleRecord& record, const IcalendarOptions& options);

// A TEXT value with backslash, comma, semicolon and newline escaped; other control
// characters, which TEXT does not allow, become U+FFFD.
std::string EscapeIcalendarText(std::string_view text);

// One content line folded into lines of at most 75 octets, each ended by CR LF. A fold never
// splits a UTF-8 sequence.
std::string FoldIcalendarLine(std::string_view line);

}  // namespace quindra
