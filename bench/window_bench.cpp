// The window under the offscreen platform: a full refill of a wide grid, and start-up next to
// a bare window of the same size.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "app/shared/system_calendar.h"
#include "app/window/calendar_grid.h"
#include "app/window/main_window.h"
#include "bench/large_calendar.h"
#include "bench/window_fixtures.h"
#include "flow/calendar_session.h"
#include "flow/recovery_copy.h"
#include "storage/calendar_file.h"

namespace quindra::bench {
namespace {

constexpr int kWideWindowWidth = 1000;  // 17 grid columns
constexpr int kWideColumnCount = 17;

// The option reverses and the handler refills all 16 day columns; with the argument 1 the
// grid is also painted, as the next event loop pass would do.
void BM_FillGridInWindow(benchmark::State& state) {
  Scratch scratch;
  MainWindow form(scratch.Context(true));
  form.show();
  form.resize(kWideWindowWidth, form.height());
  QCoreApplication::processEvents();
  if (form.View().ColumnCount != kWideColumnCount) {
    state.SkipWithError("the window did not widen to 17 columns");
    return;
  }
  auto* option = form.findChild<QAction*>(QStringLiteral("predictFertileDaysAction"));
  QWidget* viewport = form.findChild<CalendarGrid*>(QStringLiteral("calendarGrid"))->viewport();
  const bool paint = state.range(0) != 0;
  for (auto _ : state) {
    option->trigger();
    if (paint) viewport->repaint();
  }
}
BENCHMARK(BM_FillGridInWindow)->ArgName("paint")->Arg(0)->Arg(1);

// A click on a day of the large calendar in the window, without and with the recovery copy.
// The click itself only starts the copy's timer, so both cost the same; the copy is written by
// the timer, outside the click (BM_WriteRecoveryCopy).
void BM_ClickInWindow(benchmark::State& state) {
  Scratch scratch;
  StartupContext context = scratch.Context(true);
  if (state.range(0) != 0) context.recovery_directory = scratch.RecoveryDirectory();
  MainWindow form(std::move(context));
  form.show();
  QCoreApplication::processEvents();
  auto* grid = form.findChild<CalendarGrid*>(QStringLiteral("calendarGrid"));
  for (auto _ : state) emit grid->cellChosen(2, 1);
  if (state.range(0) != 0 && !form.Commands().History().Modified())
    state.SkipWithError("no change");
}
BENCHMARK(BM_ClickInWindow)->ArgName("recovery")->Arg(0)->Arg(1);

// What the timer does half a second after a change: the large calendar written to its copy
// through the safe writer, synced to disk.
void BM_WriteRecoveryCopy(benchmark::State& state) {
  Scratch scratch;
  CalendarDocument document(kToday, MakeDateText());
  CalendarContent content;
  content.Record = LargeRecord();
  document.LoadContent(std::move(content));
  QuietPrompts prompts;
  CalendarSession commands(document, prompts);
  commands.SetCurrentFileName(scratch.CalendarPath());
  for (auto _ : state) {
    RecoveryCopy copy(document, commands, prompts, scratch.RecoveryDirectory());
    if (!copy.KeepForNextStart()) state.SkipWithError("not written");
    state.PauseTiming();
    copy.Remove();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMillisecond);

// Construction, showing and the first pass of the event loop, which paints the window.
template <typename MakeWindow>
void TimeStartUps(benchmark::State& state, MakeWindow make_window) {
  for (auto _ : state) {
    std::unique_ptr<QWidget> window = make_window();
    window->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_StartMainWindow(benchmark::State& state) {
  Scratch scratch;
  const bool with_calendar = state.range(0) != 0;
  TimeStartUps(state, [&] { return std::make_unique<MainWindow>(scratch.Context(with_calendar)); });
}
BENCHMARK(BM_StartMainWindow)->ArgName("calendar")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The least a window with a grid of the same size costs, with and without two file dialogs.
void BM_StartBareWindow(benchmark::State& state) {
  const bool with_dialogs = state.range(0) != 0;
  TimeStartUps(state, [with_dialogs] { return MakeBareWindow(with_dialogs); });
}
BENCHMARK(BM_StartBareWindow)->ArgName("dialogs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quindra::bench
