#include "core/cycle_summary_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cycle_stats.h"
#include "core/cycle_summary.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2026, 3, 1));

DayNumber Day(int offset) { return static_cast<DayNumber>(kFirst + offset); }

CycleSummary SummaryOf(const std::vector<int>& offsets) {
  CycleRecord record;
  for (int offset : offsets) record.Days.push_back(Day(offset));
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return SummarizeCycles(record, stats);
}

TEST(PredictedWindowTest, NearestPredictionGiveOrTakeTheRoundedDeviation) {
  struct Case {
    const char* name;
    std::vector<int> days;
    std::optional<PredictedWindow> next;
  };
  const std::vector<Case> cases = {
      {"no day", {}, std::nullopt},
      {"one day", {0}, std::nullopt},
      {"no spread still a day", {0, 28}, PredictedWindow{Day(28), Day(56), 1}},
      {"0.47 rounds to none", {0, 28, 57, 85}, PredictedWindow{Day(85), Day(113), 1}},
      {"exactly 2", {0, 26, 56, 82, 112}, PredictedWindow{Day(112), Day(140), 2}},
      {"2.5 ties to even", {0, 26, 57}, PredictedWindow{Day(57), Day(85), 2}},
      {"implausible data too", {0, 28, 78, 105}, PredictedWindow{Day(105), Day(140), 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SummaryOf(c.days).Next, c.next);
  }
  const PredictedWindow window{Day(85), Day(113), 3};
  EXPECT_EQ(window.Earliest(), Day(110));
  EXPECT_EQ(window.Latest(), Day(116));
  EXPECT_EQ(window.Length(), 28);
}

TEST(CycleSummaryTextTest, SaysTheNumbersInWords) {
  EXPECT_EQ(CycleSummaryText(SummaryOf({0}), DayMonthYearText),
            "Graf potrebuje vsaj en cel ciklus: zabeleži vsaj dva prva dneva menstruacije.");
  EXPECT_EQ(CycleSummaryText(SummaryOf({0, 28, 57, 85}), DayMonthYearText),
            "Število ciklusov: 3, najkrajši 28 dni, najdaljši 29 dni, mediana 28.0 dni, "
            "povprečna dolžina 28.3 dni, odstopanje 0.47 dni. Naslednja menstruacija "
            "predvidoma 22.06.26 ± 1 dan (od 21.06.26 do 23.06.26).");
  EXPECT_EQ(CycleSummaryText(SummaryOf({0, 10, 60}), DayMonthYearText),
            "Število ciklusov: 2, najkrajši 10 dni, najdaljši 50 dni, mediana 30.0 dni, "
            "povprečna dolžina 30.0 dni, odstopanje 20.00 dni. Zunaj 15–45 dni: 2. Naslednja "
            "menstruacija predvidoma 30.05.26 ± 20 dni (od 10.05.26 do 19.06.26).");
}

TEST(CycleSummaryTextTest, NamesACycle) {
  EXPECT_EQ(CycleSpanText({Day(0), Day(28), 28}, DayMonthYearText), "01.03.26 – 29.03.26: 28 dni");
  EXPECT_EQ(CycleSpanText({Day(28), Day(0), -28}, DayMonthYearText),
            "29.03.26 – 01.03.26: -28 dni (zunaj 15–45 dni)");
}

}  // namespace
}  // namespace quindra
