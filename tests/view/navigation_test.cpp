/*
 * Checks how the view moves through the days: the home position, half and whole page steps, and
 * the stops at both ends of the day range. HomeView builds a view from a given today through
 * MoveHome, and the tests then compare FirstShownDay, SelectedDay and the cell that DayCell finds.
 * Page moves must leave the selected day alone; only MoveHome resets it.
 */
#include "view/navigation.h"

#include <gtest/gtest.h>

#include "view/grid_model.h"

namespace quindra {
namespace {

// 40000 leaves remainder 2 modulo 14, so it is itself a Monday that begins a fortnight, and its
// home position starts at 39998 - 40 = 39958, far from both ends of the range.
constexpr DayNumber kToday = 40000;

ViewState HomeView(DayNumber today, int column_count = kInitialColumnCount) {
  ViewState view;
  view.Today = today;
  view.ColumnCount = column_count;
  MoveHome(view);
  return view;
}

TEST(NavigationTest, HomeShowsTodayInTheThirdOrFourthColumn) {
  const DayNumber fortnight_start = kToday - kToday % 14;
  for (DayNumber remainder = 0; remainder < 14; ++remainder) {
    SCOPED_TRACE(remainder);
    const DayNumber today = fortnight_start + remainder;
    const ViewState view = HomeView(today);
    EXPECT_EQ(view.FirstShownDay % 14, 2);
    EXPECT_EQ(view.SelectedDay, today);
    // The first shown day is 40 days before fortnight_start, so remainder 0 has offset 40, which
    // is column 3, row 13; remainder 2 has offset 42 and opens column 4 at row 1.
    const GridCell expected =
        remainder < 2 ? GridCell{3, 13 + remainder} : GridCell{4, remainder - 1};
    EXPECT_EQ(DayCell(view, today), expected);
  }
}

struct HomeCase {
  DayNumber today;
  DayNumber first_shown_day;
};

TEST(NavigationTest, HomeStaysInsideTheDayRange) {
  // 55 rounds down to 42, and 42 - 40 gives exactly 2; smaller days are clamped to 2. 56 is the
  // first day to move on, to 16.
  const HomeCase cases[] = {{0, 2}, {41, 2}, {55, 2}, {56, 16}, {65535, 65494}};
  for (const HomeCase& c : cases) {
    SCOPED_TRACE(c.today);
    EXPECT_EQ(HomeFirstShownDay(c.today), c.first_shown_day);
  }
  EXPECT_EQ(DayCell(HomeView(65535), 65535), (GridCell{3, 14}));
}

struct StepCase {
  int column_count;
  int half_page;
  int whole_page;
};

TEST(NavigationTest, MovesStepByTheColumnCountAndUndo) {
  // The half page is column_count / 2 fortnights, rounded down, and the whole page column_count -
  // 1: 9 columns give 4 * 14 = 56 and 8 * 14 = 112.
  const StepCase cases[] = {{3, 14, 28}, {4, 28, 42}, {5, 28, 56}, {9, 56, 112}, {10, 70, 126}};
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.column_count);
    ViewState view = HomeView(kToday, c.column_count);
    const DayNumber start = view.FirstShownDay;
    EXPECT_TRUE(MoveHalfPage(view, +1));
    EXPECT_EQ(view.FirstShownDay, start + c.half_page);
    EXPECT_TRUE(MoveHalfPage(view, -1));
    EXPECT_EQ(view.FirstShownDay, start);
    EXPECT_TRUE(MoveWholePage(view, +1));
    EXPECT_EQ(view.FirstShownDay, start + c.whole_page);
    EXPECT_TRUE(MoveWholePage(view, -1));
    EXPECT_EQ(view.FirstShownDay, start);
    EXPECT_EQ(view.SelectedDay, kToday);
  }
}

TEST(NavigationTest, HomeAfterMovesRestoresTheStartUpPosition) {
  const ViewState start = HomeView(kToday);
  ViewState view = start;
  view.SelectedDay = kToday + 5;
  MoveWholePage(view, +1);
  MoveHalfPage(view, +1);
  MoveHome(view);
  EXPECT_EQ(view.FirstShownDay, start.FirstShownDay);
  EXPECT_EQ(view.SelectedDay, kToday);
}

struct EndCase {
  const char* name;
  DayNumber first_shown_day;
  bool whole_page;
  int direction;
  bool moved;
  DayNumber result;
};

// Moving across day 0 or 65535 would wrap to a first shown day that is no Monday.
TEST(NavigationTest, MovesStopAtTheEndsOfTheDayRange) {
  // A move cut short by the end still counts as moved: from day 16, a page of 112 days back would
  // reach -96 and stops at 2. Only a view already at the end reports false.
  const EndCase cases[] = {
      {"at the first day", kFirstViewDay, false, -1, false, kFirstViewDay},
      {"page back near the first day", kFirstViewDay + 14, true, -1, true, kFirstViewDay},
      {"at the last day", kLastViewDay, true, +1, false, kLastViewDay},
      {"half page near the last day", kLastViewDay - 28, false, +1, true, kLastViewDay},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewState view;
    view.FirstShownDay = c.first_shown_day;
    view.SelectedDay = kToday;
    const bool moved =
        c.whole_page ? MoveWholePage(view, c.direction) : MoveHalfPage(view, c.direction);
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(view.FirstShownDay, c.result);
    EXPECT_EQ(view.SelectedDay, kToday);
  }
}

}  // namespace
}  // namespace quindra
