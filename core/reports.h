#pragma once

#include <string>
#include <vector>

#include "core/cycle_record.h"
#include "core/cycle_stats.h"

namespace quindra {

// One report is a list of lines (UTF-8). An empty line and a line of one space both occur,
// in different places.
using ReportLines = std::vector<std::string>;

struct Reports {
  ReportLines Menstruation;  // expected menstruation
  ReportLines Pregnancy;     // in case of pregnancy
};

// Both reports for the record as last recomputed and the day taken as today.
Reports BuildReports(const CycleRecord& record, const CycleStats& stats, DayNumber today,
                     const DateTextFn& date_text);

}  // namespace quindra
