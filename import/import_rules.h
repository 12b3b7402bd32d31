#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cycle_record.h"
#include "core/day_number.h"
#include "import/observation.h"

namespace quindra {

// Why an observation did not become a mark.
enum class SkipReason {
  kNotImported,  // a kind the calendar does not record (its own reason in the summary)
  kExcluded,     // the user excluded the day
  kInvalidDate,  // the date text is not a date
  kBefore1900,
  kAfter2100,
  kFuture,          // after today
  kBeyondCalendar,  // after the calendar's last day, 4 June 2079
};

// A day, or the source's text when it was not a date.
struct SkipSample {
  std::optional<DayCount32> Day;
  std::string Text;

  bool operator==(const SkipSample&) const = default;
};

struct SkippedGroup {
  ObservationKind Kind = ObservationKind::kOther;
  SkipReason Reason = SkipReason::kNotImported;
  int Count = 0;
  std::vector<SkipSample> Samples;  // the first few, in date order
};

inline constexpr std::size_t kSkipSampleCount = 3;

// What a source gives the calendar: each mark once, first days as kMenstruationMark, in date
// order; and what it leaves out.
struct ImportedMarks {
  std::vector<OtherMark> Marks;
  std::vector<SkippedGroup> Skipped;  // in the order of ObservationKind, then SkipReason
  // The first and the last day of the source's records of the cycle (bleeding, discharge,
  // ovulation, temperature and tests; not notes, moods or other records), taken or not.
  std::optional<DayCount32> SourceFirstDay;
  std::optional<DayCount32> SourceLastDay;
};

// Whether a kind of record tells of the cycle itself, so that it counts for the source's span.
bool IsCycleRecord(ObservationKind kind);

// The rules every format shares. A first day is where the source says a period starts; a source
// that says so nowhere (it records only bleeding days) starts one on each bleeding day without
// bleeding in the two days before it. Spotting never starts one. Discharge becomes "i", a
// recorded ovulation "o"; a positive ovulation test is no ovulation (it comes a day or two
// before). Days before 1900, after 2100, after today or past the calendar's last day are skipped.
ImportedMarks ApplyImportRules(const Observations& observations, DayCount32 today);

}  // namespace quindra
