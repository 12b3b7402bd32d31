#pragma once

#include <optional>
#include <string_view>

namespace quindra {

// The sources an import reads. Clue's measurements.json and its older .cluedata are one format
// to the user; the reader tells them apart by their content.
enum class SourceFormat {
  kDrip,
  kClue,
  kFlo,
  kPeriodical,
  kAppleHealth,
  kQuindraCsv,
  kDateList,
};

// The names the command line's --from takes: drip, clue, flo, periodical, apple, quindra-csv,
// dates.
std::optional<SourceFormat> SourceFormatFromName(std::string_view name);
std::string_view SourceFormatName(SourceFormat format);

// The format as the summary names it ("drip", "Apple Health", "seznam datumov").
std::string_view SourceFormatTitle(SourceFormat format);

}  // namespace quindra
