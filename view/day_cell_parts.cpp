/*
 * Builds the text of one day cell as separate parts, from the date text, the recorded marks and
 * the predictions that the display options allow. The options hide predictions only; recorded
 * marks are added whatever they say.
 */
#include "view/day_cell_parts.h"

#include "core/mark_kind_text.h"
#include "core/prediction_rules.h"
#include "view/utf8_text.h"

namespace quindra {
namespace {

constexpr std::size_t kDateWidth = 8;
// The year is left to the header; a date text ending in a two-digit year loses it here.
constexpr std::size_t kDroppedDateCharacters = 2;

}  // namespace

DayCellParts ComposeDayCellParts(DayNumber day, const CycleRecord& record,
                                 const DisplayOptions& options, const DateTextFn& date_text) {
  DayCellParts parts;
  parts.Date = date_text(day);
  // The drop must come before the padding: a short date padded first would lose spaces instead of
  // its year. Both steps count characters, and a date longer than the width is not cut.
  DropLastUtf8Characters(parts.Date, kDroppedDateCharacters);
  PadUtf8ToWidth(parts.Date, kDateWidth);
  if (record.IsMenstruationDay(day)) parts.FirstDay += 'M';
  if (options.ShowPredictedFirstDays && record.IsPredictedMenstruationDay(day))
    parts.Predictions += '?';
  if (options.ShowFertileDays && IsPredictedFertileDay(record, day)) parts.Predictions += '+';
  if (options.ShowPredictedOvulation && IsPredictedOvulationDay(record, day))
    parts.Predictions += '!';
  std::string kinds;
  record.AppendOtherMarkKinds(kinds, day);
  for (const MarkKind kind : kinds) AppendMarkKindText(parts.OtherMarks, kind);
  return parts;
}

}  // namespace quindra
