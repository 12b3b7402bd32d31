#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quindra {

// Values are kept as the codes of core/journal_values.h, as strings: a file written by a newer
// version may bring a code this one does not know, and it is kept and written back unchanged.

struct BleedingEntry {
  std::string Strength;   // a code of kBleedingStrengths
  bool Excluded = false;  // "ne upoštevaj": the day does not count as a bleeding day

  bool operator==(const BleedingEntry&) const = default;
};

// The basal body temperature, taken on waking.
struct TemperatureEntry {
  int Hundredths = 0;              // °C × 100: 3655 is 36.55 °C
  std::optional<int> MinuteOfDay;  // when it was taken: 0 (00:00) to 1439 (23:59)
  bool Excluded = false;           // "Ne upoštevaj v krivulji"

  bool operator==(const TemperatureEntry&) const = default;
};

// How one day was. It never sets a mark: the marks are what she set herself.
struct DayEntry {
  std::optional<BleedingEntry> Bleeding;
  std::set<std::string> Symptoms;  // codes of kSymptoms
  std::set<std::string> Moods;     // codes of kMoods
  std::optional<TemperatureEntry> Temperature;
  std::optional<std::string> Mucus;          // a code of kMucusKinds
  std::optional<std::string> LhTest;         // a code of kTestResults
  std::optional<std::string> PregnancyTest;  // a code of kTestResults
  std::string Note;                          // UTF-8; empty: no note
  // Fields a newer version of the program wrote, each as its file line after the date ("name
  // value"), in file order: kept and written back unchanged.
  std::vector<std::string> LaterFields;

  bool IsEmpty() const;
  bool operator==(const DayEntry&) const = default;
};

}  // namespace quindra
