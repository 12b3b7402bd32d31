#include "view/window_sizing.h"

#include <algorithm>

namespace quindra {
namespace {

// navigationButtons is placed so that its row of buttons ends 20 pixels before the right edge of
// calendarPanel.
constexpr int kPanel2Inset = 150;
// The divisor is the column width without its grid line, not the pitch: the window was laid
// out with this rule, and its design width must keep nine columns.
constexpr int kWidthReserve = 20;

}  // namespace

ScreenRect FitIntoAvailableArea(const ScreenRect& window, const ScreenRect& available,
                                int minimum_width, int minimum_height) {
  if (window.width <= available.width && window.height <= available.height) return window;
  ScreenRect fitted;
  fitted.width = std::max(std::min(window.width, available.width), minimum_width);
  fitted.height = std::max(std::min(window.height, available.height), minimum_height);
  // Where even the minimum does not fit, the top left corner with the title bar stays inside.
  fitted.left = std::max(available.left,
                         std::min(window.left, available.left + available.width - fitted.width));
  fitted.top = std::max(available.top,
                        std::min(window.top, available.top + available.height - fitted.height));
  return fitted;
}

int ColumnCountForWidth(int calendar_panel_width) {
  return std::max(kMinColumnCount, (calendar_panel_width - kWidthReserve) / kColumnWidth);
}

ResizeOutcome ApplyResize(ViewState& view, int calendar_panel_width) {
  ResizeOutcome outcome;
  outcome.NavigationButtonsLeft = calendar_panel_width - kPanel2Inset;
  const int count = ColumnCountForWidth(calendar_panel_width);
  if (count == view.ColumnCount) return outcome;
  view.ColumnCount = count;
  outcome.ColumnCountChanged = true;
  outcome.GridWidth = count * kColumnPitch + kGridBorder;
  return outcome;
}

}  // namespace quindra
