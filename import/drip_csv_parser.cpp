/*
 * Turns CSV rows into observations by way of the header. ParseDripCsv reads the first record,
 * builds the column indexes from it once, then passes each later row to TakeRow. A row can give
 * one observation for bleeding, one for mucus and one for each group in kSkippedGroups, all with
 * the row's date.
 */
#include "import/drip_csv_parser.h"

#include <array>
#include <string>
#include <vector>

#include "import/broken_source.h"
#include "import/csv_records.h"
#include "import/source_date.h"

namespace quindra {
namespace {

struct Group {
  std::string_view Prefix;
  ObservationKind Kind;
};

// Column groups that the calendar does not record; one observation per group and day.
constexpr std::array<Group, 7> kSkippedGroups = {{
    {"temperature.", ObservationKind::kTemperature},
    {"note.", ObservationKind::kNote},
    {"desire.", ObservationKind::kSex},
    {"sex.", ObservationKind::kSex},
    {"pain.", ObservationKind::kPain},
    {"mood.", ObservationKind::kMood},
    {"cervix.", ObservationKind::kOther},
}};

// A field holding "false" says as little as an empty one.
bool Recorded(std::string_view field) { return !field.empty() && field != "false"; }

// A column the header lacks gets -1, which FieldAt reads as an empty text, so TakeRow needs no
// check for missing columns.
struct Columns {
  explicit Columns(const std::vector<std::string>& header)
      : Date(ColumnOf(header, "date")),
        Bleeding(ColumnOf(header, "bleeding.value")),
        BleedingExcluded(ColumnOf(header, "bleeding.exclude")),
        Mucus(ColumnOf(header, "mucus.value")),
        MucusFeeling(ColumnOf(header, "mucus.feeling")),
        MucusTexture(ColumnOf(header, "mucus.texture")),
        MucusExcluded(ColumnOf(header, "mucus.exclude")) {
    for (const Group& group : kSkippedGroups) {
      std::vector<int> columns;
      for (std::size_t i = 0; i < header.size(); ++i) {
        // An exclusion flag alone records nothing.
        if (header[i].starts_with(group.Prefix) && !header[i].ends_with(".exclude")) {
          columns.push_back(static_cast<int>(i));
        }
      }
      // Added even when no column matched, because TakeRow uses the same index for Skipped and
      // kSkippedGroups.
      Skipped.push_back(std::move(columns));
    }
  }

  int Date;
  int Bleeding;
  int BleedingExcluded;
  int Mucus;
  int MucusFeeling;
  int MucusTexture;
  int MucusExcluded;
  std::vector<std::vector<int>> Skipped;  // per kSkippedGroups
};

ObservationKind BleedingKind(std::string_view value) {
  if (value == "0") return ObservationKind::kSpotting;
  if (value == "1" || value == "2" || value == "3") return ObservationKind::kBleeding;
  return ObservationKind::kOther;
}

// Wet or slippery, creamy or egg white; dry and nothing felt or seen is no discharge.
bool IsDischarge(std::string_view value, std::string_view feeling, std::string_view texture) {
  // A filled value decides alone: "1" is no discharge even with feeling "3". Feeling and texture
  // count only when the value is empty.
  if (!value.empty()) return value >= "2";
  return feeling == "2" || feeling == "3" || texture == "1" || texture == "2";
}

void TakeRow(const CsvRecord& row, const Columns& columns, Observations& out) {
  const std::string_view date_text = FieldAt(row, columns.Date);
  // The CSV reader gives a blank line as one empty field. A row without a date but with more
  // fields is still taken.
  if (date_text.empty() && row.Fields.size() <= 1) return;  // a blank line
  const std::optional<DayCount32> day = IsoDatePrefix(date_text);
  const auto add = [&](ObservationKind kind, bool excluded = false) {
    out.push_back(Observed(day, kind, date_text));
    out.back().Excluded = excluded;
  };

  const std::string_view bleeding = FieldAt(row, columns.Bleeding);
  if (!bleeding.empty()) {
    add(BleedingKind(bleeding), FieldAt(row, columns.BleedingExcluded) == "true");
  }
  const std::string_view mucus = FieldAt(row, columns.Mucus);
  const std::string_view feeling = FieldAt(row, columns.MucusFeeling);
  const std::string_view texture = FieldAt(row, columns.MucusTexture);
  // Any of the three fields is enough, and together they make a single observation.
  if (!mucus.empty() || !feeling.empty() || !texture.empty()) {
    add(IsDischarge(mucus, feeling, texture) ? ObservationKind::kDischarge
                                             : ObservationKind::kNoDischarge,
        FieldAt(row, columns.MucusExcluded) == "true");
  }
  for (std::size_t g = 0; g < kSkippedGroups.size(); ++g) {
    for (const int column : columns.Skipped[g]) {
      if (Recorded(FieldAt(row, column))) {
        add(kSkippedGroups[g].Kind);
        // One filled column settles the group: three filled "pain." columns still give one kPain.
        break;
      }
    }
  }
}

}  // namespace

// Stricter than the parser about order: "date" has to be the first column here, while ParseDripCsv
// finds it anywhere.
bool IsDripHeader(std::string_view first_line) {
  if (first_line.starts_with("\xEF\xBB\xBF")) first_line.remove_prefix(3);
  return first_line.starts_with("date,") &&
         first_line.find("bleeding.value") != std::string_view::npos;
}

Observations ParseDripCsv(std::string_view text) {
  CsvRecords records(text);
  CsvRecord header;
  // An empty text fails here as well, since Next then returns false and no header is looked at.
  if (!records.Next(header) || ColumnOf(header.Fields, "date") < 0 ||
      ColumnOf(header.Fields, "bleeding.value") < 0) {
    throw BrokenSource("v prvi vrstici ni stolpcev date in bleeding.value", 1);
  }
  const Columns columns(header.Fields);
  Observations out;
  CsvRecord row;
  while (records.Next(row)) TakeRow(row, columns, out);
  return out;
}

}  // namespace quindra
