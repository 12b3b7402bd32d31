/*
 * Puts a computed forecast into Slovenian sentences and holds no state of its own. ForecastLines
 * gathers the full text: the main sentence or a fallback, then the track record, then the notes.
 * Window80Words supplies the window phrase, so the main sentence and other callers word it alike,
 * while DoctorSheetForecastRows builds a shorter form from the same RangeStartText. Missing
 * predictions or windows are tested before they are dereferenced, and they shorten or empty the
 * result.
 */
#include "core/forecast_text.h"

#include "core/cycle_summary_text.h"
#include "core/day_count_text.h"
#include "core/round_half_even.h"
#include "core/slovenian_date.h"

namespace quindra {
namespace {

constexpr char kNoBreakSpace[] = "\u00A0";

// "17. 12." without the year when both days share it.
// The first day without its year when the last day's year says it.
std::string RangeStartText(const DayRange& range) {
  std::string first = SlovenianDate(range.First);
  // The year follows the last no-break space, so cutting there turns "17. 12. 2026" into "17.
  // 12."; a date text without that space would make erase throw. A range over New Year keeps both
  // years.
  if (ToCivilDate(range.First).year == ToCivilDate(range.Last).year)
    first.erase(first.rfind(kNoBreakSpace));
  return first;
}

std::string RangeText(const DayRange& range) {
  return "med " + RangeStartText(range) + " in " + SlovenianDate(range.Last);
}

std::string PercentText(std::size_t count, std::size_t total) {
  // Multiplied before dividing, so rounding happens once: 7 of 8 is 87.5 and gives 88, while 1 of
  // 8 is 12.5 and gives 12. The total must not be zero.
  const std::int64_t percent = QuotientRoundedHalfEven(static_cast<std::int64_t>(count) * 100,
                                                       static_cast<std::int64_t>(total));
  return std::to_string(percent) + kNoBreakSpace + "%";
}

// Tenths of a day, exact from the sum: "2,1 dneva".
std::string MeanErrorText(const TrackRecord& record) {
  // A sum of 17 days over 8 predictions is 170 / 8 = 21.25, rounded to 21 tenths and passed on as
  // "2.1". This too needs at least one prediction.
  const std::int64_t tenths = QuotientRoundedHalfEven(
      record.AbsoluteErrorSum * 10, static_cast<std::int64_t>(record.Predictions));
  return DecimalDayCountText(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
}

std::string PredictionsText(std::size_t count) {
  // 1 and 101 take the singular; 11 does not, as its remainder is 11.
  return std::to_string(count) + (count % 100 == 1 ? " napoved" : " napovedi");
}

std::string SetAsideText(const SetAsideCycle& set_aside) {
  // An implausible cycle's text says so itself.
  const char* reason = set_aside.Reason == SetAsideReason::kLooksLikeMissedFirstDay
                           ? ", videti je kot več ciklusov z neoznačenim prvim dnem"
                           : "";
  return "Razpon ne upošteva ciklusa " + CycleSpanText(set_aside.Cycle) + reason + ".";
}

std::string PriorText(const CycleForecast& forecast) {
  const std::string typical = "običajno nihanje iz objavljenih podatkov (±2,5 dneva)";
  // The count is tested first, so few cycles of equal length get the "few" wording. The second
  // text relies on the caller having checked LeansOnPrior. The ±2,5 is fixed text, not read from
  // the forecast.
  if (forecast.UsedCycles < kCyclesToStandAlone) {
    return "Ciklusov je malo (" + std::to_string(forecast.UsedCycles) +
           "), zato razpon upošteva tudi " + typical + ".";
  }
  return "Ciklusi so enako dolgi, zato razpon upošteva tudi " + typical + ".";
}

std::string OutsideText(const CycleForecast& forecast) {
  const std::string start = "Napoved v koledarju (" + SlovenianDate(*forecast.Predicted) +
                            ") je zunaj 80-odstotnega razpona, ker ";
  // Lateness takes precedence when both explanations could apply.
  if (forecast.Late) return start + "je ta dan že minil.";
  return start + "upošteva vse cikluse, tudi tiste, ki jih razpon ne.";
}

}  // namespace

std::string Window80Words(const CycleForecast& forecast) {
  if (!forecast.Window80) return {};
  return "z 80-odstotno verjetnostjo " + RangeText(*forecast.Window80);
}

std::string ForecastSentence(const CycleForecast& forecast) {
  if (!forecast.Predicted) return {};
  std::string text;
  if (forecast.Late) {
    text = "Menstruacija zamuja " + DayCountText(forecast.DaysLate) + " (pričakovana " +
           SlovenianDate(*forecast.Predicted) + ")";
    if (forecast.Window80) text += "; začne se " + Window80Words(forecast);
    return text + ".";
  }
  text = "Pričakovana naslednja menstruacija: " + SlovenianDate(*forecast.Predicted);
  if (forecast.Window80) text += ", " + Window80Words(forecast);
  return text + ".";
}

std::string TrackRecordText(const TrackRecord& record) {
  // Returning here also keeps the mean and both percentages below from dividing by zero.
  if (record.Predictions == 0) {
    return "Natančnost dosedanjih napovedi: za oceno so potrebni vsaj štirje ciklusi.";
  }
  return "Natančnost dosedanjih napovedi: " + PredictionsText(record.Predictions) +
         ", povprečna napaka " + MeanErrorText(record) + ", " +
         PercentText(record.WithinTwoDays, record.Predictions) + " do ±2 dni, " +
         PercentText(record.InsideWindow80, record.Predictions) + " v 80-odstotnem razponu.";
}

std::string MissedFirstDayQuestion(DayCount32 likely_day) {
  return "Si morda pozabila označiti prvi dan menstruacije okoli " + SlovenianDate(likely_day) +
         "?";
}

std::vector<std::string> ForecastNotes(const CycleForecast& forecast) {
  std::vector<std::string> notes;
  if (forecast.Window80 && forecast.LeansOnPrior) notes.push_back(PriorText(forecast));
  for (const SetAsideCycle& set_aside : forecast.SetAside) notes.push_back(SetAsideText(set_aside));
  if (forecast.PredictedOutsideWindow80()) notes.push_back(OutsideText(forecast));
  // One hint can name several likely days, and each becomes its own question.
  for (const MissedFirstDayHint& hint : forecast.Hints)
    for (DayCount32 day : hint.LikelyDays) notes.push_back(MissedFirstDayQuestion(day));
  return notes;
}

std::vector<std::string> ForecastLines(const CycleForecast& forecast) {
  std::vector<std::string> lines;
  if (forecast.Predicted) {
    lines.push_back(ForecastSentence(forecast));
  } else {
    lines.push_back("Za napoved sta potrebna vsaj dva zabeležena prva dneva menstruacije.");
  }
  lines.push_back(TrackRecordText(forecast.Record));
  // The returned vector lives until the loop ends, so its strings can be moved out instead of
  // copied.
  for (std::string& note : ForecastNotes(forecast)) lines.push_back(std::move(note));
  return lines;
}

std::vector<std::pair<std::string, std::string>> DoctorSheetForecastRows(
    const CycleForecast& forecast) {
  if (!forecast.Window80) return {};
  // One short row: a wider table no longer fits two years of cycles on one page.
  const DayRange& window = *forecast.Window80;
  return {{"80-odstotni razpon", RangeStartText(window) + "–" + SlovenianDate(window.Last)}};
}

}  // namespace quindra
