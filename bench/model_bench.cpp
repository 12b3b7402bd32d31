// The pure computations behind every change the user makes: the grid texts and the
// statistics, on a calendar of many years.
#include <benchmark/benchmark.h>

#include "app/shared/system_calendar.h"
#include "bench/large_calendar.h"
#include "core/cycle_stats.h"
#include "view/grid_model.h"
#include "view/navigation.h"

namespace quindra::bench {
namespace {

void BM_ComposeGrid(benchmark::State& state) {
  CycleRecord record = LargeRecord();
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  ViewState view;
  view.Today = view.SelectedDay = kToday;
  view.FirstShownDay = HomeFirstShownDay(kToday);
  view.ColumnCount = static_cast<std::int32_t>(state.range(0));
  const DisplayOptions options{
      .ShowPredictedFirstDays = true, .ShowPredictedOvulation = true, .ShowFertileDays = true};
  const DateTextFn date_text = MakeDateText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComposeGrid(view, record, options, date_text));
  }
}
BENCHMARK(BM_ComposeGrid)->ArgName("columns")->Arg(9)->Arg(17)->Arg(40);

void BM_RecomputeCycleStats(benchmark::State& state) {
  CycleRecord record = LargeRecord();
  CycleStats stats;
  for (auto _ : state) {
    RecomputeCycleStats(record, stats);
    benchmark::DoNotOptimize(stats);
  }
}
BENCHMARK(BM_RecomputeCycleStats);

}  // namespace
}  // namespace quindra::bench
