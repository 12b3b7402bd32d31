#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "app/chart/cycle_chart_data.h"
#include "core/calendar_document.h"
#include "core/cycle_record.h"
#include "core/cycle_stats.h"
#include "view/grid_model.h"

namespace quindra {

// Everything the printed sheet for the doctor shows, as texts ready to paint: facts in a
// doctor's words, none of the reports that speak to the woman herself.
struct DoctorSheet {
  QString Title;
  QString CalendarName;
  QString Subtitle;              // the calendar's name and the day the sheet was made
  QList<QStringList> Cycles;     // rows of the first-day table: number, first day, length
  QList<QStringList> Facts;      // label and value: the last menstruation, the cycle day, the next
  QList<QStringList> Numbers;    // label and value: count, average, deviation, extremes, median
  QList<QStringList> Pregnancy;  // gestational age and due date, once the next first day is late
  CycleChartData Chart;
  QString GridCaption;
  std::array<std::string, kGridRows> Weekdays;
  GridContent Grid;  // the months around today, every prediction shown
  QStringList Legend;
};

// The sheet of the document as it stands (nothing recorded after New), made for the
// document's today.
DoctorSheet BuildDoctorSheet(const CalendarDocument& document, const QString& calendar_name);

// The name of a calendar for the sheet and the exports: its file's base name, or a stand-in
// for a calendar not yet saved.
QString CalendarNameOf(const QString& file_name);

}  // namespace quindra
