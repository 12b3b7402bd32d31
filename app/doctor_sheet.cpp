/*
 * Gathers everything the doctor's sheet shows, as ready texts, a chart and a grid, without drawing
 * any of it. BuildDoctorSheet takes the record, statistics, reports and today's date from one
 * CalendarDocument and hands them to the helpers above it, which turn them into rows, a legend and
 * a grid. The date text function of the document is used throughout, so dates read alike in every
 * part.
 */
#include "app/doctor_sheet.h"

#include <QFileInfo>

#include "app/qt_text.h"
#include "core/cycle_summary.h"
#include "core/day_count_text.h"
#include "core/mark_kind_text.h"
#include "core/reports.h"
#include "view/navigation.h"

namespace quindra {
namespace {

// Eight fortnights: about a month before today and three after it on one A4 width.
constexpr int kSheetColumnCount = 9;

QString DaysText(std::int32_t days) { return FromUtf8(DayCountText(days)); }

// One row for each first day: its number from 1, its date and the days to the next first day. The
// last one has no successor, so its cycle is still running: days 100 and 128 give a length of 28,
// then "traja". An empty record gives no rows.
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

// The table keeps its six rows whatever the record holds; a value that does not exist, whether an
// empty optional or an empty text, becomes a dash.
QList<QStringList> NumberRows(const CycleSummary& summary) {
  const QString none = QStringLiteral("–");
  const auto days = [&](const std::optional<std::int32_t>& value) {
    return value ? DaysText(*value) : none;
  };
  // These values arrive as finished number texts, so padding is trimmed and the unit added here;
  // whole day counts get theirs from DaysText.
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

QStringList Legend() {
  const auto entry = [](char symbol, std::string_view words) {
    return QChar::fromLatin1(symbol) + QLatin1Char(' ') + FromUtf8(std::string(words));
  };
  // The kind of a mark is also the character that stands for it, so it is passed on as the symbol.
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

// Composes the grid from a fresh view state centred on today's date, so the sheet depends on the
// record and the date alone, not on what a window has scrolled to or selected.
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
  sheet.Legend = Legend();
  return sheet;
}

// Only the last suffix is dropped: "moj.koledar.tvk" gives "moj.koledar". An empty name, or one
// that is nothing but a suffix such as ".tvk", gets the fallback title.
QString CalendarNameOf(const QString& file_name) {
  const QString name = QFileInfo(file_name).completeBaseName();
  return name.isEmpty() ? QStringLiteral("Neimenovan koledar") : name;
}

}  // namespace quindra
