// Importing the large sources: an Apple Health export.xml of a gigabyte against a bare
// QXmlStreamReader pass over the same file, with the resident memory at its peak; a Clue
// measurements.json of twenty years. A program of its own: linking the import into the main
// benchmark program would load libzip and libcrypto into its resident-memory probes.
//
// QUINDRA_BENCH_APPLE_MB sets the size of export.xml (1024 by default); a second Apple source
// holds only menstrual records, gzip-compressed (QUINDRA_BENCH_MENSTRUAL_MB, 4096 by default).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/day_number.h"
#include "import/import_merge.h"
#include "import/source_reader.h"

namespace quindra::bench {
namespace {

// Day numbers count up by one a day, so every generated date is reached by subtracting whole days
// from this one.
constexpr DayCount32 kToday = 46372;  // 16 December 2026

// The result, such as 2026-12-16, takes ten characters and a terminator, which fits the 16 bytes
// as long as the year has four digits.
std::string IsoDate(DayCount32 day) {
  const CivilDate date = ToCivilDate(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date.year, date.month, date.day);
  return text;
}

// Finds the line of /proc/self/status that starts with `field` and returns its number: "VmHWM:
// 20480 kB" gives 20480. The colon belongs to `field`; left out, it would stay in front of the
// number and toLong() would give 0. Returns -1 when the file cannot be opened or has no such line.
long StatusKilobytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(static_cast<qsizetype>(std::strlen(field)))
          .trimmed()
          .split(' ')
          .front()
          .toLong();
  }
  return -1;
}

// Lets VmHWM measure from now on.
void ResetPeakResident() {
  // Writing 5 here sets the peak back to the resident memory of this moment, not to zero, so what
  // the process already holds still counts. If the file cannot be opened, the old peak stays.
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Steps and heart rates, as a phone writes them all day, with a menstrual record now and then:
// the first days of a 28-day cycle and two further days of each period.
void WriteAppleExport(const QString& path, long long bytes) {
  QFile file(path);
  // A failed open leaves nothing to read; the benchmark notices when BareXmlPass returns -1.
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"sl_SI\">\n"
      " <ExportDate value=\"2026-12-16 08:00:00 +0100\"/>\n"
      " <Me HKCharacteristicTypeIdentifierBiologicalSex=\"HKBiologicalSexFemale\"/>\n");
  const DayCount32 first_day = kToday - 20 * 365;
  long long written = 0;
  long long record = 0;
  std::string chunk;
  while (written < bytes) {
    // 4000 record numbers share a day: 0 to 3999 fall on first_day, 4000 to 7999 on the next.
    // After 7300 days the dates start again, so none reaches kToday however large the file.
    const DayCount32 day = first_day + static_cast<DayCount32>((record / 4000) % (20 * 365));
    const std::string date = IsoDate(day);
    // Only the first record number of a day can add a menstrual record, on days 0, 1 and 2 of each
    // 28, and day 0 carries the start entry. Record 112000 opens day 28 and with it the second
    // cycle.
    if (record % 4000 == 0 && (day - first_day) % 28 < 3) {
      chunk +=
          " <Record type=\"HKCategoryTypeIdentifierMenstrualFlow\" sourceName=\"Zdravje\" "
          "value=\"HKCategoryValueMenstrualFlowMedium\" startDate=\"" +
          date + " 00:00:00 +0100\" endDate=\"" + date + " 00:00:00 +0100\">\n";
      if ((day - first_day) % 28 == 0)
        chunk += "  <MetadataEntry key=\"HKMenstrualCycleStart\" value=\"1\"/>\n";
      chunk += " </Record>\n";
    }
    // Even record numbers are steps, odd ones heart rates, with values running from 40 to 136.
    const bool steps = record % 2 == 0;
    chunk += std::string(" <Record type=\"") +
             (steps ? "HKQuantityTypeIdentifierStepCount" : "HKQuantityTypeIdentifierHeartRate") +
             "\" sourceName=\"iPhone\" sourceVersion=\"17.2\" unit=\"" +
             (steps ? "count" : "count/min") + "\" creationDate=\"" + date +
             " 10:12:44 +0100\" startDate=\"" + date + " 10:02:11 +0100\" endDate=\"" + date +
             " 10:09:40 +0100\" value=\"" + std::to_string(40 + record % 97) + "\"/>\n";
    ++record;
    // Text goes out in pieces of just over 1 MiB, and `written` grows only here, so the file can
    // pass the size asked for by about one piece.
    if (chunk.size() > (1 << 20)) {
      file.write(chunk.data(), static_cast<qint64>(chunk.size()));
      written += static_cast<long long>(chunk.size());
      chunk.clear();
    }
  }
  file.write(chunk.data(), static_cast<qint64>(chunk.size()));
  file.write("</HealthData>\n");
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Times opening the file and pulling every token, without looking at any. Returns -1 if the file
// cannot be opened or is not well-formed; atEnd() also turns true on an error, so the loop ends
// there too.
double BareXmlPass(const QString& path) {
  const auto start = std::chrono::steady_clock::now();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  QXmlStreamReader reader(&file);
  long long tokens = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    ++tokens;
  }
  benchmark::DoNotOptimize(tokens);
  return reader.hasError() ? -1 : Seconds(start);
}

// The export is generated before the timed loop. The time the library reports covers the bare pass
// and the import together; import_s and bare_s tell them apart.
void BM_AppleHealthImport(benchmark::State& state) {
  // An unset variable or one that is not a number reads as 0 and so gives the default.
  const long long megabytes = qEnvironmentVariableIntValue("QUINDRA_BENCH_APPLE_MB") > 0
                                  ? qEnvironmentVariableIntValue("QUINDRA_BENCH_APPLE_MB")
                                  : 1024;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.xml"));
  WriteAppleExport(path, megabytes * 1024 * 1024);
  ImportOptions options;
  options.Today = kToday;
  for (auto _ : state) {
    const double bare = BareXmlPass(path);
    // Comes after the bare pass, so that the peak reached there does not count for the import.
    ResetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    const ImportReading reading = ReadImportFile(path, options);
    const double import = Seconds(start);
    // Also keeps the ratio below from dividing by zero or by the -1 of a failed pass.
    if (reading.Error || reading.Format != SourceFormat::kAppleHealth || bare <= 0) {
      state.SkipWithError("the generated export.xml was not read");
      break;
    }
    state.counters["MB"] = static_cast<double>(megabytes);
    state.counters["bare_s"] = bare;
    state.counters["import_s"] = import;
    state.counters["ratio"] = import / bare;
    state.counters["peak_MB"] = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024.0;
    state.counters["marks"] = static_cast<double>(reading.Marks.Marks.size());
  }
  QFile::remove(path);
}
// One pass only: each would overwrite the counters of the one before, and a gigabyte is read twice
// in it.
BENCHMARK(BM_AppleHealthImport)->Iterations(1)->Unit(benchmark::kSecond);

// Nothing but menstrual records, gzip-compressed: a flow record for every minute of every
// period day of forty years, repeated until the uncompressed stream has the size asked for.
// What the reader keeps must grow with the days, not with the records.
void WriteMenstrualGzip(const QString& path, long long bytes) {
  gzFile file = gzopen(QFile::encodeName(path).constData(), "wb6");
  if (file == nullptr) return;
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"sl_SI\">\n";
  gzwrite(file, head.data(), static_cast<unsigned>(head.size()));
  const DayCount32 first_day = kToday - 40 * 365;
  long long written = 0;
  long long record = 0;
  std::string chunk;
  while (written < bytes) {
    const long long period = (record / 1440) % (40 * 13);
    // A period takes 1440 records, 288 for each of its five days: record 1728 is in period 1 with
    // 1728 / 288 % 5 = 1, so it falls on day 29. The 520 periods end at day 14536 of 14600, before
    // kToday, and then repeat with the same dates.
    const DayCount32 day = first_day + static_cast<DayCount32>(period * 28 + (record / 288) % 5);
    const std::string date = IsoDate(day);
    chunk +=
        " <Record type=\"HKCategoryTypeIdentifierMenstrualFlow\" sourceName=\"Zdravje\" "
        "value=\"HKCategoryValueMenstrualFlowMedium\" startDate=\"" +
        date + " 00:00:00 +0100\" endDate=\"" + date + " 00:00:00 +0100\">\n";
    // The first record of each period, on its first day, carries the start entry.
    if (record % 1440 == 0)
      chunk += "  <MetadataEntry key=\"HKMenstrualCycleStart\" value=\"1\"/>\n";
    chunk += " </Record>\n";
    ++record;
    if (chunk.size() > (1 << 20)) {
      gzwrite(file, chunk.data(), static_cast<unsigned>(chunk.size()));
      written += static_cast<long long>(chunk.size());
      chunk.clear();
    }
  }
  chunk += "</HealthData>\n";
  gzwrite(file, chunk.data(), static_cast<unsigned>(chunk.size()));
  // Flushes what zlib still holds and writes the gzip trailer; without it the stream would be cut
  // short.
  gzclose(file);
}

// QUINDRA_BENCH_MENSTRUAL_MB sets the uncompressed size (4096 by default).
void BM_AppleMenstrualRecordsGzip(benchmark::State& state) {
  const int asked = qEnvironmentVariableIntValue("QUINDRA_BENCH_MENSTRUAL_MB");
  const long long megabytes = asked > 0 ? asked : 4096;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.xml.gz"));
  WriteMenstrualGzip(path, megabytes * 1024 * 1024);
  ImportOptions options;
  options.Today = kToday;
  for (auto _ : state) {
    ResetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    const ImportReading reading = ReadImportFile(path, options);
    const double import = Seconds(start);
    if (reading.Error || reading.Format != SourceFormat::kAppleHealth) {
      state.SkipWithError("the generated export.xml.gz was not read");
      break;
    }
    state.counters["MB"] = static_cast<double>(megabytes);
    state.counters["gzip_MB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
    state.counters["import_s"] = import;
    state.counters["peak_MB"] = static_cast<double>(StatusKilobytes("VmHWM:")) / 1024.0;
    state.counters["first_days"] = static_cast<double>(reading.Marks.Marks.size());
  }
  QFile::remove(path);
}
BENCHMARK(BM_AppleMenstrualRecordsGzip)->Iterations(1)->Unit(benchmark::kSecond);

// Twenty years of a Clue user who records much: every period day, spotting, discharge, a
// temperature every day, pains and moods.
std::string ClueMeasurements() {
  std::string json = "[";
  int id = 0;
  // `value` is inserted as it stands and must be valid JSON. The running id also decides the
  // comma: the first entry gets none.
  const auto add = [&](const char* type, DayCount32 day, const std::string& value) {
    if (id > 0) json += ",\n";
    json += "{\"type\":\"" + std::string(type) + "\",\"id\":\"m" + std::to_string(id++) +
            "\",\"date\":\"" + IsoDate(day) + "\",\"value\":" + value + "}";
  };
  for (DayCount32 day = kToday - 20 * 365; day < kToday; ++day) {
    // The difference is negative, and so is its remainder: the day before kToday gives -1 + 29 =
    // 28, while 29 days before gives 0 + 29, which the next line turns into phase 0, the start of
    // a period.
    const int in_cycle = (day - kToday) % 29 + 29;
    const int phase = in_cycle % 29;
    if (phase < 5) add("period", day, R"({"option":"medium"})");
    if (phase == 27) add("spotting", day, R"({"option":"spotting"})");
    if (phase >= 12 && phase <= 15) add("discharge", day, R"([{"option":"egg_white"}])");
    add("bbt", day, R"({"celsius":36.6,"excluded":false})");
    if (phase < 2) add("pain", day, R"([{"option":"cramps"},{"option":"headache"}])");
    // Counted on the day number itself, so the moods drift against the 29-day cycle.
    if (day % 3 == 0) add("feelings", day, R"([{"option":"happy"}])");
  }
  return json + "]\n";
}

void BM_ClueTwentyYearsImport(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("measurements.json"));
  QFile file(path);
  const std::string json = ClueMeasurements();
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(json.data(), static_cast<qint64>(json.size()));
  // Buffered data must reach the disk before ReadImportFile opens the same path.
  file.close();
  ImportOptions options;
  options.Today = kToday;
  for (auto _ : state) {
    const ImportReading reading = ReadImportFile(path, options);
    // Merging into an empty record lets the generated first days count as added.
    const MergeResult merged = MergeImport(CycleRecord{}, reading.Marks, reading.Format);
    benchmark::DoNotOptimize(merged.Record.FirstDays.data());
    // The 7300 days hold 251 period starts, so fewer than 200 means that much of the file was
    // lost.
    if (reading.Error || merged.Summary.FirstDays.Added < 200) {
      state.SkipWithError("the generated measurements.json was not read");
      break;
    }
  }
  state.counters["kB"] = static_cast<double>(json.size()) / 1024.0;
}
BENCHMARK(BM_ClueTwentyYearsImport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quindra::bench

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Takes the benchmark flags out of argv; whatever is left is reported as unknown and ends the
  // program with status 1 before anything is measured.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
