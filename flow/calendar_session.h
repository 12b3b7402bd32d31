#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "core/calendar_document.h"
#include "core/cycle_forecast.h"
#include "core/display_options.h"
#include "core/result.h"
#include "flow/calendar_export.h"
#include "flow/calendar_history.h"
#include "flow/import_prompts.h"
#include "flow/prompts.h"
#include "import/import_engine.h"
#include "import/import_merge.h"
#include "storage/calendar_file.h"
#include "storage/calendar_lock.h"
#include "storage/file_stamp.h"
#include "storage/key_preparer.h"
#include "storage/sealed_header.h"
#include "storage/writer_lock.h"

namespace quindra {

// What a close that may ask nothing did with the calendar.
enum class CalendarAtClose {
  kNothingToWrite,  // unchanged, or without a name and without marks
  kWritten,
  kNotWritten,  // it needed a question (no name, changed on disk) or its write failed
};

struct UnaskedCloseReport {
  CalendarAtClose Calendar = CalendarAtClose::kNothingToWrite;
  // Why the calendar or the settings were not written, for a log; empty when they were.
  QStringList Problems;
};

// The caption for a calendar file name: "Quindra", or "Quindra - " and the name without its
// directory, its extension replaced by one blank.
QString CaptionForFileName(const QString& file_name);

// A calendar file as read; a locked one opened with its password.
struct CalendarOpening {
  // Still kLocked when it stayed locked: the prompts told why, or she gave no password.
  CalendarReadResult Read;
  std::optional<CalendarLock> Lock;
  bool WasLocked = false;
};

// One calendar in its file, for the window and the command line alike: opening it (a locked
// one with its password), New, Open, Save, Save as, the password, exporting, importing into it,
// its forecast and closing. It owns the file name and the caption and asks the user through the
// prompts, which are the window's dialogs or the terminal; the window shows the document and
// the caption after each command.
class CalendarSession {
 public:
  // `kdf_params`: the cost of the key derivation for locked saves (tests make it cheap).
  CalendarSession(CalendarDocument& document, Prompts& prompts,
                  const KdfParams& kdf_params = kDefaultKdfParams);

  const QString& CurrentFileName() const { return current_file_name_; }
  // The window prepares the key of a locked calendar's next save in the background; the command
  // line, which writes once at most, derives it when it writes.
  void SetPreparesKeysAhead(bool prepares) { prepares_keys_ahead_ = prepares; }
  // How long a save waits for another program's write of the same file (tests shorten it).
  void SetWriterLockWait(std::chrono::milliseconds wait) { writer_lock_wait_ = wait; }
  // Every change of marks goes through the history; the commands set its clean point at each
  // save and start it afresh with each calendar.
  CalendarHistory& History() { return history_; }
  const CalendarHistory& History() const { return history_; }
  // `follower` hears every new name of the calendar's file, from whichever command takes it.
  void FollowFileName(std::function<void(const QString&)> follower) {
    file_name_follower_ = std::move(follower);
  }
  // A name from the settings, before it is loaded; its file counts as seen as it is now.
  void SetCurrentFileName(const QString& name);

  // The window's title. It follows the file name only where a command says so.
  const QString& Caption() const { return caption_; }
  void UpdateCaption();

  void New();
  void Open();
  void Save();
  void SaveAs();

  // The password the calendar is locked with, while it is; its saves are sealed with it.
  const std::optional<CalendarLock>& Lock() const { return lock_; }
  bool IsLocked() const { return lock_.has_value(); }
  // Sets or changes the password, asked twice, and saves the calendar locked. A plain calendar
  // goes to a file of its own (.tvkz) and its plain file is offered for deletion. A cancelled
  // question or a failed save leaves the calendar as it was.
  void SetPassword();
  // After a confirmation, saves the calendar plain again (.tvk) under a name she chooses.
  void RemovePassword();
  // Before an export: the first export of a locked calendar asks whether to write a file that
  // is not locked. False when she declined.
  bool ConfirmUnlockedExport();

  // Reads the file, asking for the password of a locked one (see AsksPasswordAgain); shows
  // nothing else: the read says how it went.
  CalendarOpening ReadFile(const QString& file_name);
  // Takes a calendar read whole (kRead) over: its content, name, stamp and lock.
  void TakeOver(const QString& file_name, CalendarOpening opening);
  // A calendar not there yet under the name, empty; a locked one asks its new password first.
  // False, with nothing taken, when there is none.
  bool StartNew(const QString& file_name, bool locked);

  // Writes the export of the calendar into `choice.File` whole, never over the calendar's own
  // file; `sheet` writes the doctor's sheet, which is painted above this layer.
  Status Export(const ExportChoice& choice, const QDateTime& now, const SheetWriter& sheet);
  // A text export (iCalendar or CSV) streamed into the sink as it is made.
  void WriteTextExport(ExportFormat format, bool discreet, const QDateTime& now,
                       const TextSink& sink) const;
  // The name the exports and the sheet give the calendar.
  QString CalendarName() const { return CalendarNameOf(current_file_name_); }

  // Datoteka → Uvozi … (see ImportIntoDocument).
  std::optional<DayNumber> Import(ImportPrompts& dialogs, const ImportEngine& engine);
  // An import asking nothing: merges `reading` into `target` (the calendar's content as read,
  // empty for a new one) and writes the merge into the calendar's file when it adds marks or
  // the file is not there yet: under the writer lock, locked again when it was opened locked.
  // A file another program saved since it was read is read again under the lock and merged
  // afresh, so neither loses the other's marks. The merge, or why nothing was written.
  Result<MergeResult> ImportWithoutQuestions(CalendarContent target, const ImportReading& reading,
                                             const ImportEngine& engine);

  // When the next first day is expected, as of the document's today.
  CycleForecast Forecast() const;

  // Start-up: reads the named calendar. A file that does not exist is passed over and its
  // name kept; something else that cannot be opened is passed over without its name; a file
  // that cannot be read whole is reported and neither it nor its name is taken; an empty name
  // reads nothing. Ends with the caption set and nothing modified.
  void LoadAtStartup(const QString& file_name);

  // Saves the calendar when there is something to write (a change, another report tab, no file
  // yet), then the settings. When the calendar cannot be written, the user chooses between
  // another name, closing without saving and staying; returns false when the window must stay
  // open.
  bool Close(const QString& settings_path, const DisplayOptions& options);

  // Closing where no question may be asked (a signal, the end of a session without
  // interaction): writes the calendar only where that needs no question, then the settings,
  // shows nothing, and says what it did. The caller keeps what it did not write.
  UnaskedCloseReport CloseWithoutQuestions(const QString& settings_path,
                                           const DisplayOptions& options);
  // Whether Close would ask before writing: a calendar without a name that holds marks, or one
  // whose file changed on disk since it was read or written.
  bool CloseWouldAsk() const;

 private:
  // How a save ended. New and Open go on after kSaved and kNotSaved (she chose not to save);
  // closing also stays after kStopped (she cancelled the question) and offers a way out after
  // a cancelled save dialog or a failed write. kFailed is a failure once shown.
  enum class SaveOutcome { kSaved, kNotSaved, kStopped, kDialogCancelled, kFailed };
  // A save that ended, or the reason it failed; the caller shows the failure or keeps it.
  using SaveResult = Result<SaveOutcome>;

  // New's and Open's question about unsaved changes; false when she cancelled it, or a save she
  // asked for did not happen, which stops the command.
  bool OfferToSaveChanges();
  bool NeedsWriting() const;
  // The calendar the settings remember at closing.
  QString RememberedName() const;
  // The close-time save; false when the window must stay open.
  bool SaveBeforeClosing();
  // Another name, closing without saving, or staying; `error` says why nothing was saved.
  bool OfferWayOut(QString error);
  // The save dialog; an existing file other than the calendar's own is asked about.
  std::optional<QString> ChooseNameToSave(const QString& proposed);
  bool ReplacesAnotherFile(const QString& file_name) const;
  // Writes the current file (see WriteChecked).
  SaveResult SaveCurrentFile();
  // Shows the save dialog, offering `proposed` or the calendar's own name (a free name beside
  // it, when its file changed on disk), and writes there.
  SaveResult SaveUnderChosenName(std::optional<QString> proposed = std::nullopt);
  // Writes under the writer lock. When the name reaches the calendar's own file and that
  // changed on disk since this window read or wrote it, the user chooses to write anyway, to
  // save under another name (empty: she chose it), not to save, or to cancel; without
  // `may_ask` that is not saved.
  std::optional<SaveResult> WriteChecked(const QString& file_name, bool may_ask = true);
  // The question about a file changed on disk; the index of the choice.
  int AskAboutChangedFile(const QString& file_name);
  // Whether `file_name`, now `now` on disk, is the calendar's file and differs from its read.
  bool OwnFileChanged(const QString& file_name, const std::optional<FileStamp>& now) const;
  SaveResult Write(const QString& file_name);
  // The outcome of a save whose failure is shown here (kFailed).
  SaveOutcome Shown(const SaveResult& saved);
  // The key of a locked save's fresh salt, prepared in the background: the window waits for it
  // in a busy state. Closing, where no busy window may hold up the end, takes the one being
  // derived or none, and the save derives at once. Empty also when the lock needs none (a
  // password just set seals its first save with its own key).
  std::optional<CalendarKey> FreshKeyForSave();
  // After the lock changed or its key was used: the next save's key is prepared, or forgotten.
  void PrepareNextKey();
  // How a load ended: a locked calendar whose password was not given is told apart, since
  // start-up keeps remembering it.
  enum class LoadOutcome { kLoaded, kNotLoaded, kLockedNotOpened };
  // Takes the file as the calendar's own, read (`stamp`) or not there yet, after the document
  // got its content: a fresh history, the lock, nothing exported yet.
  void Adopt(const QString& file_name, std::optional<FileStamp> stamp,
             std::optional<CalendarLock> lock);
  // Reads the file and takes it over only when read whole.
  LoadOutcome LoadFile(const QString& file_name);
  // Writes the record into the file, sealed with the lock when there is one.
  Result<FileStamp> WriteLockedOrPlain(const QString& file_name, const CycleRecord& record,
                                       ReportTab tab, std::optional<CalendarKey> fresh_key,
                                       const DayJournal& journal);
  // The calendar's file as it is now, read under the writer lock without a question (a locked
  // one with the password it was opened with); empty when it can no longer take a merge as it
  // was meant: gone, unreadable, of the other kind, or with content a rewrite would lose.
  std::optional<CalendarContent> ReadAgain() const;
  // Asks for the password of a locked file until it opens it or she cancels; the read then
  // holds the calendar, or says why it could not be read. Empty when it did not open.
  std::optional<CalendarLock> Unlock(const QString& file_name, CalendarReadResult& read);
  // A new password, asked twice, made into a lock; empty when she cancelled or it failed.
  std::optional<CalendarLock> AskNewLock(const QString& text);
  // After the calendar went to a file of another kind: the old file may go.
  void OfferToDeleteOldFile(const QString& old_name);
  // The calendar's file is now `name`; its follower hears of a change.
  void TakeFileName(const QString& name);

  CalendarDocument& document_;
  Prompts& prompts_;
  CalendarHistory history_{document_};
  KdfParams kdf_params_;
  std::optional<CalendarLock> lock_;
  KeyPreparer next_key_;
  bool prepares_keys_ahead_ = true;
  bool closing_ = false;  // the close-time save: nothing more is prepared
  bool unlocked_export_confirmed_ = false;
  QString unopened_locked_name_;
  QString current_file_name_;
  std::function<void(const QString&)> file_name_follower_;
  QString caption_ = CaptionForFileName(QString());
  // The file as this window last read or wrote it (empty: it did not exist), and the report
  // tab it then held.
  std::optional<FileStamp> disk_stamp_;
  std::optional<ReportTab> file_tab_;
  std::chrono::milliseconds writer_lock_wait_ = kWriterLockWait;
};

}  // namespace quindra
