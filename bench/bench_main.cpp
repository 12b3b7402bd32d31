// The benchmarks share one QApplication on the offscreen platform, so the window ones run
// without a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstring>

#include "bench/resident_memory.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::size_t probe_length = std::strlen(quindra::bench::kResidentProbeOption);
  if (argc == 2 && std::strncmp(argv[1], quindra::bench::kResidentProbeOption, probe_length) == 0)
    return quindra::bench::RunResidentProbe(argv[1] + probe_length);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
