/*
 * Checks the two sizing rules of the window: how the panel width sets the column count and grid
 * width, and how the starting frame is fitted into the available screen area. The resize tests run
 * ApplyResize on a ViewState and compare both the outcome and the changed view, while the fitting
 * tests only compare rectangles.
 */
#include "view/window_sizing.h"

#include <gtest/gtest.h>

namespace quindra {
namespace {

struct ResizeCase {
  int width;
  int column_count;
  int grid_width;
};

TEST(WindowSizingTest, WidthDecidesColumnCountGridWidthAndPanel2) {
  // The widths sit on both sides of each step: (239 - 20) / 55 gives 3 and (240 - 20) / 55 gives
  // 4. The grid width is count * 56 + 4, so 9 columns take 508. Negative widths end at the minimum
  // of 3.
  const ResizeCase cases[] = {
      {-100, 3, 172}, {100, 3, 172}, {239, 3, 172}, {240, 4, 228}, {294, 4, 228},
      {295, 5, 284},  {514, 8, 452}, {515, 9, 508}, {569, 9, 508}, {1000, 17, 956},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.width);
    ViewState view;
    // Starting one column off makes every case a real change; with an equal count ApplyResize
    // returns early and GridWidth stays 0.
    view.ColumnCount = c.column_count + 1;
    view.FirstShownDay = 40000;
    const ResizeOutcome outcome = ApplyResize(view, c.width);
    EXPECT_EQ(outcome.NavigationButtonsLeft, c.width - 150);
    EXPECT_TRUE(outcome.ColumnCountChanged);
    EXPECT_EQ(outcome.GridWidth, c.grid_width);
    EXPECT_EQ(view.ColumnCount, c.column_count);
    EXPECT_EQ(view.FirstShownDay, 40000);
  }
}

TEST(WindowSizingTest, UnchangedCountOnlyMovesPanel2) {
  ViewState view;
  // (516 - 20) / 55 is 9, the count a new ViewState starts with.
  const ResizeOutcome outcome = ApplyResize(view, 516);
  EXPECT_EQ(outcome.NavigationButtonsLeft, 366);
  EXPECT_FALSE(outcome.ColumnCountChanged);
  EXPECT_EQ(view.ColumnCount, 9);
}

struct FitCase {
  const char* name;
  ScreenRect available;
  ScreenRect fitted;
};

// The design frame (247, 4) 524 x 566 on screens of several sizes, without a minimum size.
TEST(WindowSizingTest, WindowFitsIntoASmallerAvailableArea) {
  const ScreenRect design{247, 4, 524, 566};
  // Only the size decides whether the frame is touched, so a frame that fits keeps its top of 4
  // even where the area begins at 30.
  const FitCase cases[] = {
      {"large screen", {0, 0, 1920, 1080}, design},
      {"exactly the design size", {0, 0, 524, 566}, design},
      {"design size, panel on top", {0, 30, 800, 566}, design},
      {"too low", {0, 27, 1024, 540}, {247, 27, 524, 540}},
      {"too narrow and low", {10, 20, 400, 300}, {10, 20, 400, 300}},
      {"too low, screen on the right", {1920, 0, 1366, 500}, {1920, 0, 524, 500}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitIntoAvailableArea(design, c.available, 0, 0), c.fitted);
  }
}

// The window never shrinks below its minimum; its top left corner stays on the screen.
TEST(WindowSizingTest, FittingKeepsTheMinimumSize) {
  const ScreenRect design{247, 4, 524, 566};
  // 400 - 450 would put the left edge at -50, so it is held at the area's left edge, 0.
  EXPECT_EQ(FitIntoAvailableArea(design, {0, 0, 400, 300}, 450, 500), (ScreenRect{0, 0, 450, 500}));
  EXPECT_EQ(FitIntoAvailableArea(design, {0, 20, 800, 540}, 450, 500),
            (ScreenRect{247, 20, 524, 540}));
}

}  // namespace
}  // namespace quindra
