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
  const ResizeCase cases[] = {
      {-100, 3, 172}, {100, 3, 172}, {239, 3, 172}, {240, 4, 228}, {294, 4, 228},
      {295, 5, 284},  {514, 8, 452}, {515, 9, 508}, {569, 9, 508}, {1000, 17, 956},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.width);
    ViewState view;
    view.ColumnCount = c.column_count + 1;
    view.FirstShownDay = 40000;
    const ResizeOutcome outcome = ApplyResize(view, c.width);
    EXPECT_EQ(outcome.Panel2Left, c.width - 150);
    EXPECT_TRUE(outcome.ColumnCountChanged);
    EXPECT_EQ(outcome.GridWidth, c.grid_width);
    EXPECT_EQ(view.ColumnCount, c.column_count);
    EXPECT_EQ(view.FirstShownDay, 40000);
  }
}

TEST(WindowSizingTest, UnchangedCountOnlyMovesPanel2) {
  ViewState view;
  const ResizeOutcome outcome = ApplyResize(view, 516);
  EXPECT_EQ(outcome.Panel2Left, 366);
  EXPECT_FALSE(outcome.ColumnCountChanged);
  EXPECT_EQ(view.ColumnCount, 9);
}

}  // namespace
}  // namespace quindra
