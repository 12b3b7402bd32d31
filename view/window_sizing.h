#pragma once

#include "view/view_state.h"

namespace quindra {

inline constexpr int kColumnWidth = 55;
inline constexpr int kColumnPitch = 56;  // the column and its grid line
inline constexpr int kRowHeight = 18;
inline constexpr int kGridBorder = 4;
inline constexpr int kGridHeight = kGridRows * (kRowHeight + 1) + kGridBorder;  // 289

struct ResizeOutcome {
  int NavigationButtonsLeft = 0;
  bool ColumnCountChanged = false;
  int GridWidth = 0;  // set when the column count changed
};

// A rectangle on the screen, in the screen's own pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Where the window starts. When the available area of its screen cannot hold the window's
// size (a small screen, a large scale factor) the window is shrunk, though not below its
// minimum, and moved inside the area with its top left corner in it; otherwise it keeps the
// place and size it was given.
ScreenRect FitIntoAvailableArea(const ScreenRect& window, const ScreenRect& available,
                                int minimum_width, int minimum_height);

// The column count that fits a calendarPanel width: (width - 20) div 55, at least 3.
int ColumnCountForWidth(int calendar_panel_width);

// Applies the resize rule to the view; the caller moves navigationButtons and, when the count
// changed, resizes and refills the grid.
ResizeOutcome ApplyResize(ViewState& view, int calendar_panel_width);

}  // namespace quindra
