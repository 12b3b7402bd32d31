#include "app/cli/forecast_mode.h"

#include <string>

#include "app/cli/console.h"
#include "core/cycle_forecast.h"
#include "core/cycle_stats.h"
#include "core/forecast_json.h"
#include "core/forecast_text.h"
#include "storage/calendar_file.h"

namespace quindra {
namespace {

std::string ForecastOutput(const CycleForecast& forecast, bool json) {
  if (json) return ForecastJson(forecast) + '\n';
  std::string text;
  for (const std::string& line : ForecastLines(forecast)) text += line + '\n';
  return text;
}

int PrintReadForecast(const QString& file_name, DayNumber today, bool json, std::FILE* out,
                      std::FILE* err, const PasswordSource& password) {
  CalendarReadResult read = ReadCalendarWithPassword(file_name, password).Read;
  if (const int status = ReadFailureStatus(read, file_name, err); status != kExitOk) {
    return status;
  }
  CycleRecord record = std::move(read.Content.Record);
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  if (!WriteOutput(out, ForecastOutput(ForecastNextFirstDay(record, today), json))) {
    PrintError(err, QStringLiteral("Napovedi ni mogoče zapisati na standardni izhod."));
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int PrintForecast(const QString& file_name, DayNumber today, bool json, std::FILE* out,
                  std::FILE* err, const PasswordSource& password) {
  return GuardedRead(file_name, err, [&] {
    return PrintReadForecast(file_name, today, json, out, err, password);
  });
}

int RunForecastMode(const CommandLine& command_line) {
  return PrintForecast(command_line.CalendarFile, TodayOf(command_line), command_line.Json, stdout,
                       stderr, PasswordSourceOf(command_line));
}

}  // namespace quindra
