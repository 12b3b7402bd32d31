// Opening a locked calendar of many years against the Argon2id derivation alone: all but the
// derivation (header, authentication, decryption) should stay within a few milliseconds.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "bench/large_calendar.h"
#include "storage/calendar_file.h"
#include "storage/sealed_calendar.h"

namespace quindra::bench {
namespace {

SecretBytes BenchPassword() { return SecretBytes::CopyOf("geslo za meritev"); }

std::string LargeCalendarBytes() {
  return SerializeCalendar(LargeRecord(), ReportTab::kMenstruation);
}

void BM_DeriveCalendarKey(benchmark::State& state) {
  const SecretBytes password = BenchPassword();
  const std::array<unsigned char, kSaltSize> salt{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalendarKey::DeriveWith(password, kDefaultKdfParams, salt));
  }
}
BENCHMARK(BM_DeriveCalendarKey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenSealedCalendar(benchmark::State& state) {
  const SecretBytes password = BenchPassword();
  const std::string sealed =
      SealCalendar(LargeCalendarBytes(), password, kDefaultKdfParams).value();
  for (auto _ : state) {
    const OpenedCalendar opened = OpenSealedCalendar(sealed, password);
    if (opened.Status != SealedStatus::kOpened) state.SkipWithError("not opened");
  }
}
BENCHMARK(BM_OpenSealedCalendar)->Unit(benchmark::kMillisecond)->Iterations(3);

// What opening adds to the derivation, measured apart from its noise.
void BM_OpenSealedCalendarWithKey(benchmark::State& state) {
  const std::optional<CalendarKey> key = CalendarKey::Derive(BenchPassword(), kDefaultKdfParams);
  const std::string sealed = SealWithKey(*key, LargeCalendarBytes());
  for (auto _ : state) {
    const OpenedCalendar opened = OpenWithKey(sealed, *key);
    if (opened.Status != SealedStatus::kOpened) state.SkipWithError("not opened");
  }
}
BENCHMARK(BM_OpenSealedCalendarWithKey)->Unit(benchmark::kMicrosecond);

// A save of an open locked calendar: sealing under the kept key, no derivation.
void BM_SealWithKey(benchmark::State& state) {
  const std::optional<CalendarKey> key = CalendarKey::Derive(BenchPassword(), kDefaultKdfParams);
  const std::string plain = LargeCalendarBytes();
  for (auto _ : state) benchmark::DoNotOptimize(SealWithKey(*key, plain));
}
BENCHMARK(BM_SealWithKey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quindra::bench
