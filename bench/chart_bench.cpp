// Drawing the cycle chart of a long history, as the chart window repaints it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/chart/cycle_chart_data.h"
#include "app/chart/cycle_chart_painter.h"
#include "bench/large_calendar.h"
#include "core/cycle_stats.h"

namespace quindra::bench {
namespace {

// The large calendar's 500 first days and one more, so 500 cycles.
CycleChartData LargeChart() {
  CycleRecord record = LargeRecord();
  record.FirstDays.push_back(static_cast<DayNumber>(record.FirstDays.back() + 28));
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return BuildCycleChartData(record, stats);
}

void BM_PaintCycleChart(benchmark::State& state) {
  const CycleChartData data = LargeChart();
  if (data.Cycles.size() != 500) {
    state.SkipWithError("the chart does not have 500 cycles");
    return;
  }
  QImage image(800, 420, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintCycleChart(painter, QRectF(image.rect()), data);
  }
}
BENCHMARK(BM_PaintCycleChart)->Unit(benchmark::kMillisecond);

void BM_BuildCycleChartData(benchmark::State& state) {
  CycleRecord record = LargeRecord();
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  for (auto _ : state) benchmark::DoNotOptimize(BuildCycleChartData(record, stats));
}
BENCHMARK(BM_BuildCycleChartData)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quindra::bench
