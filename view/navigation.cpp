#include "view/navigation.h"

#include <algorithm>
#include <cstdint>

namespace quindra {
namespace {

// Six weeks less two days before the Saturday that closes today's fortnight is a Monday.
constexpr std::int32_t kHomeLead = 40;

// Both ends leave remainder 2 modulo 14 and every move is whole fortnights, so clamping keeps
// the first shown day a Monday of the weekday column's pattern instead of wrapping past 0.
DayNumber ClampToViewRange(std::int32_t day) {
  return static_cast<DayNumber>(std::clamp<std::int32_t>(day, kFirstViewDay, kLastViewDay));
}

bool MoveBy(ViewState& view, std::int32_t days) {
  const DayNumber next = ClampToViewRange(view.FirstShownDay + days);
  if (next == view.FirstShownDay) return false;
  view.FirstShownDay = next;
  return true;
}

}  // namespace

DayNumber HomeFirstShownDay(DayNumber today) {
  return ClampToViewRange(today / kDaysPerColumn * kDaysPerColumn - kHomeLead);
}

void MoveHome(ViewState& view) {
  view.FirstShownDay = HomeFirstShownDay(view.Today);
  view.SelectedDay = view.Today;
}

// The half page counts the weekday column too, so it exceeds half the data columns when the
// column count is even.
bool MoveHalfPage(ViewState& view, int direction) {
  return MoveBy(view, direction * (view.ColumnCount / 2) * kDaysPerColumn);
}

bool MoveWholePage(ViewState& view, int direction) {
  return MoveBy(view, direction * (view.ColumnCount - 1) * kDaysPerColumn);
}

}  // namespace quindra
