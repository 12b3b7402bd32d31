/*
 * Checks the predicted window and the Slovenian sentences that describe a history. Offsets from 1
 * March 2026 become a record, the recomputation adds statistics and predictions, and
 * SummarizeCycles condenses both into the summary that CycleSummaryText puts into words. The
 * window is tested first as plain values, then as dates within the text. CycleSpanText is tested
 * apart, on cycles written out by hand.
 */
#include "core/cycle_summary_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cycle_stats.h"
#include "core/cycle_summary.h"

namespace quindra {
namespace {

const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2026, 3, 1));

DayNumber Day(int offset) { return static_cast<DayNumber>(kFirst + offset); }

CycleSummary SummaryOf(const std::vector<int>& offsets) {
  CycleRecord record;
  for (int offset : offsets) record.FirstDays.push_back(Day(offset));
  // This must run before SummarizeCycles, which is handed both the statistics and the record whose
  // predictions are filled here.
  CycleStats stats;
  RecomputeCycleStats(record, stats);
  return SummarizeCycles(record, stats);
}

// The window holds the last first day, the nearest prediction and a margin of at least one day.
// For {0, 26, 57} the average is 28.5 and the deviation 2.5; both round to even, giving day 57 +
// 28 = 85 and a margin of 2.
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

// Dates and numbers in the program's own form: "22. 6. 2026" with no-break spaces, a decimal
// comma, a whole median without ",0", and the day word agreeing with its number.
TEST(CycleSummaryTextTest, SaysTheNumbersInWords) {
  EXPECT_EQ(CycleSummaryText(SummaryOf({0})),
            "Za graf sta potrebna vsaj dva zabeležena prva dneva menstruacije.");
  EXPECT_EQ(CycleSummaryText(SummaryOf({0, 28, 57, 85})),
            "Število ciklusov: 3, najkrajši 28 dni, najdaljši 29 dni, mediana 28 dni, "
            "povprečna dolžina 28,3 dneva, standardni odklon 0,47 dneva. Pričakovana naslednja "
            "menstruacija: 22.\u00A06.\u00A02026 ± 1 dan (od 21.\u00A06.\u00A02026 do "
            "23.\u00A06.\u00A02026).");
  // The text counts 2 cycles although the recomputation sets IntervalCount to -1 for these days.
  // Intervals 10 and 50 are both out of range, hence "Zunaj 15–45 dni: 2".
  EXPECT_EQ(CycleSummaryText(SummaryOf({0, 10, 60})),
            "Število ciklusov: 2, najkrajši 10 dni, najdaljši 50 dni, mediana 30 dni, "
            "povprečna dolžina 30,0 dneva, standardni odklon 20,00 dneva. Zunaj 15–45 dni: 2. "
            "Pričakovana naslednja menstruacija: 30.\u00A05.\u00A02026 ± 20 dni (od "
            "10.\u00A05.\u00A02026 do 19.\u00A06.\u00A02026).");
  const std::string even = CycleSummaryText(SummaryOf({0, 28, 57, 85, 114}));
  EXPECT_TRUE(even.starts_with(
      "Število ciklusov: 4, najkrajši 28 dni, najdaljši 29 dni, mediana 28,5 dneva,"))
      << even;
}

// The second date is the day before the next cycle begins: Day(28) is 29 March, so the span ends
// on 28 March. When the next first day lies earlier, as with length -28, that day itself is shown.
TEST(CycleSummaryTextTest, NamesACycle) {
  EXPECT_EQ(CycleSpanText({Day(0), Day(28), 28}),
            "1.\u00A03.\u00A02026 – 28.\u00A03.\u00A02026: 28 dni");
  EXPECT_EQ(CycleSpanText({Day(28), Day(0), -28}),
            "29.\u00A03.\u00A02026 – 1.\u00A03.\u00A02026: -28 dni (zunaj 15–45 dni)");
  EXPECT_EQ(CycleSpanText({Day(0), Day(2), 2}),
            "1.\u00A03.\u00A02026 – 2.\u00A03.\u00A02026: 2 dneva (zunaj 15–45 dni)");
}

}  // namespace
}  // namespace quindra
