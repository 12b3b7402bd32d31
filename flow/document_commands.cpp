#include "flow/document_commands.h"

#include <QFileInfo>
#include <utility>

#include "storage/calendar_file.h"
#include "storage/file_error.h"
#include "storage/settings_file.h"
#include "storage/visible_text.h"

namespace quindra {

namespace {

constexpr char kProgramCaption[] = "Quindra";
constexpr char kSaveOldFileQuestion[] = "Ali želiš najprej shraniti staro datoteko?";
constexpr char kReplaceQuestion[] = "Datoteka »%1« že obstaja. Ali jo želiš zamenjati?";
constexpr char kChangedOnDisk[] =
    "Datoteka »%1« se je spremenila, odkar jo je ta program nazadnje prebral ali shranil "
    "(morda v drugem oknu ali programu). Če jo shraniš, bodo spremembe, narejene drugje, "
    "izgubljene.";
constexpr char kUnsavedAtClose[] = "Koledar ni shranjen. Kaj želiš storiti?";
constexpr char kWriteAnyway[] = "Vseeno shrani";
constexpr char kSaveElsewhere[] = "Shrani kot …";
constexpr char kDoNotSave[] = "Ne shrani";
constexpr char kCancel[] = "Prekliči";
constexpr char kCloseWithoutSaving[] = "Zapri brez shranjevanja";
constexpr char kStay[] = "Ostani v programu";

enum ChangedChoice {
  kChoiceWriteAnyway,
  kChoiceSaveElsewhereInstead,
  kChoiceDoNotSave,
  kChoiceCancel
};
enum CloseChoice { kChoiceSaveElsewhere, kChoiceCloseWithoutSaving, kChoiceStay };

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

QString CaptionForFileName(const QString& file_name) {
  if (file_name.isEmpty()) return Text(kProgramCaption);
  // Only "/" separates directories here; ":" and "\" are ordinary characters in a name.
  QString name = file_name.mid(file_name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  return Text(kProgramCaption) + QStringLiteral(" - ") + name + QLatin1Char(' ');
}

DocumentCommands::DocumentCommands(CalendarDocument& document, Prompts& prompts)
    : document_(document), prompts_(prompts) {}

void DocumentCommands::SetCurrentFileName(const QString& name) {
  current_file_name_ = name;
  disk_stamp_ = StampOfFile(name);
  file_tab_.reset();
}

void DocumentCommands::UpdateCaption() { caption_ = CaptionForFileName(current_file_name_); }

void DocumentCommands::New() {
  if (!OfferToSaveChanges()) return;
  SetCurrentFileName(QString());
  document_.Clear();
  history_.Reset();
  UpdateCaption();
}

void DocumentCommands::Open() {
  if (!OfferToSaveChanges()) return;
  const std::optional<QString> file_name = prompts_.ChooseFileToOpen();
  if (!file_name || !LoadFile(*file_name)) return;
  UpdateCaption();
}

void DocumentCommands::Save() {
  const SaveOutcome outcome =
      current_file_name_.isEmpty() ? SaveUnderChosenName() : SaveCurrentFile();
  if (outcome == SaveOutcome::kSaved) history_.MarkSaved();
}

void DocumentCommands::SaveAs() {
  if (SaveUnderChosenName() == SaveOutcome::kSaved) history_.MarkSaved();
}

void DocumentCommands::LoadAtStartup(const QString& file_name) {
  // The caller may pass CurrentFileName() itself, which a failed read empties.
  const QString name = file_name;
  if (name.isEmpty() || !LoadFile(name)) SetCurrentFileName(QString());
  UpdateCaption();
  history_.Reset();
}

bool DocumentCommands::Close(const QString& settings_path, const DisplayOptions& options) {
  if (!SaveBeforeClosing()) return false;
  // Keeping the window open here would leave no ordinary way to end the program.
  try {
    WriteSettingsFile(settings_path, Settings{current_file_name_, options});
  } catch (const FileError& error) {
    prompts_.ShowError(QString::fromUtf8(error.what()));
  }
  return true;
}

UnaskedCloseReport DocumentCommands::CloseWithoutQuestions(const QString& settings_path,
                                                           const DisplayOptions& options) {
  UnaskedCloseReport report;
  if (current_file_name_.isEmpty() ? !document_.Record().IsEmpty() : NeedsWriting()) {
    QString error;
    if (CloseWouldAsk()) {
      report.Calendar = CalendarAtClose::kNotWritten;
    } else if (Write(current_file_name_, &error) == SaveOutcome::kSaved) {
      report.Calendar = CalendarAtClose::kWritten;
    } else {
      report.Calendar = CalendarAtClose::kNotWritten;
      report.Problems.append(error);
    }
  }
  try {
    WriteSettingsFile(settings_path, Settings{current_file_name_, options});
  } catch (const FileError& error) {
    report.Problems.append(QString::fromUtf8(error.what()));
  }
  return report;
}

bool DocumentCommands::CloseWouldAsk() const {
  if (current_file_name_.isEmpty()) return !document_.Record().IsEmpty();
  return NeedsWriting() && StampOfFile(current_file_name_) != disk_stamp_;
}

bool DocumentCommands::OfferToSaveChanges() {
  if (!document_.Modified()) return true;
  switch (prompts_.AskYesNoCancel(Text(kSaveOldFileQuestion))) {
    case Answer::kYes:
      break;
    case Answer::kNo:
      return true;
    case Answer::kCancel:
      return false;
  }
  const SaveOutcome outcome =
      current_file_name_.isEmpty() ? SaveUnderChosenName() : SaveCurrentFile();
  if (outcome == SaveOutcome::kSaved) history_.MarkSaved();
  // She asked for a save: a cancelled dialog takes her back, as Cancel does.
  return outcome == SaveOutcome::kSaved || outcome == SaveOutcome::kNotSaved;
}

// An unchanged calendar is not written again: another window may have saved the same file
// since, and a hand-edited or foreign file keeps what the reader passed over. Nor is an
// untouched calendar whose file was missing at start: an unmounted stick or a sync tool in the
// middle of a replace may bring the file back, marks and all.
bool DocumentCommands::NeedsWriting() const {
  return document_.Modified() || file_tab_ != document_.Tab();
}

bool DocumentCommands::SaveBeforeClosing() {
  QString error;
  SaveOutcome outcome = SaveOutcome::kNotSaved;
  if (!current_file_name_.isEmpty()) {
    if (NeedsWriting()) outcome = SaveCurrentFile(&error);
  } else if (!document_.Record().IsEmpty()) {
    outcome = SaveUnderChosenName(&error);
  }
  switch (outcome) {
    case SaveOutcome::kSaved:
    case SaveOutcome::kNotSaved:
      return true;
    case SaveOutcome::kStopped:
      return false;
    case SaveOutcome::kDialogCancelled:
      return OfferWayOut(QString());
    case SaveOutcome::kFailed:
      break;
  }
  return OfferWayOut(error);
}

// Marks that could not be saved at close are never dropped without a word, and a save that
// keeps failing never keeps the window open at every try.
bool DocumentCommands::OfferWayOut(QString error) {
  const QStringList choices = {Text(kSaveElsewhere), Text(kCloseWithoutSaving), Text(kStay)};
  for (;;) {
    const QString text = error.isEmpty() ? Text(kUnsavedAtClose)
                                         : error + QStringLiteral("\n\n") + Text(kUnsavedAtClose);
    switch (prompts_.Choose(text, choices, kChoiceSaveElsewhere)) {
      case kChoiceSaveElsewhere:
        if (SaveUnderChosenName(&error) == SaveOutcome::kSaved) return true;
        break;
      case kChoiceCloseWithoutSaving:
        return true;
      default:
        return false;
    }
  }
}

DocumentCommands::SaveOutcome DocumentCommands::SaveCurrentFile(QString* error) {
  if (StampOfFile(current_file_name_) != disk_stamp_) {
    const QString text = Text(kChangedOnDisk).arg(VisibleText(current_file_name_));
    // Return keeps both versions; Escape changes nothing, and at closing stays.
    const QStringList choices = {Text(kWriteAnyway), Text(kSaveElsewhere), Text(kDoNotSave),
                                 Text(kCancel)};
    switch (prompts_.Choose(text, choices, kChoiceSaveElsewhereInstead)) {
      case kChoiceWriteAnyway:
        break;
      case kChoiceSaveElsewhereInstead:
        return SaveUnderChosenName(error);
      case kChoiceDoNotSave:
        return SaveOutcome::kNotSaved;
      default:
        return SaveOutcome::kStopped;
    }
  }
  return Write(current_file_name_, error);
}

std::optional<QString> DocumentCommands::ChooseNameToSave() {
  for (;;) {
    const std::optional<SaveChoice> choice = prompts_.ChooseFileToSave(current_file_name_);
    if (!choice || choice->path.isEmpty()) return std::nullopt;
    if (!ReplacesAnotherFile(choice->path)) return choice->path;
    if (prompts_.AskYesNo(Text(kReplaceQuestion).arg(VisibleText(choice->path)))) {
      return choice->path;
    }
  }
}

// The calendar's own file is its to replace; any other may be another calendar.
bool DocumentCommands::ReplacesAnotherFile(const QString& file_name) const {
  const QFileInfo chosen(file_name);
  if (!chosen.exists()) return false;
  return current_file_name_.isEmpty() ||
         chosen.canonicalFilePath() != QFileInfo(current_file_name_).canonicalFilePath();
}

DocumentCommands::SaveOutcome DocumentCommands::SaveUnderChosenName(QString* error) {
  const std::optional<QString> file_name = ChooseNameToSave();
  if (!file_name) return SaveOutcome::kDialogCancelled;
  // The name is taken only once written, so after a failure the title, the next Save and the
  // remembered name still agree on the calendar's own file.
  const SaveOutcome outcome = Write(*file_name, error);
  if (outcome != SaveOutcome::kSaved) return outcome;
  current_file_name_ = *file_name;
  UpdateCaption();
  return outcome;
}

DocumentCommands::SaveOutcome DocumentCommands::Write(const QString& file_name, QString* error) {
  try {
    disk_stamp_ = WriteCalendarFile(file_name, document_.Record(), document_.Tab());
    file_tab_ = document_.Tab();
    return SaveOutcome::kSaved;
  } catch (const FileError& failure) {
    const QString message = QString::fromUtf8(failure.what());
    if (error == nullptr) {
      prompts_.ShowError(message);
    } else {
      *error = message;
    }
    return SaveOutcome::kFailed;
  }
}

bool DocumentCommands::LoadFile(const QString& file_name) {
  CalendarReadResult result = ReadCalendarFile(file_name);
  switch (result.Status) {
    case CalendarReadStatus::kConversionError:
    case CalendarReadStatus::kReadError:
      prompts_.ShowError(result.Message);
      return false;
    case CalendarReadStatus::kRead:
      document_.LoadContent(std::move(result.Content));
      break;
    case CalendarReadStatus::kNotOpened:
      // A file that is not there yet keeps its name, so a change creates it. Whatever else
      // stands under the name (a directory, a pipe, a file it may not read) is never replaced,
      // and is named with the reason.
      if (QFileInfo::exists(file_name)) {
        prompts_.ShowError(UnreadableCalendarMessage(file_name));
        return false;
      }
      document_.LoadContent(std::nullopt);
      break;
  }
  history_.Reset();
  current_file_name_ = file_name;
  disk_stamp_ = result.Stamp;
  file_tab_ = document_.Tab();
  if (const QString notice = ReadNotice(file_name, result); !notice.isEmpty()) {
    prompts_.ShowInformation(notice);
  }
  return true;
}

}  // namespace quindra
