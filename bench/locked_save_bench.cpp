// How long the window stops answering while it saves a locked calendar of 1 MB at the default
// key cost: the save seals with a key derived beforehand in the background, and a save that
// comes before that key is ready waits for it with the event loop running. The counter
// `longest_stall_ms` is the longest stretch without a pass of the event loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

#include "app/shared/system_calendar.h"
#include "app/window/dialog_prompts.h"
#include "core/calendar_document.h"
#include "flow/calendar_session.h"
#include "storage/sealed_calendar.h"
#include "storage/secret_calendar_text.h"
#include "storage/whole_file.h"

namespace quindra::bench {
namespace {

constexpr char kPassword[] = "geslo za meritev";
constexpr std::size_t kCalendarBytes = 1 << 20;

// The window's own waiting (a busy cursor, paints and timers going on), with the password given.
class PasswordPrompts : public DialogPrompts {
 public:
  PasswordPrompts() : DialogPrompts(nullptr) {}
  std::optional<SecretBytes> AskPassword(const QString&) override {
    return SecretBytes::CopyOf(kPassword);
  }
};

// Marks enough for a file of about 1 MB: a mark of each kind on every day, many times over.
CycleRecord OneMegabyteRecord() {
  CycleRecord record;
  for (DayNumber day = 10000; record.OtherMarks.size() * 8 < kCalendarBytes; ++day) {
    record.AppendOtherMark(day, 'o');
  }
  return record;
}

// Runs `work` and returns the longest time in milliseconds in which the event loop made no
// pass: a zero-interval timer fires at every pass.
double LongestStall(const std::function<void()>& work) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, clock.nsecsElapsed() - last);
    last = clock.nsecsElapsed();
  });
  tick.start();
  work();
  longest = std::max(longest, clock.nsecsElapsed() - last);
  return static_cast<double>(longest) / 1e6;
}

// Argument 0: each save right after the one before, so it waits for its key in the busy
// state; 1: the next key prepared before the save, as after a minute of clicking.
void BM_LockedSaveStall(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("velik.tvkz"));
  {
    const SecretBytes text =
        SerializeCalendarSecretly(OneMegabyteRecord(), ReportTab::kMenstruation);
    WriteWholeFile(path, SealCalendar(text.View(), SecretBytes::CopyOf(kPassword)).value()).value();
  }
  CalendarDocument document(46010, MakeDateText());
  PasswordPrompts prompts;
  CalendarSession commands(document, prompts);
  commands.LoadAtStartup(path);
  if (!commands.IsLocked()) {
    state.SkipWithError("the locked calendar did not open");
    return;
  }
  const bool key_ready = state.range(0) != 0;
  double longest = 0;
  for (auto _ : state) {
    if (key_ready) {
      state.PauseTiming();
      // Longer than a derivation takes here; the save itself tells if it was not enough.
      std::this_thread::sleep_for(std::chrono::seconds(3));
      state.ResumeTiming();
    }
    longest = std::max(longest, LongestStall([&] { commands.Save(); }));
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_LockedSaveStall)
    ->ArgName("key_ready")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace quindra::bench
