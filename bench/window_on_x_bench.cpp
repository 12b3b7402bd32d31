// The calendar's window with the large calendar against the bare window, each a program of its
// own on one X server: from exec to the mapped window, and the resident memory once idle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "bench/window_fixtures.h"
#include "bench/x_session.h"

namespace quindra::bench {
namespace {

// Counted starts of each program. An odd number gives the median a single middle value.
constexpr int kRuns = 7;
// The limit for window over bare window, for time and memory alike. The label of the benchmark
// spells the number out, so the two change together.
constexpr double kMostRatio = 1.05;
constexpr int kMappingsShown = 8;

// Sorts its own copy, so the caller's order stays. Needs at least one value; of 7 values it takes
// the fourth, of an even count the upper of the middle two.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Field>
double MedianOf(const std::vector<WindowStart>& starts, Field field) {
  std::vector<double> values;
  for (const WindowStart& start : starts) values.push_back(field(start));
  return Median(values);
}

// A start that did not map the file counts as 0 kB instead of being left out, so a file mapped in
// only 3 of 7 starts has the median 0.
double MedianOfMapping(const std::vector<WindowStart>& starts, const QString& mapping) {
  return MedianOf(starts, [&mapping](const WindowStart& start) {
    const auto found = start.resident_by_mapping.find(mapping);
    return found == start.resident_by_mapping.end() ? 0.0 : static_cast<double>(found->second);
  });
}

// Where the window's memory differs most from the bare window's, by file mapped.
void PrintLargestDifferences(const std::vector<WindowStart>& window,
                             const std::vector<WindowStart>& bare) {
  // The names from both sides together, so that a file only one program maps is still listed,
  // against 0 kB for the other.
  std::set<QString> mappings;
  for (const auto* starts : {&window, &bare}) {
    for (const WindowStart& start : *starts) {
      for (const auto& [mapping, kilobytes] : start.resident_by_mapping) mappings.insert(mapping);
    }
  }
  std::vector<std::pair<double, QString>> differences;
  for (const QString& mapping : mappings) {
    differences.emplace_back(MedianOfMapping(window, mapping) - MedianOfMapping(bare, mapping),
                             mapping);
  }
  // By size whatever the sign: -900 kB comes before +400 kB.
  std::sort(differences.begin(), differences.end(),
            [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
  std::fprintf(stderr, "Resident memory, window minus bare window, by mapping (medians):\n");
  for (int shown = 0; shown < kMappingsShown && shown < static_cast<int>(differences.size());
       ++shown) {
    std::fprintf(stderr, "  %+8.0f kB  %s\n", differences[shown].first,
                 qPrintable(differences[shown].second));
  }
}

const char* Verdict(double ratio) { return ratio <= kMostRatio ? "pass" : "FAIL"; }

void BM_WindowOnXServer(benchmark::State& state) {
  const XSession session;
  if (!session.Ready()) {
    state.SkipWithError("no X server or session bus (packages xvfb and dbus-daemon)");
    return;
  }
  Scratch scratch;
  // Another build of the program (the installed one, an older commit's) can be measured too.
  const QString program =
      qEnvironmentVariable("QUINDRA_BENCH_PROGRAM", QStringLiteral(QUINDRA_PROGRAM));
  const QString bare_program = QStringLiteral(QUINDRA_BARE_WINDOW);
  std::vector<WindowStart> window;
  std::vector<WindowStart> bare;
  for (auto _ : state) {
    // The first start of each is not counted: it warms the font cache and the page cache.
    for (int run = 0; run <= kRuns; ++run) {
      // The two programs take turns, so a slow drift in the machine's load falls on both medians.
      std::optional<WindowStart> window_start =
          MeasureWindowStart(session, program, {scratch.CalendarPath()});
      std::optional<WindowStart> bare_start = MeasureWindowStart(session, bare_program, {});
      // One failed start ends the benchmark here, before the medians below, which need a value on
      // each side.
      if (!window_start || !bare_start) {
        state.SkipWithError("a window did not appear, or its memory could not be read");
        return;
      }
      // With kRuns at 7 each program starts 8 times, and runs 1 to 7 are kept.
      if (run == 0) continue;
      window.push_back(std::move(*window_start));
      bare.push_back(std::move(*bare_start));
    }
  }
  const auto milliseconds = [](const WindowStart& start) { return start.milliseconds; };
  const auto kilobytes = [](const WindowStart& start) {
    return static_cast<double>(start.resident_kilobytes);
  };
  // The medians are divided, not the single runs: 612 ms against 600 ms gives 1.02, a pass.
  const double start_ratio = MedianOf(window, milliseconds) / MedianOf(bare, milliseconds);
  const double memory_ratio = MedianOf(window, kilobytes) / MedianOf(bare, kilobytes);
  state.counters["window_ms"] = MedianOf(window, milliseconds);
  state.counters["bare_ms"] = MedianOf(bare, milliseconds);
  state.counters["start_ratio"] = start_ratio;
  state.counters["window_kB"] = MedianOf(window, kilobytes);
  state.counters["bare_kB"] = MedianOf(bare, kilobytes);
  state.counters["memory_ratio"] = memory_ratio;
  state.SetLabel(std::string("start-up ") + Verdict(start_ratio) + ", memory " +
                 Verdict(memory_ratio) + " (at most 1.05 each)");
  PrintLargestDifferences(window, bare);
}
// One iteration is enough because the body repeats the starts itself; a second would add 7 more
// starts to the same vectors.
BENCHMARK(BM_WindowOnXServer)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quindra::bench
