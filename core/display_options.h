#pragma once

namespace quindra {

// Which predictions the calendar shows: the three options of the menu "Možnosti". The
// settings file keeps them between runs.
struct DisplayOptions {
  bool ShowPredictedFirstDays = true;   // predicted first days, "?"
  bool ShowPredictedOvulation = false;  // predicted ovulation, "!"
  bool ShowFertileDays = false;         // fertile days, "+"

  bool operator==(const DisplayOptions&) const = default;
};

}  // namespace quindra
