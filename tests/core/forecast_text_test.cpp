/*
 * Pins down the Slovenian sentences, notes and doctor's sheet rows, and the JSON object, that are
 * made from a cycle forecast. RecordOf turns cycle lengths into a record of first days,
 * ForecastNextFirstDay makes a forecast from that record and a given today, and the text functions
 * then work from the forecast. Short texts are compared whole, while longer ones are searched for
 * the fragment that matters.
 */
#include "core/forecast_text.h"

#include <gtest/gtest.h>

#include "core/cycle_stats.h"
#include "core/forecast_json.h"

namespace quindra {
namespace {

// Each length is added to the day before it, so n lengths give n + 1 first days; an empty list
// leaves one first day and no whole cycle.
CycleRecord RecordOf(DayCount32 first, const std::vector<std::int32_t>& lengths) {
  CycleRecord record;
  record.FirstDays.push_back(static_cast<DayNumber>(first));
  for (std::int32_t length : lengths)
    record.FirstDays.push_back(static_cast<DayNumber>(record.FirstDays.back() + length));
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return record;
}

const std::string kNbsp = "\u00A0";
std::string Date(int d, int m, int y) {
  return std::to_string(d) + "." + kNbsp + std::to_string(m) + "." + kNbsp + std::to_string(y);
}

// 28, 28, 28, 34, 22 from 1 August 2026: the last first day is 19 December 2026.
TEST(ForecastTextTest, SentenceTrackRecordAndSheetLinesInTheProgramsOwnForms) {
  const CycleRecord record = RecordOf(FromCivilDate(2026, 8, 1), {28, 28, 28, 34, 22});
  const CycleForecast forecast = ForecastNextFirstDay(record, FromCivilDate(2026, 12, 19));
  ASSERT_TRUE(forecast.Window80);
  EXPECT_EQ(ForecastSentence(forecast), "Pričakovana naslednja menstruacija: " + Date(16, 1, 2027) +
                                            ", " + Window80Words(forecast) + ".");
  // Mean 28 from 140 days over 5; the window 23 to 33 days after the last first day.
  EXPECT_EQ(Window80Words(forecast),
            "z 80-odstotno verjetnostjo med 11." + kNbsp + "1." + " in " + Date(21, 1, 2027));
  // With the mean of the earlier cycles as the prediction, the 34-day cycle misses 28 by 6 days
  // and the 22-day one misses 30 (from 29.5) by 8, which averages to 7,0 with neither within 2
  // days.
  EXPECT_EQ(TrackRecordText(forecast.Record),
            "Natančnost dosedanjih napovedi: 2 napovedi, povprečna napaka 7,0 dneva, 0" + kNbsp +
                "% do ±2 dni, 0" + kNbsp + "% v 80-odstotnem razponu.");
  EXPECT_EQ(DoctorSheetForecastRows(forecast),
            (std::vector<std::pair<std::string, std::string>>{
                {"80-odstotni razpon", "11." + kNbsp + "1.–" + Date(21, 1, 2027)}}));
}

TEST(ForecastTextTest, LateCycleSetAsideCyclesAndHintsAreSaid) {
  const DayCount32 first = FromCivilDate(2025, 1, 1);
  const CycleRecord record = RecordOf(first, {28, 29, 27, 28, 56, 28, 29, 100, 28});
  // The nine lengths add up to 353 days, 39.2 on average with the 56 and the 100 included, so day
  // 40 is one day past an expected day 39.
  const DayCount32 today = record.FirstDays.back() + 40;
  const CycleForecast forecast = ForecastNextFirstDay(record, today);
  // rfind from position 0 can match only at the start, so this tests the beginning of the
  // sentence.
  EXPECT_EQ(ForecastSentence(forecast).rfind("Menstruacija zamuja 1 dan (pričakovana ", 0), 0u);
  const std::vector<std::string> notes = ForecastNotes(forecast);
  // Stops the test before the notes are indexed if their number differs.
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_NE(notes[0].find("videti je kot več ciklusov"), std::string::npos);
  EXPECT_NE(notes[1].find("100 dni (zunaj 15–45 dni)"), std::string::npos);
  EXPECT_NE(notes[2].find("ker je ta dan že minil"), std::string::npos);
  EXPECT_EQ(notes[3], MissedFirstDayQuestion(forecast.Hints[0].LikelyDays[0]));
  EXPECT_EQ(MissedFirstDayQuestion(FromCivilDate(2025, 3, 12)),
            "Si morda pozabila označiti prvi dan menstruacije okoli " + Date(12, 3, 2025) + "?");
}

TEST(ForecastJsonTest, OneObjectWithIsoDatesFractionsNullsAndEmptyLists) {
  const CycleRecord alike = RecordOf(FromCivilDate(2026, 8, 1), {28, 28, 28, 28, 28});
  EXPECT_EQ(ForecastJson(ForecastNextFirstDay(alike, FromCivilDate(2026, 12, 16))),
            "{\"today\": \"2026-12-16\", \"cycles\": 5, \"next_first_day\": \"2027-01-16\", "
            "\"window_80\": [\"2027-01-14\", \"2027-01-18\"], "
            "\"window_90\": [\"2027-01-13\", \"2027-01-19\"], \"set_aside\": [], "
            "\"accuracy\": {\"predictions\": 2, \"mean_abs_error_days\": 0, "
            "\"within_2_days\": 1, \"inside_80\": 1}, \"possibly_missed_first_days\": []}");
  // Without a whole cycle the date, the windows and the accuracy are null, but the lists stay
  // present and empty.
  const CycleRecord one = RecordOf(FromCivilDate(2026, 8, 1), {});
  EXPECT_EQ(ForecastJson(ForecastNextFirstDay(one, FromCivilDate(2026, 8, 2))),
            "{\"today\": \"2026-08-02\", \"cycles\": 0, \"next_first_day\": null, "
            "\"window_80\": null, \"window_90\": null, \"set_aside\": [], \"accuracy\": null, "
            "\"possibly_missed_first_days\": []}");
  const CycleRecord off = RecordOf(FromCivilDate(2026, 8, 1), {28, 28, 28, 34, 22, 28, 60, 30});
  const std::string json = ForecastJson(ForecastNextFirstDay(off, FromCivilDate(2027, 3, 1)));
  // The 60-day cycle begins 168 days after 1 August 2026, on 16 January 2027; a set-aside cycle is
  // named by its first day.
  EXPECT_NE(json.find("\"set_aside\": [\"2027-01-16\"]"), std::string::npos) << json;
  // One prediction in five, as a fraction; the comma in the pattern makes sure that no further
  // digits follow.
  EXPECT_NE(json.find("\"within_2_days\": 0.2, "), std::string::npos) << json;
}

}  // namespace
}  // namespace quindra
