/*
 * Ties each source format to the name the command line takes and the title the summary shows,
 * through one constant table. Lookups walk that table in both directions, so a new format needs a
 * row here before its name is accepted. Names match exactly, case included.
 */
#include "import/import_format.h"

#include <array>
#include <utility>

namespace quindra {
namespace {

struct FormatNames {
  SourceFormat Format;
  std::string_view Name;
  std::string_view Title;
};

constexpr std::array<FormatNames, 7> kFormats = {{
    {SourceFormat::kDrip, "drip", "drip"},
    {SourceFormat::kClue, "clue", "Clue"},
    {SourceFormat::kFlo, "flo", "Flo"},
    {SourceFormat::kPeriodical, "periodical", "Periodical"},
    {SourceFormat::kAppleHealth, "apple", "Apple Health"},
    {SourceFormat::kQuindraCsv, "quindra-csv", "CSV iz Quindre"},
    {SourceFormat::kDateList, "dates", "seznam datumov"},
}};

const FormatNames& Names(SourceFormat format) {
  for (const FormatNames& names : kFormats) {
    if (names.Format == format) return names;
  }
  // Only a value without a row gets here; it takes the names of the last row, the date list.
  return kFormats.back();
}

}  // namespace

std::optional<SourceFormat> SourceFormatFromName(std::string_view name) {
  for (const FormatNames& names : kFormats) {
    if (names.Name == name) return names.Format;
  }
  return std::nullopt;
}

std::string_view SourceFormatName(SourceFormat format) { return Names(format).Name; }

std::string_view SourceFormatTitle(SourceFormat format) { return Names(format).Title; }

}  // namespace quindra
