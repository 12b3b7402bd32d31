#pragma once

#include <cstdint>

#include "core/day_number.h"

namespace quindra {

inline constexpr int kGridRows = 15;       // the header row and fourteen days
inline constexpr int kDaysPerColumn = 14;  // two weeks, Monday to Sunday twice
inline constexpr int kInitialColumnCount = 9;
inline constexpr int kMinColumnCount = 3;

struct ViewState {
  DayNumber Today = 0;
  DayNumber FirstShownDay = 0;  // the day of cell (1, 1): a Monday, remainder 2 modulo 14
  DayNumber SelectedDay = 0;
  std::int32_t ColumnCount = kInitialColumnCount;  // the weekday column included
};

}  // namespace quindra
