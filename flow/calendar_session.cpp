#include "flow/calendar_session.h"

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

CalendarSession::CalendarSession(CalendarDocument& document, Prompts& prompts,
                                 const KdfParams& kdf_params)
    : document_(document), prompts_(prompts), kdf_params_(kdf_params) {}

void CalendarSession::SetCurrentFileName(const QString& name) {
  TakeFileName(name);
  disk_stamp_ = StampOfFile(name);
  file_tab_.reset();
}

void CalendarSession::TakeFileName(const QString& name) {
  if (name == current_file_name_) return;
  current_file_name_ = name;
  if (file_name_follower_) file_name_follower_(current_file_name_);
}

void CalendarSession::UpdateCaption() { caption_ = CaptionForFileName(current_file_name_); }

void CalendarSession::New() {
  if (!OfferToSaveChanges()) return;
  SetCurrentFileName(QString());
  document_.Clear();
  lock_.reset();
  PrepareNextKey();
  history_.Reset();
  UpdateCaption();
}

void CalendarSession::Open() {
  if (!OfferToSaveChanges()) return;
  const std::optional<QString> file_name = prompts_.ChooseFileToOpen();
  if (!file_name || LoadFile(*file_name) != LoadOutcome::kLoaded) return;
  UpdateCaption();
}

void CalendarSession::Save() {
  const SaveOutcome outcome =
      Shown(current_file_name_.isEmpty() ? SaveUnderChosenName() : SaveCurrentFile());
  if (outcome == SaveOutcome::kSaved) history_.MarkSaved();
}

void CalendarSession::SaveAs() {
  if (Shown(SaveUnderChosenName()) == SaveOutcome::kSaved) history_.MarkSaved();
}

std::optional<CalendarLock> CalendarSession::AskNewLock(const QString& text) {
  KeepProcessOutOfDumps();
  std::optional<SecretBytes> password = prompts_.AskNewPassword(text);
  if (!password) return std::nullopt;
  std::optional<CalendarLock> lock = RunWhileBusy(
      prompts_, [&] { return CalendarLock::ForPassword(std::move(*password), kdf_params_); });
  if (!lock) prompts_.ShowError(CannotLockMessage());
  return lock;
}

void CalendarSession::SetPassword() {
  std::optional<CalendarLock> lock =
      lock_ ? AskNewLock(Text(kChangePassword).arg(VisibleText(current_file_name_)))
            : AskNewLock(Text(kNewPasswordWarning));
  if (!lock) return;
  std::swap(lock, lock_);
  const QString old_name = current_file_name_;
  const bool was_locked = lock.has_value();
  const SaveOutcome outcome = Shown(was_locked && !current_file_name_.isEmpty()
                                        ? SaveCurrentFile()
                                        : SaveUnderChosenName(LockedFileName(old_name)));
  if (outcome != SaveOutcome::kSaved) {
    lock_ = std::move(lock);
    PrepareNextKey();
    return;
  }
  history_.MarkSaved();
  unlocked_export_confirmed_ = false;
  if (!was_locked) OfferToDeleteOldFile(old_name);
}

void CalendarSession::RemovePassword() {
  if (!lock_ || !prompts_.AskYesNo(Text(kRemovePasswordQuestion))) return;
  std::optional<CalendarLock> lock = std::move(lock_);
  lock_.reset();
  if (Shown(SaveUnderChosenName(PlainFileName(current_file_name_))) != SaveOutcome::kSaved) {
    lock_ = std::move(lock);
    return;
  }
  PrepareNextKey();
  history_.MarkSaved();
}

bool CalendarSession::ConfirmUnlockedExport() {
  if (!lock_ || unlocked_export_confirmed_) return true;
  unlocked_export_confirmed_ = prompts_.AskYesNo(Text(kUnlockedExport));
  return unlocked_export_confirmed_;
}

// Deleting does not wipe what the disk kept of the old file, but no program lists it any more.
void CalendarSession::OfferToDeleteOldFile(const QString& old_name) {
  if (old_name.isEmpty() || old_name == current_file_name_ || !QFileInfo::exists(old_name)) return;
  if (QFileInfo(old_name).canonicalFilePath() == QFileInfo(current_file_name_).canonicalFilePath())
    return;
  const QString text =
      Text(kDeletePlainFile).arg(VisibleText(current_file_name_), VisibleText(old_name));
  if (prompts_.ChooseSafely(text, {Text(kDelete), Text(kKeep)}, kChoiceKeep) != kChoiceDelete)
    return;
  if (!QFile::remove(old_name)) prompts_.ShowError(Text(kDeleteFailed).arg(VisibleText(old_name)));
}

void CalendarSession::LoadAtStartup(const QString& file_name) {
  // The caller may pass CurrentFileName() itself, which a failed read empties.
  const QString name = file_name;
  const LoadOutcome outcome = name.isEmpty() ? LoadOutcome::kNotLoaded : LoadFile(name);
  if (outcome != LoadOutcome::kLoaded) SetCurrentFileName(QString());
  if (outcome == LoadOutcome::kLockedNotOpened) unopened_locked_name_ = name;
  UpdateCaption();
  history_.Reset();
}

bool CalendarSession::Close(const QString& settings_path, const DisplayOptions& options) {
  closing_ = true;
  const bool closes = SaveBeforeClosing();
  closing_ = false;
  if (!closes) return false;
  // Keeping the window open here would leave no ordinary way to end the program.
  const Status written = WriteSettingsFile(settings_path, Settings{RememberedName(), options});
  if (!written) prompts_.ShowError(ReasonText(written));
  return true;
}

UnaskedCloseReport CalendarSession::CloseWithoutQuestions(const QString& settings_path,
                                                          const DisplayOptions& options) {
  UnaskedCloseReport report;
  closing_ = true;
  if (current_file_name_.isEmpty() ? !document_.Record().IsEmpty() : NeedsWriting()) {
    const std::optional<SaveResult> written =
        CloseWouldAsk() ? std::nullopt : WriteChecked(current_file_name_, false);
    if (written && written->ok() && **written == SaveOutcome::kSaved) {
      report.Calendar = CalendarAtClose::kWritten;
    } else {
      // Not written either when its file changed on disk while it waited for the lock.
      report.Calendar = CalendarAtClose::kNotWritten;
      if (written && !written->ok())
        report.Problems.append(QString::fromStdString(written->reason()));
    }
  }
  closing_ = false;
  const Status written = WriteSettingsFile(settings_path, Settings{RememberedName(), options});
  if (!written) report.Problems.append(ReasonText(written));
  return report;
}

// A locked calendar left unopened at start (its password not given) stays the one to open next
// time, as long as nothing else took its place.
QString CalendarSession::RememberedName() const {
  if (current_file_name_.isEmpty() && document_.Record().IsEmpty()) return unopened_locked_name_;
  return current_file_name_;
}

bool CalendarSession::CloseWouldAsk() const {
  if (current_file_name_.isEmpty()) return !document_.Record().IsEmpty();
  return NeedsWriting() && StampOfFile(current_file_name_) != disk_stamp_;
}

bool CalendarSession::OfferToSaveChanges() {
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
      Shown(current_file_name_.isEmpty() ? SaveUnderChosenName() : SaveCurrentFile());
  if (outcome == SaveOutcome::kSaved) history_.MarkSaved();
  // She asked for a save: a cancelled dialog takes her back, as Cancel does.
  return outcome == SaveOutcome::kSaved || outcome == SaveOutcome::kNotSaved;
}

// An unchanged calendar is not written again: another window may have saved the same file
// since, and a hand-edited or foreign file keeps what the reader passed over. Nor is an
// untouched calendar whose file was missing at start: an unmounted stick or a sync tool in the
// middle of a replace may bring the file back, marks and all.
bool CalendarSession::NeedsWriting() const {
  return history_.Modified() || file_tab_ != document_.Tab();
}

bool CalendarSession::SaveBeforeClosing() {
  SaveResult saved = SaveOutcome::kNotSaved;
  if (!current_file_name_.isEmpty()) {
    if (NeedsWriting()) saved = SaveCurrentFile();
  } else if (!document_.Record().IsEmpty()) {
    saved = SaveUnderChosenName();
  }
  if (!saved) return OfferWayOut(QString::fromStdString(saved.reason()));
  switch (*saved) {
    case SaveOutcome::kSaved:
    case SaveOutcome::kNotSaved:
      return true;
    case SaveOutcome::kStopped:
      return false;
    case SaveOutcome::kDialogCancelled:
    case SaveOutcome::kFailed:  // a failure comes as one, with its reason
      break;
  }
  return OfferWayOut(QString());
}

// Marks that could not be saved at close are never dropped without a word, and a save that
// keeps failing never keeps the window open at every try.
bool CalendarSession::OfferWayOut(QString error) {
  const QStringList choices = {Text(kSaveElsewhere), Text(kCloseWithoutSaving), Text(kStay)};
  for (;;) {
    const QString text = error.isEmpty() ? Text(kUnsavedAtClose)
                                         : error + QStringLiteral("\n\n") + Text(kUnsavedAtClose);
    switch (prompts_.Choose(text, choices, kChoiceSaveElsewhere)) {
      case kChoiceSaveElsewhere: {
        const SaveResult saved = SaveUnderChosenName();
        if (saved.ok() && *saved == SaveOutcome::kSaved) return true;
        if (!saved) error = QString::fromStdString(saved.reason());
        break;
      }
      case kChoiceCloseWithoutSaving:
        return true;
      default:
        return false;
    }
  }
}

CalendarSession::SaveResult CalendarSession::SaveCurrentFile() {
  std::optional<SaveResult> outcome = WriteChecked(current_file_name_);
  return outcome ? std::move(*outcome) : SaveUnderChosenName();
}

// Lock, check, write. The lock is let go for the question and taken again after it, so the
// file written over is the one she was asked about; a newer change is asked about again.
std::optional<CalendarSession::SaveResult> CalendarSession::WriteChecked(const QString& file_name,
                                                                         bool may_ask) {
  std::optional<std::optional<FileStamp>> agreed;  // the changed file she chose to write over
  for (;;) {
    std::optional<WriterLock> writer = WriterLock::Take(file_name, writer_lock_wait_);
    if (!writer) return FailureOf(WriterBusyMessage(file_name, writer_lock_wait_));
    const std::optional<FileStamp> now = writer->Stamp();
    if (!OwnFileChanged(file_name, now) || (agreed && *agreed == now)) {
      return Write(file_name);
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

int CalendarSession::AskAboutChangedFile(const QString& file_name) {
  const QString text = Text(kChangedOnDisk).arg(VisibleText(file_name));
  // Return keeps both versions; Escape changes nothing, and at closing stays.
  const QStringList choices = {Text(kWriteAnyway), Text(kSaveElsewhere), Text(kDoNotSave),
                               Text(kCancel)};
  return prompts_.Choose(text, choices, kChoiceSaveElsewhereInstead);
}

// The name reaches the calendar's file when it leads to the file read or written last, or to
// the file now under the calendar's name, or when both name one file not there.
bool CalendarSession::OwnFileChanged(const QString& file_name,
                                     const std::optional<FileStamp>& now) const {
  if (current_file_name_.isEmpty() || now == disk_stamp_) return false;
  if (file_name == current_file_name_) return true;
  const std::optional<FileIdentity> identity = IdentityOf(now);
  if (identity && identity == IdentityOf(disk_stamp_)) return true;
  const std::optional<FileIdentity> own = IdentityOf(StampOfFile(current_file_name_));
  if (identity && own) return identity == own;
  return WrittenFile(file_name) == WrittenFile(current_file_name_);
}

std::optional<QString> CalendarSession::ChooseNameToSave(const QString& proposed) {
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
bool CalendarSession::ReplacesAnotherFile(const QString& file_name) const {
  const QFileInfo chosen(file_name);
  if (!chosen.exists()) return false;
  return current_file_name_.isEmpty() ||
         chosen.canonicalFilePath() != QFileInfo(current_file_name_).canonicalFilePath();
}

CalendarSession::SaveResult CalendarSession::SaveUnderChosenName(std::optional<QString> proposed) {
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
    std::optional<SaveResult> outcome = WriteChecked(*file_name);
    if (!outcome || !outcome->ok() || **outcome != SaveOutcome::kSaved) {
      if (locks_now) lock_.reset();
      if (!outcome) continue;  // she chose another name after all
      return std::move(*outcome);
    }
    TakeFileName(*file_name);
    UpdateCaption();
    return SaveOutcome::kSaved;
  }
}

CalendarSession::SaveResult CalendarSession::Write(const QString& file_name) {
  const Result<FileStamp> written =
      WriteLockedOrPlain(file_name, document_.Record(), document_.Tab(),
                         lock_ ? FreshKeyForSave() : std::nullopt, document_.Journal());
  // A locked save used its key, or failed: either way the next save needs another.
  if (lock_ && !closing_) PrepareNextKey();
  if (!written) return written.failure();
  disk_stamp_ = *written;
  file_tab_ = document_.Tab();
  return SaveOutcome::kSaved;
}

CalendarSession::SaveOutcome CalendarSession::Shown(const SaveResult& saved) {
  if (saved) return *saved;
  prompts_.ShowError(QString::fromStdString(saved.reason()));
  return SaveOutcome::kFailed;
}

Result<FileStamp> CalendarSession::WriteLockedOrPlain(const QString& file_name,
                                                      const CycleRecord& record, ReportTab tab,
                                                      std::optional<CalendarKey> fresh_key,
                                                      const DayJournal& journal) {
  if (!lock_) return WriteCalendarFile(file_name, record, tab, journal);
  return WriteLockedCalendarFile(file_name, record, tab, *lock_, std::move(fresh_key), journal);
}

std::optional<CalendarKey> CalendarSession::FreshKeyForSave() {
  if (!lock_->NeedsFreshKey()) return std::nullopt;
  const bool requested = lock_->NextKeyRequested(next_key_);
  if (closing_) return requested ? lock_->TakeNextKey(next_key_) : std::nullopt;
  // A save after a failed one, or after a closing she stayed from, finds none coming.
  if (!requested) lock_->PrepareNextKey(next_key_);
  prompts_.WaitWhileBusy([this] { return next_key_.WaitUntilReady(kBusyRepaintInterval); });
  return lock_->TakeNextKey(next_key_);
}

void CalendarSession::PrepareNextKey() {
  if (lock_ && prepares_keys_ahead_) {
    lock_->PrepareNextKey(next_key_);
  } else {
    next_key_.Forget();
  }
}

CalendarOpening CalendarSession::ReadFile(const QString& file_name) {
  CalendarOpening opening{ReadCalendarFile(file_name), std::nullopt, false};
  if (opening.Read.Status != CalendarReadStatus::kLocked) return opening;
  opening.WasLocked = true;
  opening.Lock = Unlock(file_name, opening.Read);
  return opening;
}

void CalendarSession::TakeOver(const QString& file_name, CalendarOpening opening) {
  document_.LoadContent(std::move(opening.Read.Content));
  Adopt(file_name, opening.Read.Stamp, std::move(opening.Lock));
}

bool CalendarSession::StartNew(const QString& file_name, bool locked) {
  std::optional<CalendarLock> lock;
  if (locked) {
    lock = AskNewLock(Text(kNewPasswordWarning));
    if (!lock) return false;
  }
  document_.LoadContent(std::nullopt);
  Adopt(file_name, std::nullopt, std::move(lock));
  return true;
}

void CalendarSession::Adopt(const QString& file_name, std::optional<FileStamp> stamp,
                            std::optional<CalendarLock> lock) {
  history_.Reset();
  lock_ = std::move(lock);
  PrepareNextKey();
  unlocked_export_confirmed_ = false;
  TakeFileName(file_name);
  disk_stamp_ = std::move(stamp);
  file_tab_ = document_.Tab();
}

CalendarSession::LoadOutcome CalendarSession::LoadFile(const QString& file_name) {
  CalendarOpening opening = ReadFile(file_name);
  const CalendarReadResult& result = opening.Read;
  if (opening.WasLocked && !opening.Lock) {
    if (result.Status != CalendarReadStatus::kLocked) prompts_.ShowError(result.Message);
    return LoadOutcome::kLockedNotOpened;
  }
  const QString notice = ReadNotice(file_name, result);
  switch (result.Status) {
    case CalendarReadStatus::kConversionError:
    case CalendarReadStatus::kReadError:
      prompts_.ShowError(result.Message);
      return LoadOutcome::kNotLoaded;
    case CalendarReadStatus::kLocked:  // ReadFile has opened it, or refused
      return LoadOutcome::kLockedNotOpened;
    case CalendarReadStatus::kRead:
      TakeOver(file_name, std::move(opening));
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
      if (!StartNew(file_name, file_name.endsWith(QLatin1String(kLockedSuffix))))
        return LoadOutcome::kNotLoaded;
      break;
  }
  if (!notice.isEmpty()) prompts_.ShowInformation(notice);
  return LoadOutcome::kLoaded;
}

std::optional<CalendarLock> CalendarSession::Unlock(const QString& file_name,
                                                    CalendarReadResult& read) {
  // A damaged header is told at once: no password could open it. Prompts that ask once take
  // the password first and then tell what is wrong, as the command line always has.
  const SealedStatus header = ParseSealedHeader(read.LockedBytes).Status;
  if (header != SealedStatus::kOpened && prompts_.AsksPasswordAgain()) {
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
    if (opened.Status == SealedStatus::kWrongPasswordOrDamaged && prompts_.AsksPasswordAgain()) {
      text = Text(kWrongPassword) + QStringLiteral("\n\n") +
             Text(kPasswordFor).arg(VisibleText(file_name));
      continue;
    }
    read = OpenedCalendarRead(file_name, read, opened);
    if (read.Status != CalendarReadStatus::kRead) return std::nullopt;
    return CalendarLock(std::move(*password), std::move(*opened.Key), kdf_params_);
  }
}

}  // namespace quindra
