#include "app/sheet/doctor_sheet.h"

#include <QFileInfo>

#include "app/shared/qt_text.h"
#include "core/cycle_summary.h"
#include "core/day_count_text.h"
#include "core/mark_kind_text.h"
#include "core/reports.h"
#include "core/slovenian_date.h"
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

QList<QStringList> NumberRows(const CycleSummary& summary) {
  const QString none = QStringLiteral("–");
  const auto days = [&](const std::optional<std::int32_t>& value) {
    return value ? DaysText(*value) : none;
  };
  const auto text = [&](const std::string& value) {
    return value.empty() ? none : FromUtf8(DecimalDayCountText(value));
  };
  return {
      {QStringLiteral("Število ciklusov"), QString::number(summary.CycleCount())},
      {QStringLiteral("Povprečna dolžina"), text(summary.AverageText)},
      {QStringLiteral("Standardni odklon"), text(summary.DeviationText)},
      {QStringLiteral("Najkrajši ciklus"), days(summary.Shortest)},
      {QStringLiteral("Najdaljši ciklus"), days(summary.Longest)},
      {QStringLiteral("Mediana"),
       summary.Median ? FromUtf8(MedianDayCountText(*summary.Median)) : none},
  };
}

QStringList Legend() {
  // No-break spaces keep each symbol on one line with its meaning.
  const auto entry = [](char symbol, std::string_view words) {
    const QString meaning = FromUtf8(std::string(words)).replace(QLatin1Char(' '), kNoBreakSpace);
    return QString(QChar::fromLatin1(symbol)) + QStringLiteral("\u00A0–\u00A0") + meaning;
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
  const Reports& reports = document.CurrentReports();
  DoctorSheet sheet;
  sheet.Title = QStringLiteral("Menstrualni ciklus – povzetek za zdravnika");
  sheet.Subtitle = QStringLiteral("Koledar: %1 · Datum izpisa: %2")
                       .arg(calendar_name, FromUtf8(SlovenianDate(today)));
  sheet.Cycles = CycleRows(record);
  sheet.Numbers = NumberRows(SummarizeCycles(record, stats));
  sheet.Chart = BuildCycleChartData(record, stats);
  sheet.MenstruationReport = LinesOf(reports.Menstruation);
  sheet.PregnancyReport = LinesOf(reports.Pregnancy);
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
