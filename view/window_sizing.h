#pragma once

#include "view/view_state.h"

namespace quindra {

inline constexpr int kColumnWidth = 55;
inline constexpr int kColumnPitch = 56;  // the column and its grid line
inline constexpr int kRowHeight = 18;
inline constexpr int kGridBorder = 4;
inline constexpr int kGridHeight = kGridRows * (kRowHeight + 1) + kGridBorder;  // 289

struct ResizeOutcome {
  int Panel2Left = 0;
  bool ColumnCountChanged = false;
  int GridWidth = 0;  // set when the column count changed
};

// The column count that fits a Panel1 width: (width - 20) div 55, at least 3.
int ColumnCountForWidth(int panel1_width);

// Applies the resize rule to the view; the caller moves Panel2 and, when the count changed,
// resizes and refills the grid.
ResizeOutcome ApplyResize(ViewState& view, int panel1_width);

}  // namespace quindra
