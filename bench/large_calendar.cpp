/*
 * Builds the same long calendar on every call, walking forward from a computed start day and
 * adding one first day and four other marks per cycle.
 */
#include "bench/large_calendar.h"

namespace quindra::bench {

namespace {

constexpr int kFirstDays = 500;
constexpr MarkKind kKinds[] = {kOvulationMark, kDischargeMark, kDischargeMark,
                               kOtherObservationMark};

// 27 to 30 days: all plausible, so the statistics run their whole course.
int Interval(int cycle) { return 27 + cycle % 4; }

}  // namespace

CycleRecord LargeRecord() {
  int span = 0;
  // Sums only the 499 gaps between first days, so the last one lands on kToday - 12.
  for (int cycle = 0; cycle + 1 < kFirstDays; ++cycle) span += Interval(cycle);
  auto day = static_cast<DayNumber>(kToday - 12 - span);
  CycleRecord record;
  for (int cycle = 0; cycle < kFirstDays; ++cycle) {
    record.AppendMenstruationDay(day);
    for (int mark = 0; mark < 4; ++mark) {
      // Offsets 3, 8, 13 and 18 stay inside even a 27-day cycle.
      record.AppendOtherMark(static_cast<DayNumber>(day + 3 + 5 * mark), kKinds[mark]);
    }
    day = static_cast<DayNumber>(day + Interval(cycle));
  }
  return record;
}

}  // namespace quindra::bench
