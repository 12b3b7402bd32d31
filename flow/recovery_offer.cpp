#include "flow/recovery_offer.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "flow/recovery_directory.h"
#include "storage/calendar_file.h"
#include "storage/recovery_file.h"
#include "storage/sealed_calendar.h"
#include "storage/visible_text.h"
#include "storage/whole_file.h"

namespace quindra {

namespace {

constexpr char kNamedCopyFound[] =
    "Najdena je obnovitvena kopija koledarja »%1«, ki ga okno ni shranilo, preden se je "
    "končalo (morda se je program nepričakovano končal). Od shranjene datoteke se razlikuje v "
    "%2.";
constexpr char kUnnamedCopyFound[] =
    "Najdena je obnovitvena kopija koledarja brez imena, ki ga okno ni shranilo, preden se je "
    "končalo (morda se je program nepričakovano končal). Od praznega koledarja se razlikuje v "
    "%2.";
constexpr char kWhatToDo[] =
    "\n\nObnovi: koledar v oknu dobi oznake iz kopije in se shrani kot vsaka sprememba.\n"
    "Obdrži za pozneje: kopija ostane za naslednji zagon.\nIzbriši: kopija se zbriše.";
constexpr char kRestore[] = "Obnovi";
constexpr char kKeep[] = "Obdrži za pozneje";
constexpr char kDelete[] = "Izbriši";
enum Choice { kChoiceRestore, kChoiceKeep, kChoiceDelete };

using Mark = std::pair<MarkKind, DayNumber>;

std::vector<Mark> SortedMarks(const CycleRecord& record) {
  std::vector<Mark> marks;
  for (const DayNumber day : record.Days) marks.emplace_back(kMenstruationMark, day);
  for (const OtherMark& mark : record.OtherMarks) marks.emplace_back(mark.Kind, mark.Day);
  std::sort(marks.begin(), marks.end());
  return marks;
}

// "v 1 oznaki", "v 2 oznakah", "v 101 oznaki": the locative agrees with its number.
QString MarksText(int count) {
  return QString::number(count) +
         (count % 100 == 1 ? QStringLiteral(" oznaki") : QStringLiteral(" oznakah"));
}

struct FoundCopy {
  QString Path;
  RecoveryFile File;
  CalendarContent Content;
};

// A copy of ours that no running window writes, whose calendar reads whole. A locked copy
// opens only with the password of the calendar open now; any other waits for a later start.
std::optional<FoundCopy> ReadCopy(const QString& path, const std::optional<CalendarLock>& lock) {
  const WholeFileRead read = ReadWholeFile(path);
  if (read.Status != WholeFileStatus::kRead) return std::nullopt;
  std::optional<RecoveryFile> file = ParseRecoveryFile(read.Bytes);
  if (!file || RecoveryOwnerRuns(file->Owner)) return std::nullopt;
  OpenedCalendar opened;
  std::string_view calendar = file->CalendarBytes;
  if (LooksSealed(calendar)) {
    if (!lock) return std::nullopt;
    opened = lock->Open(calendar);
    if (opened.Status != SealedStatus::kOpened) return std::nullopt;
    calendar = opened.Plain.View();
  }
  CalendarParseResult parsed = ParseCalendar(calendar);
  if (parsed.Error) return std::nullopt;
  return FoundCopy{path, std::move(*file), std::move(parsed.Content)};
}

}  // namespace

int CountDifferentMarks(const CycleRecord& a, const CycleRecord& b) {
  const std::vector<Mark> first = SortedMarks(a);
  const std::vector<Mark> second = SortedMarks(b);
  std::vector<Mark> difference;
  std::set_symmetric_difference(first.begin(), first.end(), second.begin(), second.end(),
                                std::back_inserter(difference));
  return static_cast<int>(difference.size());
}

std::optional<QString> OfferRecoveryCopies(const QString& directory, DocumentCommands& commands,
                                           CalendarDocument& document, Prompts& prompts) {
  if (directory.isEmpty()) return std::nullopt;
  const QString calendar = commands.CurrentFileName();
  QStringList paths = RecoveryCopiesOf(directory, calendar);
  if (!calendar.isEmpty()) paths += RecoveryCopiesOf(directory, QString());
  std::optional<QString> restored;
  for (const QString& path : paths) {
    std::optional<FoundCopy> copy = ReadCopy(path, commands.Lock());
    if (!copy) continue;
    const bool named = !copy->File.CalendarName.isEmpty();
    const int different =
        CountDifferentMarks(named ? document.Record() : CycleRecord{}, copy->Content.Record);
    if (different == 0 && !restored) {
      QFile::remove(path);
      continue;
    }
    // One restored copy fills the window; any other waits for a later start.
    if (restored) continue;
    const QString found = named
                              ? QString::fromUtf8(kNamedCopyFound)
                                    .arg(VisibleText(copy->File.CalendarName), MarksText(different))
                              : QString::fromUtf8(kUnnamedCopyFound).arg(MarksText(different));
    const int choice = prompts.ChooseSafely(
        found + QString::fromUtf8(kWhatToDo),
        {QString::fromUtf8(kRestore), QString::fromUtf8(kKeep), QString::fromUtf8(kDelete)},
        kChoiceKeep);
    if (choice == kChoiceDelete) {
      QFile::remove(path);
    } else if (choice == kChoiceRestore) {
      if (!named) {
        commands.SetCurrentFileName(QString());
        commands.UpdateCaption();
      }
      document.LoadContent(std::move(copy->Content));
      document.MarkModified();
      restored = path;
    }
  }
  return restored;
}

}  // namespace quindra
