#include "app/sheet/doctor_sheet.h"

#include <QFileInfo>

#include "app/shared/qt_text.h"
#include "core/cycle_summary.h"
#include "core/day_count_text.h"
#include "core/mark_kind_text.h"
#include "core/pregnancy_dating.h"
#include "core/slovenian_date.h"
#include "core/value_text.h"
#include "view/navigation.h"

namespace quindra {
namespace {

// Eight fortnights: about a month before today and three after it on one A4 width.
constexpr int kSheetColumnCount = 9;
constexpr QChar kNoBreakSpace(0x00A0);

QString DaysText(std::int32_t days) { return FromUtf8(DayCountText(days)); }

QList<QStringList> CycleRows(const CycleRecord& record) {
  QList<QStringList> rows;
  for (std::size_t i = 0; i < record.Days.size(); ++i) {
    const QString length =
        i + 1 < record.Days.size()
            ? DaysText(std::int32_t{record.Days[i + 1]} - std::int32_t{record.Days[i]})
            : QStringLiteral("še traja");
    rows.append({QString::number(i + 1), FromUtf8(SlovenianDate(record.Days[i])), length});
  }
  return rows;
}

QString DateText(DayCount32 day) { return FromUtf8(SlovenianDate(day)); }

// Without a cycle there is nothing to count; the table of first days says the rest.
QList<QStringList> NumberRows(const CycleSummary& summary) {
  if (summary.Cycles.empty()) return {};
  QList<QStringList> rows = {
      {QStringLiteral("Število ciklusov"), QString::number(summary.CycleCount())},
      {QStringLiteral("Povprečna dolžina"), FromUtf8(DecimalDayCountText(summary.AverageText))},
      {QStringLiteral("Standardni odklon"), FromUtf8(DecimalDayCountText(summary.DeviationText))},
      {QStringLiteral("Najkrajši ciklus"), DaysText(*summary.Shortest)},
      {QStringLiteral("Najdaljši ciklus"), DaysText(*summary.Longest)},
      {QStringLiteral("Mediana"), FromUtf8(MedianDayCountText(*summary.Median))},
  };
  if (const std::size_t outside = summary.ImplausibleCount(); outside > 0) {
    rows.append({QStringLiteral("Zunaj %1–%2 dni")
                     .arg(kShortestPlausibleInterval)
                     .arg(kLongestPlausibleInterval),
                 QString::number(outside)});
  }
  return rows;
}

QList<QStringList> FactRows(const CycleRecord& record, const CycleSummary& summary,
                            DayNumber today) {
  if (record.Days.empty()) return {};
  const DayNumber last = record.Days.back();
  QList<QStringList> rows = {{QStringLiteral("Zadnja menstruacija"), DateText(last)}};
  if (today >= last) {
    rows.append({QStringLiteral("Dan ciklusa ob izpisu"),
                 QString::number(std::int32_t{today} - std::int32_t{last} + 1) + QLatin1Char('.')});
  }
  if (summary.Next) {
    rows.append({QStringLiteral("Pričakovana naslednja"), DateText(summary.Next->Predicted) +
                                                              QStringLiteral(" ± ") +
                                                              DaysText(summary.Next->Margin)});
  }
  return rows;
}

// Dated only while the next first day is overdue; without a prediction it was due 28 days
// after the last one, give or take a day.
QList<QStringList> PregnancyRows(const CycleRecord& record, const CycleStats& stats,
                                 const CycleSummary& summary, DayNumber today) {
  if (record.Days.empty()) return {};
  const DayCount32 last = record.Days.back();
  const DayCount32 latest = summary.Next ? summary.Next->Latest() : last + 29;
  if (!PregnancyPossible(last, latest, today)) return {};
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

QStringList Legend() {
  // No-break spaces keep each symbol on one line with its meaning; a line may break after a
  // dash even before a no-break space, so a word joiner holds the dash to the words.
  const auto entry = [](char symbol, std::string_view words) {
    const QString meaning = FromUtf8(std::string(words)).replace(QLatin1Char(' '), kNoBreakSpace);
    return QString(QChar::fromLatin1(symbol)) + QStringLiteral("\u00A0–\u2060\u00A0") + meaning;
  };
  const auto mark = [&](MarkKind kind) { return entry(kind, OtherMarkWords(kind)); };
  const auto predicted = [&](char symbol, Prediction prediction) {
    return entry(symbol, PredictionWords(prediction));
  };
  return {
      entry(kMenstruationMark, kFirstDayWords),
      predicted('?', Prediction::kMenstruation),
      predicted('!', Prediction::kOvulation),
      predicted('+', Prediction::kFertileDays),
      mark(kOvulationMark),
      mark(kDischargeMark),
      mark(kOtherObservationMark),
  };
}

GridContent SheetGrid(const CycleRecord& record, DayNumber today, const DateTextFn& date_text) {
  ViewState view;
  view.Today = today;
  view.SelectedDay = today;
  view.FirstShownDay = HomeFirstShownDay(today);
  view.ColumnCount = kSheetColumnCount;
  return ComposeGrid(view, record, DisplayOptions{true, true, true}, date_text);
}

}  // namespace

DoctorSheet BuildDoctorSheet(const CalendarDocument& document, const QString& calendar_name) {
  const CycleRecord& record = document.Record();
  const CycleStats& stats = document.Stats();
  const DayNumber today = document.Today();
  const DateTextFn& date_text = document.DateText();
  const CycleSummary summary = SummarizeCycles(record, stats);
  DoctorSheet sheet;
  sheet.Title = QStringLiteral("Menstrualni ciklus – povzetek za zdravnika");
  sheet.CalendarName = calendar_name;
  sheet.Subtitle =
      QStringLiteral("Koledar: %1 · Datum izpisa: %2").arg(calendar_name, DateText(today));
  sheet.Cycles = CycleRows(record);
  sheet.Facts = FactRows(record, summary, today);
  sheet.Numbers = NumberRows(summary);
  sheet.Pregnancy = PregnancyRows(record, stats, summary, today);
  sheet.Chart = BuildCycleChartData(record, stats, DayCount32{today});
  const DayNumber first_shown = HomeFirstShownDay(today);
  sheet.GridCaption = QStringLiteral("Koledar od %1 do %2")
                          .arg(DateText(first_shown), DateText(DayCount32{first_shown} +
                                                               14 * (kSheetColumnCount - 1) - 1));
  sheet.Weekdays = WeekdayColumn();
  sheet.Grid = SheetGrid(record, today, date_text);
  sheet.Legend = Legend();
  return sheet;
}

QString CalendarNameOf(const QString& file_name) {
  const QString name = QFileInfo(file_name).completeBaseName();
  return name.isEmpty() ? QStringLiteral("brez imena") : name;
}

}  // namespace quindra
