#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/cycle_forecast.h"

namespace quindra {

// The forecast in the program's own words, dates and numbers (a decimal comma).

// "Pričakovana naslednja menstruacija: 20. 12. 2026, z 80-odstotno verjetnostjo med 17. 12. in
// 23. 12. 2026."; a late cycle says how late first. Empty without a prediction.
std::string ForecastSentence(const CycleForecast& forecast);

// "z 80-odstotno verjetnostjo med 17. 12. in 23. 12. 2026", for the first predicted first day's
// tooltip, its screen-reader words and its calendar event. Empty without a window.
std::string Window80Words(const CycleForecast& forecast);

// "Natančnost dosedanjih napovedi: 8 napovedi, povprečna napaka 2,1 dneva, 75 % do ±2 dni,
// 88 % v 80-odstotnem razponu.", or why there is nothing to replay yet.
std::string TrackRecordText(const TrackRecord& record);

// "Si morda pozabila označiti prvi dan menstruacije okoli 12. 3. 2025?"
std::string MissedFirstDayQuestion(DayCount32 likely_day);

// What the windows rest on: the typical spread when they lean on it, every cycle set aside
// with its reason, why the grid's prediction lies outside the 80 % window, and the hints.
std::vector<std::string> ForecastNotes(const CycleForecast& forecast);

// The sentence, the track record and the notes: the command line's text, one line each.
std::vector<std::string> ForecastLines(const CycleForecast& forecast);

// The doctor's sheet's row of the 80 % window ("80-odstotni razpon", "17. 12.–23. 12. 2026"),
// short, so that the facts keep their width. Empty without a window.
std::vector<std::pair<std::string, std::string>> DoctorSheetForecastRows(
    const CycleForecast& forecast);

// The chart's label of the deviation band.
inline constexpr char kSampleDeviationLabel[] = "vzorčni standardni odklon";

}  // namespace quindra
