/*
 * Offers the user the recovery copies found at a start and carries out the answer.
 * OfferRecoveryCopies lists the copies, those of the current calendar before those without a name,
 * and reads them one by one; a readable copy goes to OfferCopy and an unreadable one to
 * OfferToDeleteUnreadable. OfferCopy applies the copy's changes, not its whole record, to what the
 * window holds, so the outcome for one copy depends on those restored before it. Paths whose
 * changes now live in the window are collected for the caller instead of being deleted.
 */
#include "flow/recovery_offer.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "flow/left_recovery_copy.h"
#include "flow/recovery_directory.h"
#include "flow/toggle_mark_command.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

constexpr char kNamedCopyFound[] =
    "Najdena je obnovitvena kopija koledarja »%1«, ki ga okno ni shranilo, preden se je "
    "končalo (morda se je program nepričakovano končal).";
constexpr char kUnnamedCopyFound[] =
    "Najdena je obnovitvena kopija koledarja brez imena, ki ga okno ni shranilo, preden se je "
    "končalo (morda se je program nepričakovano končal).";
constexpr char kInsteadOf[] =
    " Obnovi ga odpre namesto koledarja »%1«, ki ostane v svoji datoteki, kakršen je.";
constexpr char kAdds[] = "Obnovi doda %1: %2.";
constexpr char kRemoves[] = "Obnovi odstrani %1: %2.";
constexpr char kMore[] = " in še %1";
constexpr char kWhatToDo[] =
    "\n\nObnovi: spremembe iz kopije pridejo v koledar v oknu, oznake, ki jih je datoteka "
    "dobila pozneje, pa ostanejo. Koledar se shrani kot ob vsaki spremembi; Uredi → Razveljavi "
    "obnovitev vzame nazaj v enem koraku.\nObdrži za pozneje: kopija ostane za naslednji "
    "zagon.\nIzbriši: kopija se zbriše.";
constexpr char kUnreadable[] =
    "Obnovitvene kopije »%1« ni mogoče prebrati: %2.\n\nIzbriši: kopija se zbriše.\n"
    "Obdrži: kopija ostane; ob naslednjem zagonu bo spet omenjena.";
constexpr char kRestore[] = "Obnovi";
constexpr char kKeepForLater[] = "Obdrži za pozneje";
constexpr char kKeep[] = "Obdrži";
constexpr char kDelete[] = "Izbriši";
constexpr char kRestoreStep[] = "Obnovitev iz kopije";
// The question stays short: of 13 changes 10 are named, followed by the count of the other 3.
constexpr std::size_t kNamedChanges = 10;
// The values are button indexes, so their order must match the list given to ChooseSafely in
// OfferCopy.
enum Choice { kChoiceRestore, kChoiceKeep, kChoiceDelete };
// Here deleting is the first button, unlike in Choice, so the two enums cannot stand in for each
// other.
enum UnreadableChoice { kChoiceDeleteUnreadable, kChoiceKeepUnreadable };

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The accusative that agrees with its number: 1 oznako, 2 oznaki, 3 oznake, 5 oznak, 101 oznako.
QString MarksText(std::size_t count) {
  // The last two digits decide, not the last one: 101 leaves 1 and gives "oznako", while 11 and
  // 100 leave 11 and 0 and give "oznak".
  const std::size_t last_two = count % 100;
  const char* word = last_two == 1                    ? " oznako"
                     : last_two == 2                  ? " oznaki"
                     : last_two == 3 || last_two == 4 ? " oznake"
                                                      : " oznak";
  return QString::number(count) + QLatin1String(word);
}

QString FieldText(const DayField& field) {
  return ToggleStepText(field.Kind, field.Day, field.Day);
}

// "M 3. 11. 2026, o 17. 11. 2026 in še 5", by date.
QString FieldsText(std::vector<DayField> fields) {
  // Sorts its own copy of the list. Type and kind break ties within a day, so the same changes are
  // always named in the same order.
  std::sort(fields.begin(), fields.end(), [](const DayField& a, const DayField& b) {
    return std::tie(a.Day, a.FieldType, a.Kind) < std::tie(b.Day, b.FieldType, b.Kind);
  });
  QStringList named;
  for (std::size_t i = 0; i < std::min(fields.size(), kNamedChanges); ++i) {
    named.append(FieldText(fields[i]));
  }
  QString text = named.join(QStringLiteral(", "));
  if (fields.size() > kNamedChanges) text += Text(kMore).arg(fields.size() - kNamedChanges);
  return text;
}

void OfferToDeleteUnreadable(const QString& path, const QString& reason, Prompts& prompts) {
  const QString text = Text(kUnreadable).arg(VisibleText(path), reason);
  // Keeping is the safe answer, so Escape, Enter or prompts that cannot ask leave the file where
  // it is.
  if (prompts.ChooseSafely(text, {Text(kDelete), Text(kKeep)}, kChoiceKeepUnreadable) ==
      kChoiceDeleteUnreadable) {
    QFile::remove(path);
  }
}

// One copy read whole: offered, or passed over when it would change nothing. Appends it to
// `taken` when the window took its changes over.
void OfferCopy(const QString& path, const LeftRecoveryCopy& copy, CalendarSession& commands,
               CalendarDocument& document, Prompts& prompts, QStringList& taken) {
  const bool named = !copy.CalendarName.isEmpty();
  // True for a nameless copy when the window has a named calendar: restoring then means leaving
  // that calendar. If the window also has unsaved changes, the copy is passed over without a
  // question and stays on disk.
  const bool replaces = !named && !commands.CurrentFileName().isEmpty();
  // Changes restored into the window before are never dropped for another calendar.
  if (replaces && commands.History().Modified()) return;
  // Only the differences between base and record are applied. With base days 10 and 20, a copy of
  // 10, 20 and 30 and a calendar that has since gained 25, the result is 10, 20, 25 and 30. A copy
  // that replaces the calendar starts from an empty record, to match the new calendar it will go
  // into.
  MergedChanges merged =
      ApplyChanges(replaces ? CycleRecord{} : document.Record(),
                   ChangesBetween(copy.Base.value_or(CycleRecord{}), copy.Record));
  if (merged.Applied.empty()) {
    // The window already holds its changes: from the file, or from a copy restored before,
    // whose own copy then replaces this one too.
    if (commands.History().Modified()) {
      // Not deleted yet, because the window's changes are unsaved and this file may be their only
      // copy on disk; RecoveryCopy::Adopt takes such paths and removes them later.
      taken.append(path);
    } else {
      // With nothing unsaved in the window, the calendar's file already has these changes, so the
      // copy is of no more use.
      QFile::remove(path);
    }
    return;
  }
  QString text =
      named ? Text(kNamedCopyFound).arg(VisibleText(copy.CalendarName)) : Text(kUnnamedCopyFound);
  if (replaces) text += Text(kInsteadOf).arg(VisibleText(commands.CurrentFileName()));
  text += QStringLiteral("\n\n") + RestoreChangesText(merged.Applied) + Text(kWhatToDo);
  // Keeping is the safe choice and has no branch below: the file stays and is offered again.
  const int choice =
      prompts.ChooseSafely(text, {Text(kRestore), Text(kKeepForLater), Text(kDelete)}, kChoiceKeep);
  if (choice == kChoiceDelete) {
    QFile::remove(path);
  } else if (choice == kChoiceRestore) {
    // Has to come before ReplaceRecord, or the restored marks would land in the named calendar
    // that is open.
    if (replaces) commands.New();  // the calendar is unchanged, so nothing is asked
    // Goes through the history as one step, so a single undo takes back the whole restore.
    commands.History().ReplaceRecord(std::move(merged.Record), Text(kRestoreStep));
    taken.append(path);
  }
}

}  // namespace

// Each change goes into exactly one list, by whether the mark is there afterwards. Three added and
// one removed give two lines; a list without entries gives no line.
QString RestoreChangesText(const std::vector<FieldChange>& changes) {
  std::vector<DayField> added;
  std::vector<DayField> removed;
  for (const FieldChange& change : changes)
    (change.After ? added : removed).push_back(change.Field);
  QStringList lines;
  if (!added.empty()) lines.append(Text(kAdds).arg(MarksText(added.size()), FieldsText(added)));
  if (!removed.empty()) {
    lines.append(Text(kRemoves).arg(MarksText(removed.size()), FieldsText(removed)));
  }
  return lines.join(QLatin1Char('\n'));
}

QStringList OfferRecoveryCopies(const QString& directory, CalendarSession& commands,
                                CalendarDocument& document, Prompts& prompts) {
  if (directory.isEmpty()) return {};
  // Taken once before the loop, since restoring a nameless copy can start a new calendar partway
  // through.
  const QString calendar = commands.CurrentFileName();
  const QStringList named =
      calendar.isEmpty() ? QStringList() : RecoveryCopiesOf(directory, calendar);
  // The calendar's own copies come first: once a restore leaves unsaved changes in a named
  // calendar, nameless copies are held back for a later start.
  const QStringList paths = named + RecoveryCopiesOf(directory, QString());
  const std::optional<CalendarLock> no_lock;
  QStringList taken;
  for (const QString& path : paths) {
    // A calendar without a name is never locked: its copy must not open with another's key,
    // or its marks would go on unlocked.
    const LeftCopyRead read =
        ReadLeftRecoveryCopy(path, named.contains(path) ? commands.Lock() : no_lock);
    // Copies that are gone or whose window still runs match neither branch and are passed over
    // silently.
    if (read.Status == LeftCopyStatus::kUnreadable) {
      OfferToDeleteUnreadable(path, read.Reason, prompts);
    } else if (read.Status == LeftCopyStatus::kRead) {
      OfferCopy(path, *read.Copy, commands, document, prompts, taken);
    }
  }
  return taken;
}

}  // namespace quindra
