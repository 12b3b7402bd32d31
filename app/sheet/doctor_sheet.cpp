#include "app/sheet/doctor_sheet.h"

#include <QFileInfo>

#include "app/shared/qt_text.h"
#include "core/cycle_summary.h"
#include "core/reports.h"
#include "view/navigation.h"

namespace quindra {
namespace {

// Eight fortnights: about a month before today and three after it on one A4 width.
constexpr int kSheetColumnCount = 9;

QString DaysText(std::int32_t days) { return QStringLiteral("%1 dni").arg(days); }

QList<QStringList> CycleRows(const CycleRecord& record, const DateTextFn& date_text) {
  QList<QStringList> rows;
  for (std::size_t i = 0; i < record.Days.size(); ++i) {
    const QString length =
        i + 1 < record.Days.size()
            ? DaysText(std::int32_t{record.Days[i + 1]} - std::int32_t{record.Days[i]})
            : QStringLiteral("traja");
    rows.append({QString::number(i + 1), FromUtf8(date_text(record.Days[i])), length});
  }
  return rows;
}

QList<QStringList> NumberRows(const CycleSummary& summary) {
  const QString none = QStringLiteral("–");
  const auto days = [&](const std::optional<std::int32_t>& value) {
    return value ? DaysText(*value) : none;
  };
  const auto text = [&](const std::string& value) {
    return value.empty() ? none : FromUtf8(value).trimmed() + QStringLiteral(" dni");
  };
  return {
      {QStringLiteral("Število ciklusov"), QString::number(summary.CycleCount())},
      {QStringLiteral("Povprečna dolžina"), text(summary.AverageText)},
      {QStringLiteral("Odstopanje"), text(summary.DeviationText)},
      {QStringLiteral("Najkrajši ciklus"), days(summary.Shortest)},
      {QStringLiteral("Najdaljši ciklus"), days(summary.Longest)},
      {QStringLiteral("Mediana"), summary.Median ? text(MedianText(*summary.Median)) : none},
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
  sheet.Subtitle =
      QStringLiteral("Koledar: %1   Izdelano: %2").arg(calendar_name, FromUtf8(date_text(today)));
  sheet.Cycles = CycleRows(record, date_text);
  sheet.Numbers = NumberRows(SummarizeCycles(record, stats));
  sheet.Chart = BuildCycleChartData(record, stats, date_text);
  sheet.MenstruationReport = LinesOf(reports.Menstruation);
  sheet.PregnancyReport = LinesOf(reports.Pregnancy);
  sheet.Weekdays = WeekdayColumn();
  sheet.Grid = SheetGrid(record, today, date_text);
  sheet.Legend = {
      QStringLiteral("M prvi dan menstruacije"),
      QStringLiteral("? pričakovana menstruacija"),
      QStringLiteral("! pričakovana ovulacija"),
      QStringLiteral("+ plodni dnevi"),
      QStringLiteral("o ovulacija"),
      QStringLiteral("i izcedek"),
      QStringLiteral("x drugo"),
  };
  return sheet;
}

QString CalendarNameOf(const QString& file_name) {
  const QString name = QFileInfo(file_name).completeBaseName();
  return name.isEmpty() ? QStringLiteral("Neimenovan koledar") : name;
}

}  // namespace quindra
