#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>

#include "app/chart/cycle_chart_data.h"
#include "core/calendar_document.h"
#include "core/cycle_record.h"
#include "core/cycle_stats.h"
#include "flow/calendar_export.h"
#include "view/grid_model.h"

namespace quindra {

// Everything the printed sheet for the doctor shows, as texts ready to paint: facts in a
// doctor's words, none of the reports that speak to the woman herself.
struct DoctorSheet {
  QString Title;
  QString CalendarName;
  QString Subtitle;  // the calendar's name and the day the sheet was made
  // The state on the day printed, in order: a row of a label and its value, or a row of one
  // text that stands as a line of its own (the lateness). Further facts append their rows.
  QList<QStringList> Facts;
  QStringList NumberHeads;       // over the numbers' columns: none, the last year, all cycles
  QList<QStringList> Numbers;    // label, the last year's value, all cycles' value
  QList<QStringList> Pregnancy;  // gestational age and due date, once the next first day is late
  QString CyclesHeading;
  QList<QStringList> Cycles;  // rows of the first-day table: number, first day, length
  CycleChartData Chart;
  QString TrackRecord;  // how good the predictions have been for her, under the chart
  QString GridCaption;
  std::array<std::string, kGridRows> Weekdays;
  // From before the last first day to today or the expected next one; no fertile days or
  // ovulation while the next first day is overdue.
  GridContent Grid;
  std::optional<GridCell> TodayCell;  // when the calendar reaches today
  QStringList Legend;                 // of the symbols the calendar can show
};

// The sheet of the document as it stands (nothing recorded after New), made for the
// document's today.
DoctorSheet BuildDoctorSheet(const CalendarDocument& document, const QString& calendar_name);

}  // namespace quindra
