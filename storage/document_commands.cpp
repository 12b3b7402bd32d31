/*
 * Carries out the file commands on one document, with the current file name as the state they
 * share; an empty name means the calendar has no file yet. Writing goes through WriteTo, which
 * turns a FileError into a message, and its callers decide whether to show it at once or hand it
 * to the closing dialog. Reading goes through LoadFile, which takes over a name only after the
 * document has its content. New and Open first offer to save changes, while closing saves without
 * asking whether to.
 */
#include "storage/document_commands.h"

#include <QFileInfo>
#include <utility>

#include "storage/calendar_file.h"
#include "storage/file_error.h"
#include "storage/settings_file.h"

namespace quindra {

namespace {

constexpr char kProgramCaption[] = "Quindra";
constexpr char kSaveOldFileQuestion[] = "Ali želiš najprej shraniti staro datoteko?";
constexpr char kReplaceQuestion[] = "Datoteka »%1« že obstaja. Ali jo želiš zamenjati?";
constexpr char kUnsavedAtClose[] = "Koledar ni shranjen. Kaj želiš storiti?";
constexpr char kSaveElsewhere[] = "Shrani kot …";
constexpr char kCloseWithoutSaving[] = "Zapri brez shranjevanja";
constexpr char kStay[] = "Ostani v programu";

// The values are positions in the list of choices that OfferWayOut builds, so both must keep the
// same order.
enum CloseChoice { kChoiceSaveElsewhere, kChoiceCloseWithoutSaving, kChoiceStay };

}  // namespace

QString CaptionForFileName(const QString& file_name) {
  if (file_name.isEmpty()) return QString::fromUtf8(kProgramCaption);
  // Only "/" separates directories here; ":" and "\" are ordinary characters in a name.
  QString name = file_name.mid(file_name.lastIndexOf(QLatin1Char('/')) + 1);
  // The directory is already cut off, so a dot in it does no harm: "/a.b/koledar.tvk" gives
  // "Quindra - koledar " and a name without a dot is kept whole.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  return QString::fromUtf8(kProgramCaption) + QStringLiteral(" - ") + name + QLatin1Char(' ');
}

DocumentCommands::DocumentCommands(CalendarDocument& document, Prompts& prompts)
    : document_(document), prompts_(prompts) {}

void DocumentCommands::UpdateCaption() {
  prompts_.SetCaption(CaptionForFileName(current_file_name_));
}

void DocumentCommands::New() {
  if (!OfferToSaveChanges()) return;
  // The name goes together with the content; if it stayed, the next Save would write the new
  // calendar over the old file without asking.
  current_file_name_.clear();
  document_.Clear();
  UpdateCaption();
}

void DocumentCommands::Open() {
  if (!OfferToSaveChanges()) return;
  const std::optional<QString> file_name = prompts_.ChooseFileToOpen();
  if (!file_name || !LoadFile(*file_name)) return;
  UpdateCaption();
}

void DocumentCommands::Save() {
  if (!current_file_name_.isEmpty()) {
    // The document counts as saved only after a write that succeeded, so changes that did not
    // reach the disk are still offered for saving.
    if (WriteShowingError(current_file_name_)) document_.MarkSaved();
    return;
  }
  if (SaveUnderChosenName() == SaveOutcome::kSaved) document_.MarkSaved();
}

void DocumentCommands::SaveAs() {
  if (SaveUnderChosenName() == SaveOutcome::kSaved) document_.MarkSaved();
}

void DocumentCommands::LoadAtStartup(const QString& file_name) {
  // The caller may pass CurrentFileName() itself, which a failed read empties.
  const QString name = file_name;
  // A file that could not be read leaves no name behind, so a later Save asks for one instead of
  // writing over that file.
  if (name.isEmpty() || !LoadFile(name)) current_file_name_.clear();
  UpdateCaption();
  document_.MarkSaved();
}

bool DocumentCommands::Close(const QString& settings_path, const DisplayOptions& options) {
  // The calendar comes before the settings because saving it under a chosen name changes the file
  // name the settings record.
  if (!SaveBeforeClosing()) return false;
  // Keeping the window open here would leave no ordinary way to end the program.
  try {
    WriteSettingsFile(settings_path, Settings{current_file_name_, options});
  } catch (const FileError& error) {
    prompts_.ShowError(QString::fromUtf8(error.what()));
  }
  return true;
}

// Returns false only when a write failed. Unchanged content, a "no" and a cancelled save dialog
// all let the caller go on and replace the document.
bool DocumentCommands::OfferToSaveChanges() {
  if (!document_.Modified() || !prompts_.AskYesNo(QString::fromUtf8(kSaveOldFileQuestion))) {
    return true;
  }
  if (current_file_name_.isEmpty()) return SaveUnderChosenName() != SaveOutcome::kFailed;
  if (!WriteShowingError(current_file_name_)) return false;
  document_.MarkSaved();
  return true;
}

// Does not look at the modified flag: a calendar with a name is written at every close, which also
// creates a file that was missing when its name was loaded. Without a name, an empty record is
// passed over, and cancelling the save dialog closes without saving.
bool DocumentCommands::SaveBeforeClosing() {
  QString error;
  if (!current_file_name_.isEmpty()) {
    if (!WriteTo(current_file_name_, error)) return OfferWayOut(error);
  } else if (!document_.Record().IsEmpty()) {
    if (SaveUnderChosenName(&error) == SaveOutcome::kFailed) return OfferWayOut(error);
  }
  return true;
}

// A save that failed at close would otherwise keep the window open at every try.
bool DocumentCommands::OfferWayOut(QString error) {
  const QStringList choices = {QString::fromUtf8(kSaveElsewhere),
                               QString::fromUtf8(kCloseWithoutSaving), QString::fromUtf8(kStay)};
  // A cancelled or failed save comes back to the question. A failure replaces the message shown
  // above it; a cancelled dialog leaves the earlier one.
  for (;;) {
    const QString text = error + QStringLiteral("\n\n") + QString::fromUtf8(kUnsavedAtClose);
    switch (prompts_.Choose(text, choices)) {
      case kChoiceSaveElsewhere:
        if (SaveUnderChosenName(&error) == SaveOutcome::kSaved) return true;
        break;
      case kChoiceCloseWithoutSaving:
        return true;
      // Takes in kChoiceStay and every value outside the list, so an unexpected answer keeps the
      // window open.
      default:
        return false;
    }
  }
}

// An empty path counts as cancelled. Refusing to replace an existing file opens the dialog again
// rather than giving up the save.
std::optional<QString> DocumentCommands::ChooseNameToSave() {
  for (;;) {
    const std::optional<SaveChoice> choice = prompts_.ChooseFileToSave();
    if (!choice || choice->path.isEmpty()) return std::nullopt;
    if (!choice->extension_added || !QFileInfo::exists(choice->path)) return choice->path;
    const QString question = QString::fromUtf8(kReplaceQuestion).arg(choice->path);
    if (prompts_.AskYesNo(question)) return choice->path;
  }
}

DocumentCommands::SaveOutcome DocumentCommands::SaveUnderChosenName(QString* error) {
  const std::optional<QString> file_name = ChooseNameToSave();
  if (!file_name) return SaveOutcome::kCancelled;
  current_file_name_ = *file_name;
  QString message;
  if (!WriteTo(current_file_name_, message)) {
    // Without a place for the message it is shown here. The closing code passes one, so that the
    // failure appears together with the ways out of it.
    if (error == nullptr) {
      prompts_.ShowError(message);
    } else {
      *error = message;
    }
    return SaveOutcome::kFailed;
  }
  UpdateCaption();
  return SaveOutcome::kSaved;
}

bool DocumentCommands::WriteTo(const QString& file_name, QString& error) {
  try {
    WriteCalendarFile(file_name, document_.Record(), document_.Tab());
  } catch (const FileError& failure) {
    error = QString::fromUtf8(failure.what());
    return false;
  }
  return true;
}

bool DocumentCommands::WriteShowingError(const QString& file_name) {
  QString error;
  if (WriteTo(file_name, error)) return true;
  prompts_.ShowError(error);
  return false;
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
      // A file that is not there yet keeps its name, so closing creates it. Whatever else
      // stands under the name (a directory, a pipe, a file it may not read) is never replaced.
      if (QFileInfo::exists(file_name)) return false;
      document_.LoadContent(std::nullopt);
      break;
  }
  // Reached only after the document took the content; on the earlier returns the old name still
  // belongs to the old document.
  current_file_name_ = file_name;
  return true;
}

}  // namespace quindra
