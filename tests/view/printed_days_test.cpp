#include "view/printed_days.h"

#include <gtest/gtest.h>

#include "view/grid_model.h"

namespace quindra {
namespace {

DayNumber Date(int year, unsigned month, unsigned day) {
  return static_cast<DayNumber>(FromCivilDate(year, month, day));
}

// The last day a view shows.
DayCount32 LastShown(const ViewState& view) {
  return DayCount32{view.FirstShownDay} + (view.ColumnCount - 1) * kDaysPerColumn - 1;
}

// Late: the last first day 31 October, expected 30 November, printed 20 January: from four
// weeks before the last first day to the day printed.
TEST(PrintedDaysTest, RunFromBeforeTheLastFirstDayToTheLaterOfTodayAndTheExpectedDay) {
  const DayNumber last = Date(2026, 10, 31);
  const DayNumber expected = Date(2026, 11, 30);
  const DayNumber late = Date(2027, 1, 20);
  EXPECT_EQ(PrintedCalendarDays(last, expected, late), (DayRange{Date(2026, 10, 3), late}));
  const DayNumber early = Date(2026, 11, 10);
  EXPECT_EQ(PrintedCalendarDays(last, expected, early), (DayRange{Date(2026, 10, 3), expected}));

  const ViewState view = ViewOfDays(PrintedCalendarDays(last, expected, late), 10, late);
  EXPECT_EQ(view.FirstShownDay, Date(2026, 9, 21));  // the Monday of the fortnight of 3 October
  EXPECT_EQ(LastShown(view), DayCount32{Date(2027, 1, 24)});
  EXPECT_EQ(view.ColumnCount, 9 + 1);
  EXPECT_EQ(DayCell(view, late), (GridCell{9, 10}));
  EXPECT_EQ(view.SelectedDay, late);
}

// Every range starts in the first fortnight shown and ends in the last, in the weekday
// column's pattern; one that does not fit is cut at its end.
TEST(PrintedDaysTest, WholeFortnightsFromTheFirstDayAsFarAsTheyFit) {
  const DayNumber base = Date(2026, 2, 23);  // a Monday that begins a fortnight
  for (int start = 0; start < 14; ++start) {
    for (int length : {1, 13, 14, 15, 60, 126, 127}) {
      SCOPED_TRACE(testing::Message() << start << " " << length);
      const DayRange days{base + start, base + start + length - 1};
      const ViewState view = ViewOfDays(days, 10, static_cast<DayNumber>(days.Last));
      EXPECT_EQ(view.FirstShownDay % kDaysPerColumn, 2);
      EXPECT_LE(view.FirstShownDay, days.First);
      EXPECT_GT(view.FirstShownDay + kDaysPerColumn, days.First);
      EXPECT_GE(LastShown(view), days.Last);
      EXPECT_LT(LastShown(view) - kDaysPerColumn, days.Last);
    }
  }
  const DayRange year{base, base + 400};
  const ViewState cut = ViewOfDays(year, 10, static_cast<DayNumber>(year.Last));
  EXPECT_EQ(cut.FirstShownDay, base);
  EXPECT_EQ(cut.ColumnCount, 11);
  EXPECT_EQ(DayCell(cut, cut.Today), std::nullopt);
}

}  // namespace
}  // namespace quindra
