#include "flow/import_command.h"

#include <QFileInfo>
#include <optional>
#include <string>
#include <utility>

#include "core/slovenian_date.h"
#include "storage/password_input.h"

namespace quindra {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Reads the source; a protected ZIP asks for its password until it is right or she cancels.
// Nothing when the reading failed (shown) or was cancelled.
std::optional<ImportReading> ReadSource(const QString& file_name, DayNumber today, Prompts& prompts,
                                        ImportPrompts& dialogs, const ImportEngine& engine) {
  ImportOptions options;
  options.Today = today;
  options.Progress = [&dialogs](double done) { return dialogs.ShowProgress(done); };
  for (;;) {
    ImportReading reading = engine.Read(file_name, options);
    dialogs.EndProgress();
    if (!reading.Error) return reading;
    const ImportErrorKind kind = reading.Error->Kind;
    if (kind == ImportErrorKind::kCancelled) return std::nullopt;
    if (kind != ImportErrorKind::kPasswordRequired && kind != ImportErrorKind::kWrongPassword) {
      prompts.ShowError(reading.Error->Message);
      return std::nullopt;
    }
    std::optional<QString> typed =
        dialogs.AskZipPassword(file_name, kind == ImportErrorKind::kWrongPassword);
    if (!typed) return std::nullopt;
    options.ZipPassword = std::string(TakePassword(*typed).View());
  }
}

}  // namespace

QString ImportPreviewText(const QString& summary_text, const ImportSummary& summary) {
  QString text = summary_text;
  if (summary.NewFirstDays.empty()) return text;
  text += Text("\nNovi prvi dnevi menstruacije:\n");
  for (const DayNumber day : summary.NewFirstDays)
    text += QString::fromStdString(SlovenianDate(day)) + QLatin1Char('\n');
  return text;
}

bool ImportIntoDocument(const CalendarDocument& document, CalendarHistory& history,
                        Prompts& prompts, ImportPrompts& dialogs, const ImportEngine& engine) {
  const std::optional<QString> file_name = dialogs.ChooseFileToImport();
  if (!file_name || file_name->isEmpty()) return false;
  const std::optional<ImportReading> reading =
      ReadSource(*file_name, document.Today(), prompts, dialogs, engine);
  if (!reading) return false;
  MergeResult merged = engine.Merge(document.Record(), reading->Marks, reading->Format);
  const QString summary = engine.SummaryText(*file_name, merged.Summary);
  if (merged.Summary.FirstDays.Added == 0 && merged.Summary.OtherMarks.Added == 0) {
    prompts.ShowInformation(summary + Text("\nV koledarju ni ničesar novega za uvoz."));
    return false;
  }
  if (!dialogs.ConfirmImport(ImportPreviewText(summary, merged.Summary))) return false;
  history.ReplaceRecord(std::move(merged.Record),
                        Text("Uvoz iz »%1«").arg(QFileInfo(*file_name).fileName()));
  return true;
}

}  // namespace quindra
