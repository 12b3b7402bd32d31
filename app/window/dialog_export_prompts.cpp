/*
 * Asks where an export goes and shows the print preview, with Qt dialogs over the window.
 * ChooseExportFile picks its texts by format, adds the discreet checkbox for iCalendar only, and
 * returns the path and that choice together, or nothing when the user backs out. The dialog lives
 * for one call, so the checkbox starts unticked at each export.
 */
#include "app/window/dialog_export_prompts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>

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
  // kPdf leaves the switch to get here, and so would a format added without a case of its own.
  return {QStringLiteral("Izvozi list za zdravnika v PDF"), QStringLiteral("Dokument PDF (*.pdf)"),
          QStringLiteral("pdf")};
}

// Below the file list of Qt's own dialog; a platform's dialog would have no room for it.
QCheckBox* AddDiscreetChoice(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  auto* choice = new QCheckBox(
      QStringLiteral("&Diskretno: vsi dogodki z naslovom »Opomnik« (za koledar, ki ga vidijo "
                     "tudi drugi)"),
      &dialog);
  choice->setObjectName(QStringLiteral("Diskretno"));
  // Adds a row under the last one, across the full width: in a grid of 4 rows, numbered 0 to 3,
  // the box goes to row 4.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(choice, grid->rowCount(), 0, 1, grid->columnCount());
  return choice;
}

}  // namespace

std::optional<ExportTarget> DialogExportPrompts::ChooseExportFile(ExportFormat format,
                                                                  const QString& folder,
                                                                  const QString& suggested_name) {
  const ExportDialogTexts texts = TextsOf(format);
  QFileDialog dialog(parent_, texts.Title);
  dialog.setObjectName(QStringLiteral("IzvozDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(texts.Filter);
  dialog.setDefaultSuffix(texts.Suffix);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  const QCheckBox* discreet =
      format == ExportFormat::kIcalendar ? AddDiscreetChoice(dialog) : nullptr;
  // The suggested name comes without its extension: "koledar" becomes "koledar.ics" for iCalendar.
  dialog.selectFile(suggested_name + QLatin1Char('.') + texts.Suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // For CSV and PDF discreet is null, which gives false. The box belongs to the dialog, which is
  // still alive here.
  return ExportTarget{dialog.selectedFiles().first(), discreet && discreet->isChecked()};
}

void DialogExportPrompts::ShowPrintPreview(const DoctorSheet& sheet) {
  const Status shown = ShowDoctorSheetPreview(parent_, sheet);
  if (!shown) {
    QMessageBox::critical(parent_, QStringLiteral("Quindra"),
                          QString::fromStdString(shown.reason()));
  }
}

}  // namespace quindra
