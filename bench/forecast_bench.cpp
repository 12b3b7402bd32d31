// The forecast of the next first day with the replay of her whole history, beside the
// statistics the grid recomputes on every mark (the baseline), for 500 cycles.
#include <benchmark/benchmark.h>

#include "core/cycle_forecast.h"
#include "core/cycle_stats.h"

namespace quindra::bench {
namespace {

// 501 first days, 24 to 34 days apart in a fixed pattern: 500 complete cycles.
CycleRecord FiveHundredCycles() {
  CycleRecord record;
  DayNumber day = 30000;
  for (int i = 0; i <= 500; ++i) {
    record.FirstDays.push_back(day);
    day = static_cast<DayNumber>(day + 24 + (i * 7) % 11);
  }
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return record;
}

void BM_RecomputeCycleStats500(benchmark::State& state) {
  CycleRecord record = FiveHundredCycles();
  CycleStats stats;
  for (auto _ : state) {
    RecomputeCycleStats(record, stats);
    benchmark::DoNotOptimize(stats);
  }
}
BENCHMARK(BM_RecomputeCycleStats500)->Unit(benchmark::kMicrosecond);

// The goal: well under a millisecond, its replay included.
void BM_ForecastWithReplay500(benchmark::State& state) {
  const CycleRecord record = FiveHundredCycles();
  const DayCount32 today = record.FirstDays.back() + static_cast<DayCount32>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ForecastNextFirstDay(record, today));
}
// On the last first day, and 60 days late (the windows found day by day).
BENCHMARK(BM_ForecastWithReplay500)
    ->ArgName("days_after")
    ->Arg(0)
    ->Arg(60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quindra::bench
