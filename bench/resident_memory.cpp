// Resident memory of the window with a large calendar beside a bare Qt window with a menu bar
// and a table, each in a process of its own.
#include "bench/resident_memory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/window_fixtures.h"

namespace quindra::bench {
namespace {

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  return -1;
}

double ProbeInChild(const char* window_name) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kResidentProbeOption) + QString::fromLatin1(window_name)});
  if (!child.waitForFinished(60'000) || child.exitCode() != 0) return -1;
  return child.readAllStandardOutput().trimmed().toDouble();
}

// A process's resident memory varies by some 100 kB from run to run with the pages the kernel
// maps around each touched one, so each window is measured several times, alternately.
constexpr int kProbeRuns = 7;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_ResidentMemory(benchmark::State& state) {
  std::vector<double> window;
  std::vector<double> bare;
  for (auto _ : state) {
    for (int run = 0; run < kProbeRuns; ++run) {
      window.push_back(ProbeInChild("window"));
      bare.push_back(ProbeInChild("bare"));
    }
  }
  const auto failed = [](double kilobytes) { return kilobytes <= 0; };
  if (std::ranges::any_of(window, failed) || std::ranges::any_of(bare, failed)) {
    state.SkipWithError("a probe process failed");
    return;
  }
  const double window_kilobytes = Median(window);
  const double bare_kilobytes = Median(bare);
  state.counters["window_kB"] = window_kilobytes;
  state.counters["bare_kB"] = bare_kilobytes;
  state.counters["ratio"] = window_kilobytes / bare_kilobytes;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int RunResidentProbe(const char* window_name) {
  std::unique_ptr<Scratch> scratch;
  std::unique_ptr<QWidget> window;
  if (std::strcmp(window_name, "window") == 0) {
    scratch = std::make_unique<Scratch>();
    window = std::make_unique<MainWindow>(scratch->Context(true));
  } else {
    window = MakeBareWindow(false);
  }
  window->show();
  QCoreApplication::processEvents();
  std::printf("%ld\n", ResidentKilobytes());
  return 0;
}

}  // namespace quindra::bench
