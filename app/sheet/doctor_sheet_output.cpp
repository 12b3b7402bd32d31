#include "app/sheet/doctor_sheet_output.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/sheet/doctor_sheet_painter.h"
#include "app/sheet/print_preview_keys.h"
#include "app/sheet/print_preview_size.h"
#include "storage/failure_text.h"
#include "storage/safe_file_writer.h"
#include "storage/visible_text.h"

namespace quindra {
namespace {

const QMarginsF kMarginsMm(15, 15, 15, 15);
constexpr int kPdfResolution = 300;

QPageLayout SheetLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                     QPageLayout::Millimeter);
}

Failure WriteFailure(const QString& file_name) {
  return FailureOf(QStringLiteral("Datoteke »%1« ni mogoče zapisati.").arg(VisibleText(file_name)));
}

void PaintOnPrinter(QPrinter& printer, const DoctorSheet& sheet) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRectF page(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.resolution()).size());
  PaintDoctorSheet(painter, page, sheet, [&printer] { return printer.newPage(); });
}

}  // namespace

Status WriteDoctorSheetPdf(const QString& file_name, const DoctorSheet& sheet,
                           std::optional<FileIdentity> input) {
  // Opened first, so that a target it must refuse costs no rendering. The PDF is made in
  // memory: Qt's writer cannot report a failed write, and a named pipe would block it.
  SafeFileWriter output(file_name, input);
  if (Status opened = output.WrittenSoFar(); !opened) return opened;
  QByteArray pdf;
  QBuffer file(&pdf);
  file.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&file);
    writer.setPageLayout(SheetLayout());
    writer.setResolution(kPdfResolution);
    writer.setTitle(sheet.Title);
    writer.setCreator(QStringLiteral("Quindra"));
    QPainter painter;
    if (!painter.begin(&writer)) return WriteFailure(file_name);
    const QRectF page(0, 0, writer.width(), writer.height());
    PaintDoctorSheet(painter, page, sheet, [&writer] { return writer.newPage(); });
    painter.end();
  }
  output.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  const Result<FileStamp> written = output.Commit();
  if (!written) return written.failure();
  return Succeeded();
}

void ShowDoctorSheetPreview(QWidget* parent, const DoctorSheet& sheet) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(SheetLayout());
  printer.setDocName(sheet.Title);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(QStringLiteral("Predogled tiskanja"));
  LetPrintPreviewUseKeys(preview);
  FitPrintPreviewToScreen(preview);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&sheet](QPrinter* target) { PaintOnPrinter(*target, sheet); });
  preview.exec();
}

}  // namespace quindra
