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

}  // namespace

QString CaptionForFileName(const QString& file_name) {
  if (file_name.isEmpty()) return QString::fromUtf8(kProgramCaption);
  // Only "/" separates directories here; ":" and "\" are ordinary characters in a name.
  QString name = file_name.mid(file_name.lastIndexOf(QLatin1Char('/')) + 1);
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
  if (document_.Modified() && prompts_.AskYesNo(QString::fromUtf8(kSaveOldFileQuestion))) {
    if (!current_file_name_.isEmpty()) {
      if (!WriteTo(current_file_name_)) return;
    } else if (SaveUnderChosenName() == SaveOutcome::kFailed) {
      return;
    }
  }
  current_file_name_.clear();
  document_.Clear();
  UpdateCaption();
}

void DocumentCommands::Open() {
  const std::optional<QString> file_name = prompts_.ChooseFileToOpen();
  if (!file_name || !LoadFile(*file_name)) return;
  UpdateCaption();
}

void DocumentCommands::Save() {
  if (!current_file_name_.isEmpty()) {
    if (WriteTo(current_file_name_)) document_.MarkSaved();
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
  if (name.isEmpty() || !LoadFile(name)) current_file_name_.clear();
  UpdateCaption();
  document_.MarkSaved();
}

bool DocumentCommands::Close(const QString& settings_path, const DisplayOptions& options) {
  if (!current_file_name_.isEmpty()) {
    if (!WriteTo(current_file_name_)) return false;
  } else if (!document_.Record().IsEmpty() && SaveUnderChosenName() == SaveOutcome::kFailed) {
    return false;
  }
  // Keeping the window open here would leave no ordinary way to end the program.
  try {
    WriteSettingsFile(settings_path, Settings{current_file_name_, options});
  } catch (const FileError& error) {
    prompts_.ShowError(QString::fromUtf8(error.what()));
  }
  return true;
}

DocumentCommands::SaveOutcome DocumentCommands::SaveUnderChosenName() {
  const std::optional<QString> file_name = prompts_.ChooseFileToSave();
  if (!file_name) return SaveOutcome::kCancelled;
  current_file_name_ = *file_name;
  if (!WriteTo(current_file_name_)) return SaveOutcome::kFailed;
  UpdateCaption();
  return SaveOutcome::kSaved;
}

bool DocumentCommands::WriteTo(const QString& file_name) {
  try {
    WriteCalendarFile(file_name, document_.Record(), document_.Tab());
  } catch (const FileError& error) {
    prompts_.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
  return true;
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
  current_file_name_ = file_name;
  return true;
}

}  // namespace quindra
