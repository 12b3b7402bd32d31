#include "core/overdue.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/cycle_stats.h"

namespace quindra {
namespace {

// 31 October 2026, the last first day; the next one expected on 30 November, give or take a day.
const DayNumber kLast = static_cast<DayNumber>(FromCivilDate(2026, 10, 31));
const DayNumber kExpected = static_cast<DayNumber>(FromCivilDate(2026, 11, 30));
const PredictedWindow kWindow{kLast, kExpected, 1};

TEST(OverdueTest, ThePredictionOrTheUsualCycleSaysWhenTheNextFirstDayIsDue) {
  EXPECT_EQ(ExpectedWindow(kLast, kWindow), kWindow);
  EXPECT_EQ(ExpectedWindow(kLast, std::nullopt),
            (PredictedWindow{kLast, static_cast<DayNumber>(kLast + 28), 1}));
  // Never past the last day a calendar holds.
  EXPECT_EQ(ExpectedWindow(65530, std::nullopt).Predicted, 65535);
}

TEST(OverdueTest, OverdueOnlyPastTheLastDayOfTheWindow) {
  EXPECT_FALSE(IsOverdue(kWindow, kExpected));
  EXPECT_FALSE(IsOverdue(kWindow, kExpected + 1));
  EXPECT_TRUE(IsOverdue(kWindow, kExpected + 2));
  const PredictedWindow wide{kLast, kExpected, 5};
  EXPECT_FALSE(IsOverdue(wide, kExpected + 5));
  EXPECT_TRUE(IsOverdue(wide, kExpected + 6));
  EXPECT_FALSE(IsOverdue(kWindow, kLast));
}

// Late days are counted from the predicted day, in the accusative the sentence needs.
TEST(OverdueTest, SaysHowManyDaysLate) {
  const DayCount32 printed = FromCivilDate(2027, 1, 20);
  EXPECT_EQ(DaysLate(kWindow, printed), 51);
  EXPECT_EQ(OverdueText(kWindow, printed),
            "Menstruacija zamuja 51 dni (pričakovana 30.\u00A011.\u00A02026 ± 1 dan)");
  EXPECT_EQ(OverdueText(kWindow, kExpected + 2),
            "Menstruacija zamuja 2 dneva (pričakovana 30.\u00A011.\u00A02026 ± 1 dan)");
  const PredictedWindow wide{kLast, kExpected, 2};
  EXPECT_EQ(OverdueText(wide, kExpected + 3),
            "Menstruacija zamuja 3 dni (pričakovana 30.\u00A011.\u00A02026 ± 2 dneva)");
}

}  // namespace
}  // namespace quindra
