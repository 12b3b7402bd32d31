#include "flow/document_commands.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "flow/busy_work.h"
#include "storage/calendar_file.h"
#include "storage/failure_text.h"
#include "storage/free_file_name.h"
#include "storage/process_dumps.h"
#include "storage/safe_file_writer.h"
#include "storage/sealed_calendar.h"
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

constexpr char kPasswordFor[] = "Koledar »%1« je zaklenjen z geslom. Vpiši geslo:";
constexpr char kWrongPassword[] = "Napačno geslo (ali pa je datoteka poškodovana). Poskusi znova.";
constexpr char kNewPasswordWarning[] =
    "Koledar bo shranjen zaklenjen z geslom. Brez gesla ga ne more odpreti nihče, tudi ti ne: "
    "pozabljenega gesla ni mogoče obnoviti, ne v tem programu ne drugje. Geslo si zapomni ali "
    "zapiši na varno mesto, izvoz koledarja (Datoteka → Izvozi) pa shrani na varno mesto kot "
    "rezervno kopijo.";
constexpr char kChangePassword[] =
    "Vpiši novo geslo za koledar »%1«. Pozabljenega gesla ni mogoče obnoviti; izvoz koledarja "
    "shrani na varno mesto kot rezervno kopijo.";
constexpr char kRemovePasswordQuestion[] =
    "Koledar bo shranjen brez gesla, v navadni datoteki, ki jo lahko prebere vsak, ki ima "
    "dostop do nje. Ali želiš odstraniti geslo?";
constexpr char kDeletePlainFile[] =
    "Koledar je zaklenjen v datoteki »%1«. Prejšnja datoteka »%2« ni zaklenjena in jo lahko "
    "prebere vsak, ki ima dostop do nje. Ali jo želiš izbrisati?";
constexpr char kDeleteFailed[] = "Datoteke »%1« ni mogoče izbrisati.";
constexpr char kDelete[] = "Izbriši";
constexpr char kKeep[] = "Obdrži";
constexpr char kUnlockedExport[] =
    "Koledar je zaklenjen z geslom, izvožena datoteka pa ne bo: prebere jo lahko vsak, ki ima "
    "dostop do nje. Ali jo želiš vseeno izvoziti?";
constexpr char kLockedSuffix[] = ".tvkz";
constexpr char kPlainSuffix[] = ".tvk";

enum DeleteChoice { kChoiceDelete, kChoiceKeep };

enum ChangedChoice {
  kChoiceWriteAnyway,
  kChoiceSaveElsewhereInstead,
  kChoiceDoNotSave,
  kChoiceCancel
};
enum CloseChoice { kChoiceSaveElsewhere, kChoiceCloseWithoutSaving, kChoiceStay };

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// "ana.tvk" becomes "ana.tvkz"; a name without a calendar's extension gets it.
QString LockedFileName(const QString& name) {
  if (name.isEmpty() || name.endsWith(QLatin1String(kLockedSuffix))) return name;
  if (name.endsWith(QLatin1String(kPlainSuffix))) return name + QLatin1Char('z');
  return name + QLatin1String(kLockedSuffix);
}

// The file a save under the name writes, as an absolute path: two names of one file not there
// yet give the same.
QString WrittenFile(const QString& file_name) {
  const Result<std::string> written = WrittenPath(file_name);
  const QString path = written ? QFile::decodeName(QByteArray::fromStdString(*written)) : file_name;
  return QFileInfo(path).absoluteFilePath();
}

// "ana.tvkz" becomes "ana.tvk".
QString PlainFileName(const QString& name) {
  if (name.endsWith(QLatin1String(kLockedSuffix))) return name.chopped(1);
  return name;
}

}  // namespace

QString CaptionForFileName(const QString& file_name) {
  if (file_name.isEmpty()) return Text(kProgramCaption);
  // Only "/" separates directories here; ":" and "\" are ordinary characters in a name.
  QString name = file_name.mid(file_name.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  return Text(kProgramCaption) + QStringLiteral(" - ") + name + QLatin1Char(' ');
}

DocumentCommands::DocumentCommands(CalendarDocument& document, Prompts& prompts,
                                   const KdfParams& kdf_params)
    : document_(document), prompts_(prompts), kdf_params_(kdf_params) {}

void DocumentCommands::SetCurrentFileName(const QString& name) {
  TakeFileName(name);
  disk_stamp_ = StampOfFile(name);
  file_tab_.reset();
}

void DocumentCommands::TakeFileName(const QString& name) {
  if (name == current_file_name_) return;
  current_file_name_ = name;
  if (file_name_follower_) file_name_follower_(current_file_name_);
}

void DocumentCommands::UpdateCaption() { caption_ = CaptionForFileName(current_file_name_); }

void DocumentCommands::New() {
  if (!OfferToSaveChanges()) return;
  SetCurrentFileName(QString());
  document_.Clear();
  lock_.reset();
  PrepareNextKey();
  history_.Reset();
  UpdateCaption();
}

void DocumentCommands::Open() {
  if (!OfferToSaveChanges()) return;
  const std::optional<QString> file_name = prompts_.ChooseFileToOpen();
  if (!file_name || LoadFile(*file_name) != LoadOutcome::kLoaded) return;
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

std::optional<CalendarLock> DocumentCommands::AskNewLock(const QString& text) {
  KeepProcessOutOfDumps();
  std::optional<SecretBytes> password = prompts_.AskNewPassword(text);
  if (!password) return std::nullopt;
  std::optional<CalendarLock> lock = RunWhileBusy(
      prompts_, [&] { return CalendarLock::ForPassword(std::move(*password), kdf_params_); });
  if (!lock) prompts_.ShowError(CannotLockMessage());
  return lock;
}

void DocumentCommands::SetPassword() {
  std::optional<CalendarLock> lock =
      lock_ ? AskNewLock(Text(kChangePassword).arg(VisibleText(current_file_name_)))
            : AskNewLock(Text(kNewPasswordWarning));
  if (!lock) return;
  std::swap(lock, lock_);
  const QString old_name = current_file_name_;
  const bool was_locked = lock.has_value();
  const SaveOutcome outcome = was_locked && !current_file_name_.isEmpty()
                                  ? SaveCurrentFile()
                                  : SaveUnderChosenName(nullptr, LockedFileName(old_name));
  if (outcome != SaveOutcome::kSaved) {
    lock_ = std::move(lock);
    PrepareNextKey();
    return;
  }
  history_.MarkSaved();
  unlocked_export_confirmed_ = false;
  if (!was_locked) OfferToDeleteOldFile(old_name);
}

void DocumentCommands::RemovePassword() {
  if (!lock_ || !prompts_.AskYesNo(Text(kRemovePasswordQuestion))) return;
  std::optional<CalendarLock> lock = std::move(lock_);
  lock_.reset();
  if (SaveUnderChosenName(nullptr, PlainFileName(current_file_name_)) != SaveOutcome::kSaved) {
    lock_ = std::move(lock);
    return;
  }
  PrepareNextKey();
  history_.MarkSaved();
}

bool DocumentCommands::ConfirmUnlockedExport() {
  if (!lock_ || unlocked_export_confirmed_) return true;
  unlocked_export_confirmed_ = prompts_.AskYesNo(Text(kUnlockedExport));
  return unlocked_export_confirmed_;
}

// Deleting does not wipe what the disk kept of the old file, but no program lists it any more.
void DocumentCommands::OfferToDeleteOldFile(const QString& old_name) {
  if (old_name.isEmpty() || old_name == current_file_name_ || !QFileInfo::exists(old_name)) return;
  if (QFileInfo(old_name).canonicalFilePath() == QFileInfo(current_file_name_).canonicalFilePath())
    return;
  const QString text =
      Text(kDeletePlainFile).arg(VisibleText(current_file_name_), VisibleText(old_name));
  if (prompts_.ChooseSafely(text, {Text(kDelete), Text(kKeep)}, kChoiceKeep) != kChoiceDelete)
    return;
  if (!QFile::remove(old_name)) prompts_.ShowError(Text(kDeleteFailed).arg(VisibleText(old_name)));
}

void DocumentCommands::LoadAtStartup(const QString& file_name) {
  // The caller may pass CurrentFileName() itself, which a failed read empties.
  const QString name = file_name;
  const LoadOutcome outcome = name.isEmpty() ? LoadOutcome::kNotLoaded : LoadFile(name);
  if (outcome != LoadOutcome::kLoaded) SetCurrentFileName(QString());
  if (outcome == LoadOutcome::kLockedNotOpened) unopened_locked_name_ = name;
  UpdateCaption();
  history_.Reset();
}

bool DocumentCommands::Close(const QString& settings_path, const DisplayOptions& options) {
  closing_ = true;
  const bool closes = SaveBeforeClosing();
  closing_ = false;
  if (!closes) return false;
  // Keeping the window open here would leave no ordinary way to end the program.
  const Status written = WriteSettingsFile(settings_path, Settings{RememberedName(), options});
  if (!written) prompts_.ShowError(ReasonText(written));
  return true;
}

UnaskedCloseReport DocumentCommands::CloseWithoutQuestions(const QString& settings_path,
                                                           const DisplayOptions& options) {
  UnaskedCloseReport report;
  closing_ = true;
  if (current_file_name_.isEmpty() ? !document_.Record().IsEmpty() : NeedsWriting()) {
    QString error;
    if (CloseWouldAsk()) {
      report.Calendar = CalendarAtClose::kNotWritten;
    } else if (WriteChecked(current_file_name_, &error, false) == SaveOutcome::kSaved) {
      report.Calendar = CalendarAtClose::kWritten;
    } else {
      // Not written either when its file changed on disk while it waited for the lock.
      report.Calendar = CalendarAtClose::kNotWritten;
      if (!error.isEmpty()) report.Problems.append(error);
    }
  }
  closing_ = false;
  const Status written = WriteSettingsFile(settings_path, Settings{RememberedName(), options});
  if (!written) report.Problems.append(ReasonText(written));
  return report;
}

// A locked calendar left unopened at start (its password not given) stays the one to open next
// time, as long as nothing else took its place.
QString DocumentCommands::RememberedName() const {
  if (current_file_name_.isEmpty() && document_.Record().IsEmpty()) return unopened_locked_name_;
  return current_file_name_;
}

bool DocumentCommands::CloseWouldAsk() const {
  if (current_file_name_.isEmpty()) return !document_.Record().IsEmpty();
  return NeedsWriting() && StampOfFile(current_file_name_) != disk_stamp_;
}

bool DocumentCommands::OfferToSaveChanges() {
  if (!history_.Modified()) return true;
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
  return history_.Modified() || file_tab_ != document_.Tab();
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
  const std::optional<SaveOutcome> outcome = WriteChecked(current_file_name_, error);
  return outcome ? *outcome : SaveUnderChosenName(error);
}

// Lock, check, write. The lock is let go for the question and taken again after it, so the
// file written over is the one she was asked about; a newer change is asked about again.
std::optional<DocumentCommands::SaveOutcome> DocumentCommands::WriteChecked(
    const QString& file_name, QString* error, bool may_ask) {
  std::optional<std::optional<FileStamp>> agreed;  // the changed file she chose to write over
  for (;;) {
    std::optional<WriterLock> writer = WriterLock::Take(file_name, writer_lock_wait_);
    if (!writer) return Failed(WriterBusyMessage(file_name, writer_lock_wait_), error);
    const std::optional<FileStamp> now = writer->Stamp();
    if (!OwnFileChanged(file_name, now) || (agreed && *agreed == now)) {
      return Write(file_name, error);
    }
    if (!may_ask) return SaveOutcome::kNotSaved;
    writer.reset();
    switch (AskAboutChangedFile(file_name)) {
      case kChoiceWriteAnyway:
        agreed = now;
        break;
      case kChoiceSaveElsewhereInstead:
        return std::nullopt;
      case kChoiceDoNotSave:
        return SaveOutcome::kNotSaved;
      default:
        return SaveOutcome::kStopped;
    }
  }
}

int DocumentCommands::AskAboutChangedFile(const QString& file_name) {
  const QString text = Text(kChangedOnDisk).arg(VisibleText(file_name));
  // Return keeps both versions; Escape changes nothing, and at closing stays.
  const QStringList choices = {Text(kWriteAnyway), Text(kSaveElsewhere), Text(kDoNotSave),
                               Text(kCancel)};
  return prompts_.Choose(text, choices, kChoiceSaveElsewhereInstead);
}

// The name reaches the calendar's file when it leads to the file read or written last, or to
// the file now under the calendar's name, or when both name one file not there.
bool DocumentCommands::OwnFileChanged(const QString& file_name,
                                      const std::optional<FileStamp>& now) const {
  if (current_file_name_.isEmpty() || now == disk_stamp_) return false;
  if (file_name == current_file_name_) return true;
  const std::optional<FileIdentity> identity = IdentityOf(now);
  if (identity && identity == IdentityOf(disk_stamp_)) return true;
  const std::optional<FileIdentity> own = IdentityOf(StampOfFile(current_file_name_));
  if (identity && own) return identity == own;
  return WrittenFile(file_name) == WrittenFile(current_file_name_);
}

std::optional<QString> DocumentCommands::ChooseNameToSave(const QString& proposed) {
  const CalendarKind kind = lock_ ? CalendarKind::kLocked : CalendarKind::kPlain;
  for (;;) {
    const std::optional<SaveChoice> choice = prompts_.ChooseFileToSave(proposed, kind);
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

DocumentCommands::SaveOutcome DocumentCommands::SaveUnderChosenName(
    QString* error, std::optional<QString> proposed) {
  QString offered = proposed.value_or(current_file_name_);
  for (;;) {
    // Another program's version is never the name offered: a second Return keeps both.
    if (!offered.isEmpty() && OwnFileChanged(offered, StampOfFile(offered))) {
      offered = FreeNameBeside(offered);
    }
    const std::optional<QString> file_name = ChooseNameToSave(offered);
    if (!file_name) return SaveOutcome::kDialogCancelled;
    // A locked calendar's name is never written in the clear: a plain calendar saved under it
    // gets a password first.
    const bool locks_now = !lock_ && file_name->endsWith(QLatin1String(kLockedSuffix));
    if (locks_now) {
      lock_ = AskNewLock(Text(kNewPasswordWarning));
      if (!lock_) return SaveOutcome::kDialogCancelled;
      unlocked_export_confirmed_ = false;
    }
    // The name is taken only once written, so after a failure the title, the next Save and the
    // remembered name still agree on the calendar's own file.
    const std::optional<SaveOutcome> outcome = WriteChecked(*file_name, error);
    if (!outcome || *outcome != SaveOutcome::kSaved) {
      if (locks_now) lock_.reset();
      if (!outcome) continue;  // she chose another name after all
      return *outcome;
    }
    TakeFileName(*file_name);
    UpdateCaption();
    return *outcome;
  }
}

DocumentCommands::SaveOutcome DocumentCommands::Write(const QString& file_name, QString* error) {
  const Result<FileStamp> written =
      lock_ ? WriteLockedCalendarFile(file_name, document_.Record(), document_.Tab(), *lock_,
                                      FreshKeyForSave(), document_.Journal())
            : WriteCalendarFile(file_name, document_.Record(), document_.Tab(),
                                document_.Journal());
  // A locked save used its key, or failed: either way the next save needs another.
  if (lock_ && !closing_) PrepareNextKey();
  if (!written) return Failed(ReasonText(written), error);
  disk_stamp_ = *written;
  file_tab_ = document_.Tab();
  return SaveOutcome::kSaved;
}

DocumentCommands::SaveOutcome DocumentCommands::Failed(const QString& message, QString* error) {
  if (error == nullptr) {
    prompts_.ShowError(message);
  } else {
    *error = message;
  }
  return SaveOutcome::kFailed;
}

std::optional<CalendarKey> DocumentCommands::FreshKeyForSave() {
  if (!lock_->NeedsFreshKey()) return std::nullopt;
  const bool requested = lock_->NextKeyRequested(next_key_);
  if (closing_) return requested ? lock_->TakeNextKey(next_key_) : std::nullopt;
  // A save after a failed one, or after a closing she stayed from, finds none coming.
  if (!requested) lock_->PrepareNextKey(next_key_);
  prompts_.WaitWhileBusy([this] { return next_key_.WaitUntilReady(kBusyRepaintInterval); });
  return lock_->TakeNextKey(next_key_);
}

void DocumentCommands::PrepareNextKey() {
  if (lock_) {
    lock_->PrepareNextKey(next_key_);
  } else {
    next_key_.Forget();
  }
}

DocumentCommands::LoadOutcome DocumentCommands::LoadFile(const QString& file_name) {
  CalendarReadResult result = ReadCalendarFile(file_name);
  std::optional<CalendarLock> lock;
  if (result.Status == CalendarReadStatus::kLocked) {
    lock = Unlock(file_name, result);
    if (!lock) return LoadOutcome::kLockedNotOpened;
  }
  switch (result.Status) {
    case CalendarReadStatus::kConversionError:
    case CalendarReadStatus::kReadError:
      prompts_.ShowError(result.Message);
      return LoadOutcome::kNotLoaded;
    case CalendarReadStatus::kLocked:  // Unlock has read it, or refused
      return LoadOutcome::kLockedNotOpened;
    case CalendarReadStatus::kRead:
      document_.LoadContent(std::move(result.Content));
      break;
    case CalendarReadStatus::kNotOpened:
      // A file that is not there yet keeps its name, so a change creates it. Whatever else
      // stands under the name (a directory, a pipe, a file it may not read) is never replaced,
      // and is named with the reason.
      if (QFileInfo::exists(file_name)) {
        prompts_.ShowError(UnreadableCalendarMessage(file_name));
        return LoadOutcome::kNotLoaded;
      }
      // A new locked calendar has its password from the start, so nothing of it, not even its
      // recovery copy, is ever written in the clear.
      if (file_name.endsWith(QLatin1String(kLockedSuffix))) {
        lock = AskNewLock(Text(kNewPasswordWarning));
        if (!lock) return LoadOutcome::kNotLoaded;
      }
      document_.LoadContent(std::nullopt);
      break;
  }
  history_.Reset();
  lock_ = std::move(lock);
  PrepareNextKey();
  unlocked_export_confirmed_ = false;
  TakeFileName(file_name);
  disk_stamp_ = result.Stamp;
  file_tab_ = document_.Tab();
  if (const QString notice = ReadNotice(file_name, result); !notice.isEmpty()) {
    prompts_.ShowInformation(notice);
  }
  return LoadOutcome::kLoaded;
}

std::optional<CalendarLock> DocumentCommands::Unlock(const QString& file_name,
                                                     CalendarReadResult& read) {
  // A damaged header is told at once: no password could open it.
  const SealedStatus header = ParseSealedHeader(read.LockedBytes).Status;
  if (header != SealedStatus::kOpened) {
    OpenedCalendar refused;
    refused.Status = header;
    prompts_.ShowError(OpenedCalendarRead(file_name, read, refused).Message);
    return std::nullopt;
  }
  KeepProcessOutOfDumps();
  QString text = Text(kPasswordFor).arg(VisibleText(file_name));
  for (;;) {
    std::optional<SecretBytes> password = prompts_.AskPassword(text);
    if (!password) return std::nullopt;
    OpenedCalendar opened =
        RunWhileBusy(prompts_, [&] { return OpenSealedCalendar(read.LockedBytes, *password); });
    if (opened.Status == SealedStatus::kWrongPasswordOrDamaged) {
      text = Text(kWrongPassword) + QStringLiteral("\n\n") +
             Text(kPasswordFor).arg(VisibleText(file_name));
      continue;
    }
    CalendarReadResult unlocked = OpenedCalendarRead(file_name, read, opened);
    if (unlocked.Status != CalendarReadStatus::kRead) {
      prompts_.ShowError(unlocked.Message);
      return std::nullopt;
    }
    read = std::move(unlocked);
    return CalendarLock(std::move(*password), std::move(*opened.Key), kdf_params_);
  }
}

}  // namespace quindra
