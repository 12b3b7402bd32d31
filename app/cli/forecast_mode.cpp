/*
 * Prints a calendar's forecast to a stream, as lines of text or as JSON. RunForecastMode supplies
 * the day, the streams and the password source; PrintForecast runs the work inside GuardedRead,
 * where PrintReadForecast opens the calendar through a TerminalSession and only then asks its
 * session for the forecast.
 */
#include "app/cli/forecast_mode.h"

#include <string>

#include "app/cli/console.h"
#include "app/cli/terminal_session.h"
#include "app/shared/system_calendar.h"
#include "core/cycle_forecast.h"
#include "core/forecast_json.h"
#include "core/forecast_text.h"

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
  TerminalSession calendar(file_name, password, today, MakeDateText(), err);
  if (const int status = calendar.Open(); status != kExitOk) return status;
  // ForecastOutput returns the finished text before WriteOutput is called, so a failure while the
  // forecast is made or formatted leaves `out` untouched.
  if (!WriteOutput(out, ForecastOutput(calendar.Session().Forecast(), json))) {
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
