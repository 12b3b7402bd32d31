/*
 * Turns a calendar's record, its statistics and today's date into the finished texts and grid of
 * the doctor's sheet. BuildDoctorSheet first derives the cycle summary, the expected window of the
 * next first day and whether that day is overdue; the helpers above it then format these into rows
 * of label and value. Being overdue changes the facts, the grid and the legend together, so that
 * they agree. A record without first days still gives a sheet, with a calendar around today but no
 * facts, numbers or pregnancy rows.
 */
#include "app/sheet/doctor_sheet.h"

#include "app/shared/qt_text.h"
#include "core/cycle_forecast.h"
#include "core/cycle_summary.h"
#include "core/day_count_text.h"
#include "core/forecast_text.h"
#include "core/last_year_summary.h"
#include "core/mark_kind_text.h"
#include "core/overdue.h"
#include "core/pregnancy_dating.h"
#include "core/slovenian_date.h"
#include "core/value_text.h"
#include "view/navigation.h"
#include "view/printed_days.h"

namespace quindra {
namespace {

// Without a first day the calendar shows the months around today, eight fortnights; otherwise
// as many as the days need, up to twenty weeks, which still fit an A4 width legibly.
constexpr int kHomeColumnCount = 9;
// Counts fortnights only, while kHomeColumnCount includes the column of weekdays: nine columns
// hold eight fortnights.
constexpr int kMostCalendarFortnights = 10;
constexpr QChar kNoBreakSpace(0x00A0);

QString DaysText(std::int32_t days) { return FromUtf8(DayCountText(days)); }

// A cycle's length is the distance to the next first day: first days 100, 128 and 157 give 28, 29
// and, for the last, the words for a cycle still running. The lengths are right only when the
// first days ascend.
QList<QStringList> CycleRows(const CycleRecord& record) {
  QList<QStringList> rows;
  for (std::size_t i = 0; i < record.FirstDays.size(); ++i) {
    const QString length =
        i + 1 < record.FirstDays.size()
            ? DaysText(std::int32_t{record.FirstDays[i + 1]} - std::int32_t{record.FirstDays[i]})
            : QStringLiteral("še traja");
    rows.append({QString::number(i + 1), FromUtf8(SlovenianDate(record.FirstDays[i])), length});
  }
  return rows;
}

QString DateText(DayCount32 day) { return FromUtf8(SlovenianDate(day)); }

// The deviation a doctor reads off a sample of cycles (divisor: cycles − 1); none with one.
QString SampleDeviationText(const CycleSummary& summary) {
  // The cycles become one more first day than there are cycles: the start of each and the end of
  // the last. Cycles of 28 and 30 days from day 100 give 100, 128 and 158. back() needs at least
  // one cycle, which NumberColumn checks before calling.
  std::vector<DayNumber> days;
  for (const CycleSpan& cycle : summary.Cycles) days.push_back(cycle.FirstDay);
  days.push_back(summary.Cycles.back().NextFirstDay);
  const std::optional<double> deviation = SampleDeviation(days);
  return deviation ? FromUtf8(DecimalDayCountText(DeviationText(*deviation))) : QString();
}

// One column of numbers; a year without a cycle has only its count.
QStringList NumberColumn(const CycleSummary& summary) {
  // Both branches add five values, so a column has seven entries, in the order of the labels in
  // NumberRows. A value added here needs its label there at the same place.
  QStringList values = {QString::number(summary.CycleCount())};
  if (summary.Cycles.empty()) {
    for (int i = 0; i < 5; ++i) values.append(QStringLiteral("–"));
  } else {
    // The optionals are read only when there is a cycle. A single cycle has no deviation, but its
    // empty text still holds the place, so the later values stay beside their labels.
    values << FromUtf8(DecimalDayCountText(summary.AverageText)) << SampleDeviationText(summary)
           << DaysText(*summary.Shortest) << DaysText(*summary.Longest)
           << FromUtf8(MedianDayCountText(*summary.Median));
  }
  values.append(QString::number(summary.ImplausibleCount()));
  return values;
}

// The last year's numbers beside those of all cycles. Without a cycle there is nothing to
// count; the table of first days says the rest.
QList<QStringList> NumberRows(const CycleSummary& last_year, const CycleSummary& all) {
  if (all.Cycles.empty()) return {};
  QStringList labels = {
      QStringLiteral("Število ciklusov"),          QStringLiteral("Povprečna dolžina"),
      QStringLiteral("Vzorčni standardni odklon"), QStringLiteral("Najkrajši ciklus"),
      QStringLiteral("Najdaljši ciklus"),          QStringLiteral("Mediana")};
  // The cycles of the whole record decide this for both columns. Without the seventh label the
  // loop below stops after six rows and the count at the end of each column is not shown.
  if (all.ImplausibleCount() > 0) {
    labels.append(QStringLiteral("Zunaj %1–%2 dni")
                      .arg(kShortestPlausibleInterval)
                      .arg(kLongestPlausibleInterval));
  }
  const QStringList year_values = NumberColumn(last_year);
  const QStringList all_values = NumberColumn(all);
  QList<QStringList> rows;
  for (qsizetype i = 0; i < labels.size(); ++i)
    rows.append({labels[i], year_values[i], all_values[i]});
  return rows;
}

QList<QStringList> FactRows(const CycleSummary& summary, const PredictedWindow& expected,
                            DayNumber today) {
  const DayNumber last = expected.LastFirstDay;
  QList<QStringList> rows = {{QStringLiteral("Zadnja menstruacija"), DateText(last)}};
  // The first day itself is day 1: a first day on 100 and today on 104 give "5.". When the last
  // first day lies after today there is no cycle day to name, and the row is left out.
  if (today >= last) {
    rows.append({QStringLiteral("Dan ciklusa ob izpisu"),
                 QString::number(std::int32_t{today} - std::int32_t{last} + 1) + QLatin1Char('.')});
  }
  // Lateness takes the place of the expected date, so the two are not shown together. With neither
  // lateness nor a prediction, no row is added.
  if (IsOverdue(expected, today)) {
    rows.append({FromUtf8(OverdueText(expected, today))});
  } else if (summary.Next) {
    rows.append({QStringLiteral("Pričakovana naslednja"), DateText(summary.Next->Predicted) +
                                                              QStringLiteral(" ± ") +
                                                              DaysText(summary.Next->Margin)});
  }
  return rows;
}

// The 80 % window of the next first day, beside the other facts of the day.
void AddForecastRows(QList<QStringList>& facts, const CycleForecast& forecast) {
  // Appended below the rows of FactRows, in the order in which the forecast texts arrive.
  for (const auto& [label, value] : DoctorSheetForecastRows(forecast))
    facts.append({FromUtf8(label), FromUtf8(value)});
}

// Dated only while the next first day is overdue.
QList<QStringList> PregnancyRows(const CycleStats& stats, const PredictedWindow& expected,
                                 DayNumber today) {
  // The empty list also makes the painter leave out the heading over these rows.
  if (!PregnancyPossible(expected, today)) return {};
  const DayCount32 last = expected.LastFirstDay;
  // One average serves both the wording of the rule and the due date, so the sheet names the
  // adjustment it made. Without an average the date is computed with 28 days, the cycle length
  // Naegele's rule assumes, and the plain rule is named.
  const std::optional<double> average = AdjustingAverage(stats);
  const QString rule =
      average ? QStringLiteral("Naegelejevo pravilo, prilagojeno povprečni dolžini ciklusa %1")
                    .arg(FromUtf8(DecimalDayCountText(AverageText(*average))))
              : QStringLiteral("Naegelejevo pravilo");
  return {
      {QStringLiteral("Gestacijska starost"),
       FromUtf8(GestationalAgeText(GestationalAgeOn(last, today))) +
           QStringLiteral(", šteto od prvega dne zadnje menstruacije")},
      {QStringLiteral("Pričakovani datum poroda"),
       QStringLiteral("%1 (%2)").arg(DateText(NaegeleDueDate(last, average.value_or(28.0))), rule)},
  };
}

// The symbols the calendar shows: no ovulation or fertile days while a pregnancy is possible.
QStringList Legend(bool overdue) {
  // No-break spaces keep each symbol on one line with its meaning; a line may break after a
  // dash even before a no-break space, so a word joiner holds the dash to the words.
  const auto entry = [](char symbol, std::string_view words) {
    const QString meaning = FromUtf8(std::string(words)).replace(QLatin1Char(' '), kNoBreakSpace);
    return QString(QChar::fromLatin1(symbol)) + QStringLiteral("\u00A0–\u2060\u00A0") + meaning;
  };
  // A mark's kind is itself the symbol, so only its words have to be looked up.
  const auto mark = [&](MarkKind kind) { return entry(kind, OtherMarkWords(kind)); };
  const auto predicted = [&](char symbol, Prediction prediction) {
    return entry(symbol, PredictionWords(prediction));
  };
  QStringList legend = {entry(kMenstruationMark, kFirstDayWords),
                        predicted('?', Prediction::kMenstruation)};
  // This condition must match the display options BuildDoctorSheet gives the grid; otherwise the
  // legend would explain symbols the grid hides, or omit some it shows.
  if (!overdue) {
    legend << predicted('!', Prediction::kOvulation) << predicted('+', Prediction::kFertileDays);
  }
  legend << mark(kOvulationMark) << mark(kDischargeMark) << mark(kOtherObservationMark);
  return legend;
}

ViewState SheetView(const std::optional<PredictedWindow>& expected, DayNumber today) {
  // No expected window means that the record has no first day. Today is then the selected day and
  // the anchor of the shown range.
  if (!expected) {
    ViewState view;
    view.Today = today;
    view.SelectedDay = today;
    view.FirstShownDay = HomeFirstShownDay(today);
    view.ColumnCount = kHomeColumnCount;
    return view;
  }
  const DayRange days = PrintedCalendarDays(expected->LastFirstDay, expected->Predicted, today);
  return ViewOfDays(days, kMostCalendarFortnights, today);
}

QString GridCaption(const ViewState& view) {
  // One column holds the weekdays and is not counted: nine columns show eight fortnights, 112
  // days, so the last day is the first plus 111.
  const DayCount32 first = view.FirstShownDay;
  return QStringLiteral("Koledar od %1 do %2")
      .arg(DateText(first), DateText(first + kDaysPerColumn * (view.ColumnCount - 1) - 1));
}

}  // namespace

DoctorSheet BuildDoctorSheet(const CalendarDocument& document, const QString& calendar_name) {
  const CycleRecord& record = document.Record();
  const CycleStats& stats = document.Stats();
  const DayNumber today = document.Today();
  const CycleSummary summary = SummarizeCycles(record, stats);
  std::optional<PredictedWindow> expected;
  // back() is valid only with a first day in the record. The window is set even when summary.Next
  // is empty, so an expected window alone does not mean that there is a prediction.
  if (!record.FirstDays.empty()) expected = ExpectedWindow(record.FirstDays.back(), summary.Next);
  const bool overdue = expected && IsOverdue(*expected, today);
  DoctorSheet sheet;
  sheet.Title = QStringLiteral("Menstrualni ciklus – povzetek za zdravnika");
  sheet.CalendarName = calendar_name;
  sheet.Subtitle =
      QStringLiteral("Koledar: %1 · Datum izpisa: %2").arg(calendar_name, DateText(today));
  if (expected) {
    sheet.Facts = FactRows(summary, *expected, today);
    const CycleForecast forecast = ForecastNextFirstDay(record, today);
    AddForecastRows(sheet.Facts, forecast);
    // Without a prediction the text stays empty, and the painter then reserves no line for it
    // under the chart.
    if (forecast.Predicted) sheet.TrackRecord = FromUtf8(TrackRecordText(forecast.Record));
    sheet.Pregnancy = PregnancyRows(stats, *expected, today);
  }
  sheet.Numbers = NumberRows(SummarizeLastYear(summary, today), summary);
  // The empty first head stands over the labels, which gives the heads the same three columns as
  // the rows.
  if (!sheet.Numbers.isEmpty())
    sheet.NumberHeads = {QString(), QStringLiteral("Zadnje leto"), QStringLiteral("Vsi ciklusi")};
  sheet.CyclesHeading = QStringLiteral("Prvi dnevi menstruacije in dolžine ciklusov");
  sheet.Cycles = CycleRows(record);
  sheet.Chart = BuildCycleChartData(record, stats, DayCount32{today});
  // The caption, the grid and today's cell come from this one view, which keeps dates, columns and
  // shading in step.
  const ViewState view = SheetView(expected, today);
  sheet.GridCaption = GridCaption(view);
  sheet.Weekdays = WeekdayColumn();
  // The last two options go off together while the next first day is overdue, as the legend does.
  sheet.Grid =
      ComposeGrid(view, record, DisplayOptions{true, !overdue, !overdue}, document.DateText());
  sheet.TodayCell = DayCell(view, today);
  sheet.Legend = Legend(overdue);
  return sheet;
}

}  // namespace quindra
