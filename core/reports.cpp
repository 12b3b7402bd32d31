/*
 * Words two Slovenian reports, one on the expected menstruation and one for a pregnancy, from a
 * record, its statistics and a day taken as today. BuildReports formats the average and the
 * deviation once, binds them with its arguments in a ReportInput and hands that to both reports.
 * Predictions and statistics are only read here, so they must be up to date beforehand. A report
 * that lacks the data it needs is the single line kTooLittleData.
 */
#include "core/reports.h"

#include <cstdint>
#include <string>

#include "core/prediction_rules.h"
#include "core/round_half_even.h"
#include "core/value_text.h"

namespace quindra {
namespace {

constexpr const char* kTooLittleData = "Premalo podatkov za analizo!";
constexpr const char* kTabAdvice = "(V primeru nosečnosti klikni jeziček \"Nosečnost\".)";
constexpr const char* kAfterBirth =
    "Po porodu počakaj, da se ti ciklus uredi, potem pa lahko spet začneš uporabljati ta "
    "program. Podatke po porodu vnašaj v NOVO datoteko.";

constexpr double kShortestPlausibleAverage = 20.0;
constexpr double kLongestPlausibleAverage = 40.0;
constexpr double kLargeDeviation = 2.0;
constexpr std::int32_t kShortestRealInterval = 8;  // shorter ones are menstruation days
constexpr std::int32_t kUsualCycle = 28;
constexpr std::int32_t kLateDays = 7;
constexpr std::int32_t kStaleDays = 50;
constexpr std::int32_t kPregnancyStart = 50;
constexpr std::int32_t kPregnancyEnd = 300;
constexpr std::int32_t kDaysToBirth = 263;
constexpr std::int32_t kOverdueAfter = 265;
constexpr std::int32_t kDaysPerMonth = 30;
constexpr std::int32_t kDaysPerWeek = 7;

// What the reports read, with the days widened so that nothing formed from them wraps.
struct ReportInput {
  // References to the arguments of BuildReports: a ReportInput must not outlive that call.
  const CycleRecord& record;
  const CycleStats& stats;
  DayCount32 today;
  const DateTextFn& date_text;
  std::string average_text;
  std::string deviation_text;

  // Needs at least one first day, since back() on an empty list is undefined; PregnancyReport
  // tests for that first.
  DayCount32 LastDay() const { return record.FirstDays.back(); }
  // The average is rounded to whole days before it is added, ties to even: 28.5 adds 28 days, 29.5
  // adds 30.
  DayCount32 AverageOvulation() const {
    return OvulationBefore(LastDay() + static_cast<DayCount32>(RoundHalfEven(stats.AverageCycle)));
  }
};

std::string WholeText(std::int64_t value) { return std::to_string(value); }

std::string OvulationLine(const ReportInput& in, DayCount32 ovulation) {
  const DayRange fertile = FertileWindowAround(ovulation);
  return "Najverjetnejši datum ovulacije: " + in.date_text(ovulation) +
         ". (Plodni dnevi predvidoma od " + in.date_text(fertile.First) + " do " +
         in.date_text(fertile.Last) + ".)";
}

std::string NextMenstruationLine(const ReportInput& in) {
  // Predictions must not be empty here; MenstruationReport sees to that.
  const DayNumber predicted = in.record.Predictions.front();
  const DayCount32 predicted_day = predicted;
  if (predicted > in.today) {
    return "Naslednjič jo boš imela predvidoma " + in.date_text(predicted_day) + ".";
  }
  if (predicted == in.today) return "Naslednja je predvidena za DANES!";
  // With a prediction of day 1000, days 1001 to 1006 get this line, 1007 to 1049 the one that also
  // points to the pregnancy tab, and from 1050 on newer data is asked for.
  if (in.today < predicted_day + kLateDays) {
    return "Zamujaš! Imela naj bi jo že " + in.date_text(predicted_day) + ".";
  }
  if (in.today < predicted_day + kStaleDays) {
    return "Zamujaš! Menstruacijo naj bi imela že " + in.date_text(predicted_day) + ". " +
           kTabAdvice;
  }
  return std::string("Vnesi novejše podatke! ") + kTabAdvice;
}

ReportLines AnalysisReport(const ReportInput& in) {
  const CycleStats& stats = in.stats;
  ReportLines lines{"Menstruacijo imaš povprečno na " + in.average_text + " dni."};
  // Compares the exact average, not the printed one: 20.0 and 40.0 pass, while 40.04 prints as
  // 40.0 and still ends the report here, before any date is given.
  if (stats.AverageCycle > kLongestPlausibleAverage ||
      stats.AverageCycle < kShortestPlausibleAverage) {
    lines.push_back("Najbrž bo nekaj narobe s podatki?");
    return lines;
  }
  if (in.record.PredictionCount() >= 2) {
    const char* size = stats.Deviation >= kLargeDeviation ? "velika" : "normalna";
    lines.push_back(std::string("Odstopanja v dolžini periode so ") + size + ": povprečno " +
                    in.deviation_text + " dni.");
  }
  lines.push_back(NextMenstruationLine(in));
  lines.push_back("");
  lines.push_back(OvulationLine(in, in.AverageOvulation()));
  if (stats.Deviation > kLargeDeviation) {
    lines.push_back(
        "Ker imaš precej nereden mesečni ciklus, se nikar preveč ne zanašaj na zgoraj "
        "zapisane datume!");
  }
  return lines;
}

ReportLines DataErrorReport(const ReportInput& in) {
  ReportLines lines{
      "Napaka v podatkih?",
      "Ali ena od tvojih period res znaša " + WholeText(in.stats.ReferenceInterval) + " dni?",
      "Če je to res, ti svetujem posvet z zdravnikom, verjetno pa bo bolje, če najprej "
      "kontroliraš podatke."};
  if (in.stats.ReferenceInterval < kShortestRealInterval) {
    lines.push_back(
        "Označiti moraš samo PRVI dan menstruacije. Izbriši vse M-je, razen PRVEGA dneva "
        "menstruacije.");
  }
  return lines;
}

// The sign of IntervalCount picks the report: positive for the analysis, negative for doubtful
// data, zero for too little. A positive count without predictions fails both tests and also ends
// as too little data.
ReportLines MenstruationReport(const ReportInput& in) {
  // A record changed after its last recomputation has no predictions to compare with.
  if (in.stats.IntervalCount > 0 && !in.record.Predictions.empty()) return AnalysisReport(in);
  if (in.stats.IntervalCount < 0 && !in.record.FirstDays.empty()) return DataErrorReport(in);
  return {kTooLittleData};
}

// The age runs from ovulation, not from the last menstruation. Months and weeks are rounded to the
// nearest, ties to even: 45 days give month 2 (from 1.5) and 6 weeks, 75 days also month 2 (from
// 2.5).
void AppendPregnancyAge(const ReportInput& in, DayCount32 ovulation, ReportLines& lines) {
  const DayCount32 age = in.today - ovulation;
  lines.push_back(" ");
  lines.push_back("Zdaj si že v " + WholeText(QuotientRoundedHalfEven(age, kDaysPerMonth)) +
                  ". mesecu nosečnosti.");
  lines.push_back("Starost otroka (predvidoma): " + WholeText(age) +
                  " dni = " + WholeText(QuotientRoundedHalfEven(age, kDaysPerWeek)) + " tednov");
  // The due date is ovulation + 263, so these lines begin at an age of 266 days, three days after
  // it.
  if (in.today > ovulation + kOverdueAfter) {
    lines.push_back("Prenositev? Ali pa je najhujše že za tabo?");
    lines.push_back(kAfterBirth);
  }
}

ReportLines PregnancyReport(const ReportInput& in) {
  if (in.record.FirstDays.empty()) return {kTooLittleData};
  const DayCount32 last = in.LastDay();
  // Without a positive count the average is left alone and a cycle of 28 days stands in.
  const DayCount32 ovulation =
      in.stats.IntervalCount > 0 ? in.AverageOvulation() : OvulationBefore(last + kUsualCycle);
  ReportLines lines{"Zadnja menstruacija: " + in.date_text(last), OvulationLine(in, ovulation), "",
                    "Rok poroda: " + in.date_text(ovulation + kDaysToBirth)};
  // Both ends are exclusive: with the last first day at 1000, day 1050 adds nothing, 1051 to 1299
  // add the age, and from 1300 on only the advice for after the birth follows.
  if (last + kPregnancyStart < in.today && in.today < last + kPregnancyEnd) {
    AppendPregnancyAge(in, ovulation, lines);
  } else if (in.today >= last + kPregnancyEnd) {
    lines.push_back(kAfterBirth);
  }
  return lines;
}

}  // namespace

Reports BuildReports(const CycleRecord& record, const CycleStats& stats, DayNumber today,
                     const DateTextFn& date_text) {
  const ReportInput input{record,
                          stats,
                          today,
                          date_text,
                          AverageText(stats.AverageCycle),
                          DeviationText(stats.Deviation)};
  return {MenstruationReport(input), PregnancyReport(input)};
}

}  // namespace quindra
