// Painting the calendar grid, which draws its texts through its own fitting code, beside a
// plain table with the same texts, sizes and fonts in the same process.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <ctime>
#include <memory>

#include "app/window/calendar_grid.h"
#include "app/window/main_window.h"
#include "bench/window_fixtures.h"

namespace quindra::bench {
namespace {

constexpr int kWideWindowWidth = 1000;  // 17 grid columns
constexpr int kWideColumnCount = 17;

// The window at 17 columns with every symbol shown, and a plain table that copies its grid.
class PaintFixture {
 public:
  PaintFixture() : form_(scratch_.Context(true)) {
    form_.show();
    form_.resize(kWideWindowWidth, form_.height());
    QCoreApplication::processEvents();
    for (const char* option : {"predictOvulationAction", "predictFertileDaysAction"})
      form_.findChild<QAction*>(QString::fromLatin1(option))->trigger();
    grid_ = form_.findChild<CalendarGrid*>(QStringLiteral("calendarGrid"));
    CopyIntoPlainTable();
    QCoreApplication::processEvents();
  }

  bool Wide() const { return form_.View().ColumnCount == kWideColumnCount; }
  QWidget* GridViewport() const { return grid_->viewport(); }
  QWidget* TableViewport() const { return table_.viewport(); }

 private:
  void CopyIntoPlainTable() {
    table_.setRowCount(grid_->rowCount());
    table_.setColumnCount(grid_->columnCount());
    table_.setFont(grid_->font());
    table_.horizontalHeader()->setFont(grid_->horizontalHeader()->font());
    table_.horizontalHeader()->setDefaultSectionSize(
        grid_->horizontalHeader()->defaultSectionSize());
    table_.verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
    table_.horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->height());
    table_.verticalHeader()->setFixedWidth(grid_->verticalHeader()->width());
    table_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < grid_->columnCount(); ++column) {
      table_.setHorizontalHeaderItem(
          column, new QTableWidgetItem(grid_->horizontalHeaderItem(column)->text()));
      for (int row = 0; row < grid_->rowCount(); ++row)
        table_.setItem(row, column, new QTableWidgetItem(grid_->item(row, column)->text()));
    }
    for (int row = 0; row < grid_->rowCount(); ++row)
      table_.setVerticalHeaderItem(row,
                                   new QTableWidgetItem(grid_->verticalHeaderItem(row)->text()));
    table_.setCurrentCell(grid_->currentRow(), grid_->currentColumn());
    table_.resize(grid_->size());
    table_.show();
  }

  Scratch scratch_;
  MainWindow form_;
  CalendarGrid* grid_ = nullptr;
  QTableWidget table_;
};

// A full repaint of the 17-column grid (1) or of the plain table (0).
void BM_RepaintGrid(benchmark::State& state) {
  PaintFixture fixture;
  if (!fixture.Wide()) {
    state.SkipWithError("the window did not widen to 17 columns");
    return;
  }
  QWidget* viewport = state.range(0) != 0 ? fixture.GridViewport() : fixture.TableViewport();
  for (auto _ : state) viewport->repaint();
}
BENCHMARK(BM_RepaintGrid)->ArgName("calendar")->Arg(0)->Arg(1);

// Both repaints in turn, so that the ratio of the calendar grid to the plain table is measured
// under the same load; goal at most 1.5. Processor time, since other processes on a shared
// machine stretch the wall clock.
void BM_RepaintRatio(benchmark::State& state) {
  PaintFixture fixture;
  if (!fixture.Wide()) {
    state.SkipWithError("the window did not widen to 17 columns");
    return;
  }
  std::clock_t grid = 0;
  std::clock_t table = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    fixture.GridViewport()->repaint();
    const std::clock_t middle = std::clock();
    fixture.TableViewport()->repaint();
    grid += middle - start;
    table += std::clock() - middle;
  }
  state.counters["ratio"] = static_cast<double>(grid) / static_cast<double>(table);
}
BENCHMARK(BM_RepaintRatio);

}  // namespace
}  // namespace quindra::bench
