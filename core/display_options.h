#pragma once

namespace quindra {

// Which predictions the calendar shows: the three options of the menu "Možnosti". The
// settings file keeps them between runs.
struct DisplayOptions {
  bool NapovejM = true;   // predicted first days, "?"
  bool NapovejO = false;  // predicted ovulation, "!"
  bool NapovejP = false;  // fertile days, "+"

  bool operator==(const DisplayOptions&) const = default;
};

}  // namespace quindra
