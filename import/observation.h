#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cycle_record.h"
#include "core/day_number.h"

namespace quindra {

// What a source recorded on one day, before the import rules decide what becomes a mark.
enum class ObservationKind {
  kPeriodStart,  // the source says a period starts here
  kBleeding,     // a day of menstrual bleeding, light to very heavy
  kSpotting,
  kNoBleeding,   // a day recorded as without flow
  kDischarge,    // discharge or cervical mucus
  kNoDischarge,  // dry, nothing seen
  kOwnMark,      // an other mark of our own CSV export, kept as it is
  kOvulation,    // an ovulation the source records as such (not a test)
  kOvulationTest,
  kTemperature,
  kNote,
  kMood,
  kPain,  // pains and other symptoms
  kSex,
  kMedication,  // pills, contraception
  kDeleted,     // an entry the source keeps as deleted
  kOther,
};

struct Observation {
  // The local calendar date, or nothing when the source's date text is not a date.
  std::optional<DayCount32> Day;
  ObservationKind Kind = ObservationKind::kOther;
  MarkKind Mark = kOtherObservationMark;  // with kOwnMark
  bool Excluded = false;                  // the user excluded the day from her cycle
  std::string DateText;                   // the source's text when Day is empty
};

using Observations = std::vector<Observation>;

inline Observation Observed(std::optional<DayCount32> day, ObservationKind kind,
                            std::string_view date_text = {}) {
  Observation observation{day, kind, kOtherObservationMark, false, {}};
  if (!day) observation.DateText = std::string(date_text.substr(0, 40));
  return observation;
}

}  // namespace quindra
