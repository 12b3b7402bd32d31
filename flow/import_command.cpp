/*
 * Brings marks from a file the user picks into the open calendar. ImportIntoDocument drives the
 * steps in a fixed order: choose, read, merge into a separate result, preview, and after a yes
 * replace the record through the history. ReadSource turns reading failures and cancelling into an
 * empty result, so leaving at any step before the replacement keeps the document as it was. The
 * preview, the unusual cycles and the day to show are all worked out from the same MergeResult,
 * and they rely on its new first days being in ascending order.
 */
#include "flow/import_command.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/day_count_text.h"
#include "core/slovenian_date.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

// The literals hold Slovenian letters and » « in UTF-8, so they must be decoded as UTF-8 rather
// than Latin-1.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Reads the source; a protected ZIP asks for its password until it is right or she cancels.
// Nothing when the reading failed (shown) or was cancelled.
std::optional<ImportReading> ReadSource(const QString& file_name, DayNumber today, Prompts& prompts,
                                        ImportPrompts& dialogs, const ImportEngine& engine) {
  // Declared outside the loop so that a password typed in one pass is still there when the next
  // pass reads the file again.
  ImportOptions options;
  options.Today = today;
  options.Progress = [&dialogs](double done) { return dialogs.ShowProgress(done); };
  for (;;) {
    ImportReading reading = engine.Read(file_name, options);
    // Runs after every read, good or bad, so the progress is ended before an error or a password
    // question comes up.
    dialogs.EndProgress();
    if (!reading.Error) return reading;
    // Three ways on from an error: cancelling ends without a message, a password error leads to
    // another pass, and the rest are shown and end the reading.
    const ImportErrorKind kind = reading.Error->Kind;
    if (kind == ImportErrorKind::kCancelled) return std::nullopt;
    if (kind != ImportErrorKind::kPasswordRequired && kind != ImportErrorKind::kWrongPassword) {
      prompts.ShowError(reading.Error->Message);
      return std::nullopt;
    }
    // The first question follows kPasswordRequired with `again` false; after a wrong try it is
    // true, and the loop has no limit of its own on tries.
    options.ZipPassword =
        dialogs.AskZipPassword(file_name, kind == ImportErrorKind::kWrongPassword);
    if (!options.ZipPassword) return std::nullopt;
  }
}

// The newest new first day; without one, the newest day among the added other marks.
DayNumber DayToShow(const CycleRecord& before, const MergeResult& merged) {
  // The last element is the newest only because the list is ascending.
  if (!merged.Summary.NewFirstDays.empty()) return merged.Summary.NewFirstDays.back();
  const std::vector<OtherMark>& marks = merged.Record.OtherMarks;
  // Counts on the merge leaving the earlier marks in front and appending the added ones: with 4
  // marks before and 6 after, only indexes 4 and 5 are looked at. The 0 stays when there is no
  // added mark to look at.
  DayNumber newest = 0;
  for (std::size_t i = before.OtherMarks.size(); i < marks.size(); ++i)
    newest = std::max(newest, marks[i].Day);
  return newest;
}

// What Uvozi did, said once it is done, with the day the calendar now shows.
QString AddedText(const QString& name, const ImportSummary& summary, DayNumber shown) {
  // The words for %4 are chosen by the same test DayToShow uses to pick its day, so the two must
  // change together or the message would describe another day.
  return Text(
             "Uvoz iz »%1« je dodan: prvi dnevi menstruacije %2, druge oznake %3.\n"
             "Koledar kaže %4 dan, %5.")
      .arg(VisibleText(name))
      .arg(summary.FirstDays.Added)
      .arg(summary.OtherMarks.Added)
      .arg(summary.NewFirstDays.empty() ? Text("zadnji uvoženi") : Text("zadnji novi prvi"),
           QString::fromStdString(SlovenianDate(shown)));
}

}  // namespace

// On false ImportIntoDocument stops before the preview, so an import without news leaves no empty
// step to undo.
bool AddsMarks(const MergeResult& merged) {
  return merged.Summary.FirstDays.Added > 0 || merged.Summary.OtherMarks.Added > 0;
}

std::vector<NewCycle> UnusualNewCycles(const CycleRecord& merged,
                                       const std::vector<DayNumber>& new_first_days) {
  // Both limits count as usual: 15 and 45 days pass, 14 and 46 are reported. The preview's warning
  // spells out the same numbers, so change them together.
  constexpr int kShortest = 15;
  constexpr int kLongest = 45;
  // Sorted and freed of repeats in a local list, since cycles are measured between neighbours; a
  // day held twice would otherwise give a cycle of 0 days and a false warning.
  std::vector<DayNumber> days = merged.FirstDays;
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  // The binary search needs new_first_days in ascending order; unsorted days could be missed.
  const auto is_new = [&](DayNumber day) {
    return std::binary_search(new_first_days.begin(), new_first_days.end(), day);
  };
  std::vector<NewCycle> unusual;
  // Starts at the second day, so a record with no first day or just one gives no cycle.
  for (std::size_t i = 1; i < days.size(); ++i) {
    const int length = days[i] - days[i - 1];
    // A cycle with both ends old is passed over however long it is. With old days 100 and 128 and
    // a new day 101, the cycle 100 to 101 lasts 1 day and is reported, while 101 to 128 lasts 27
    // and is not.
    if ((length < kShortest || length > kLongest) && (is_new(days[i - 1]) || is_new(days[i])))
      unusual.push_back({days[i - 1], days[i]});
  }
  return unusual;
}

// Grows in stages and returns as soon as there is nothing to add: an import of other marks alone
// shows just the summary.
QString ImportPreviewText(const QString& summary_text, const MergeResult& merged) {
  QString text = summary_text;
  const ImportSummary& summary = merged.Summary;
  if (summary.NewFirstDays.empty()) return text;
  text += Text("\nNovi prvi dnevi menstruacije:\n");
  for (const DayNumber day : summary.NewFirstDays)
    text += QString::fromStdString(SlovenianDate(day)) + QLatin1Char('\n');
  // Given the whole merged record, because a new first day may make a short or long cycle with a
  // day the calendar already had.
  const std::vector<NewCycle> unusual = UnusualNewCycles(merged.Record, summary.NewFirstDays);
  if (unusual.empty()) return text;
  text += Text(
      "\nPozor, uvoz ustvari ciklus, krajši od 15 ali daljši od 45 dni (to spremeni "
      "povprečja; preveri, ali je vse prav):\n");
  for (const NewCycle& cycle : unusual) {
    text += Text("%1 – %2: %3\n")
                .arg(QString::fromStdString(SlovenianDate(cycle.FirstDay)),
                     QString::fromStdString(SlovenianDate(cycle.NextFirstDay)),
                     QString::fromStdString(DayCountText(cycle.NextFirstDay - cycle.FirstDay)));
  }
  return text;
}

std::optional<DayNumber> ImportIntoDocument(const CalendarDocument& document,
                                            CalendarHistory& history, Prompts& prompts,
                                            ImportPrompts& dialogs, const ImportEngine& engine) {
  // An empty name is treated like a cancelled dialog, so it never reaches the engine.
  const std::optional<QString> file_name = dialogs.ChooseFileToImport();
  if (!file_name || file_name->isEmpty()) return std::nullopt;
  const std::optional<ImportReading> reading =
      ReadSource(*file_name, document.Today(), prompts, dialogs, engine);
  if (!reading) return std::nullopt;
  MergeResult merged = engine.Merge(document.Record(), reading->Marks, reading->Format);
  const QString summary = engine.SummaryText(*file_name, merged.Summary);
  if (!AddsMarks(merged)) {
    prompts.ShowInformation(summary + Text("\nV koledarju ni ničesar novega za uvoz."));
    return std::nullopt;
  }
  if (!dialogs.ConfirmImport(ImportPreviewText(summary, merged))) return std::nullopt;
  // Must come before ReplaceRecord: it compares the record as it was with the merged one, which is
  // moved away below.
  const DayNumber shown = DayToShow(document.Record(), merged);
  const ImportSummary counts = merged.Summary;
  const QString name = QFileInfo(*file_name).fileName();
  history.ReplaceRecord(std::move(merged.Record), Text("Uvoz iz »%1«").arg(name));
  prompts.ShowInformation(AddedText(name, counts, shown));
  return shown;
}

}  // namespace quindra
