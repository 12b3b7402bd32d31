#include "core/last_year_summary.h"

#include "core/cycle_stats.h"

namespace quindra {

bool StartsInLastYear(const CycleSpan& cycle, DayCount32 today) {
  const DayCount32 first = cycle.FirstDay;
  return first <= today && first >= today - kLastYearDays;
}

// The year's cycles laid end to end as first days, so that the statistics see exactly their
// lengths, in stored order.
CycleSummary SummarizeLastYear(const CycleSummary& all, DayCount32 today) {
  CycleRecord year;
  for (const CycleSpan& cycle : all.Cycles) {
    if (!StartsInLastYear(cycle, today)) continue;
    if (year.FirstDays.empty()) year.FirstDays.push_back(cycle.FirstDay);
    year.FirstDays.push_back(static_cast<DayNumber>(year.FirstDays.back() + cycle.Length));
  }
  CycleStats stats;
  RecomputeCycleStats(year, stats);
  CycleSummary summary = SummarizeCycles(year, stats);
  summary.Next.reset();
  return summary;
}

}  // namespace quindra
