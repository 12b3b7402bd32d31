#include "app/window/dialog_export_prompts.h"

#include <QFileDialog>

#include "app/sheet/doctor_sheet_output.h"

namespace quindra {
namespace {

struct ExportDialogTexts {
  QString Title;
  QString Filter;
  QString Suffix;
};

ExportDialogTexts TextsOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::kIcalendar:
      return {QStringLiteral("Izvozi v iCalendar"), QStringLiteral("Koledar iCalendar (*.ics)"),
              QStringLiteral("ics")};
    case ExportFormat::kCsv:
      return {QStringLiteral("Izvozi v CSV"), QStringLiteral("Preglednica CSV (*.csv)"),
              QStringLiteral("csv")};
    case ExportFormat::kPdf:
      break;
  }
  return {QStringLiteral("Izvozi list za zdravnika v PDF"), QStringLiteral("Dokument PDF (*.pdf)"),
          QStringLiteral("pdf")};
}

}  // namespace

std::optional<QString> DialogExportPrompts::ChooseExportFile(ExportFormat format,
                                                             const QString& suggested_name) {
  const ExportDialogTexts texts = TextsOf(format);
  QFileDialog dialog(parent_, texts.Title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(texts.Filter);
  dialog.setDefaultSuffix(texts.Suffix);
  dialog.selectFile(suggested_name + QLatin1Char('.') + texts.Suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

void DialogExportPrompts::ShowPrintPreview(const DoctorSheet& sheet) {
  ShowDoctorSheetPreview(parent_, sheet);
}

}  // namespace quindra
