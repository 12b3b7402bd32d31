// Reading and writing a calendar of many years through a real file, as opening, saving and
// closing do.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "bench/large_calendar.h"
#include "core/cycle_stats.h"
#include "storage/calendar_file.h"

namespace quindra::bench {
namespace {

// A scratch directory holding the large calendar file.
class CalendarFileOnDisk {
 public:
  CalendarFileOnDisk() : path_(dir_.filePath(QStringLiteral("large.tvk"))) {
    WriteCalendarFile(path_, LargeRecord(), ReportTab::kMenstruation).value();
  }
  const QString& Path() const { return path_; }

 private:
  QTemporaryDir dir_;
  QString path_;
};

void BM_ReadCalendarFile(benchmark::State& state) {
  const CalendarFileOnDisk file;
  for (auto _ : state) {
    const CalendarReadResult result = ReadCalendarFile(file.Path());
    if (result.Status != CalendarReadStatus::kRead) state.SkipWithError("not read");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ReadCalendarFile);

// What opening a file costs before the grid is filled.
void BM_ReadCalendarFileAndRecompute(benchmark::State& state) {
  const CalendarFileOnDisk file;
  for (auto _ : state) {
    CalendarReadResult result = ReadCalendarFile(file.Path());
    CycleStats stats;
    RecomputeCycleStats(result.Content.Record, stats);
    benchmark::DoNotOptimize(stats);
  }
}
BENCHMARK(BM_ReadCalendarFileAndRecompute);

void BM_WriteCalendarFile(benchmark::State& state) {
  const CalendarFileOnDisk file;
  const CycleRecord record = LargeRecord();
  for (auto _ : state) {
    if (!WriteCalendarFile(file.Path(), record, ReportTab::kMenstruation)) {
      state.SkipWithError("not written");
    }
  }
}
BENCHMARK(BM_WriteCalendarFile);

}  // namespace
}  // namespace quindra::bench
