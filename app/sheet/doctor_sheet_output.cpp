/*
 * Puts a finished doctor's sheet into a PDF file or a print preview. Both ways share the A4 layout
 * and the same painting function; they differ in what supplies the painter, the page and the step
 * to a new page: a PDF writer over a memory buffer, or the loaded print module.
 */
#include "app/sheet/doctor_sheet_output.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "app/sheet/doctor_sheet_painter.h"
#include "app/sheet/print_module_loader.h"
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
    // The inner scope ends the painter and then the writer before the buffer is read, so that the
    // bytes are those of the finished document.
    QPdfWriter writer(&file);
    writer.setPageLayout(SheetLayout());
    writer.setResolution(kPdfResolution);
    writer.setTitle(sheet.Title);
    writer.setCreator(QStringLiteral("Quindra"));
    QPainter painter;
    // Returns before the output has been given a byte or committed.
    if (!painter.begin(&writer)) return WriteFailure(file_name);
    // The size inside the margins in device units: 180 mm at 300 dots per inch is about 2126.
    const QRectF page(0, 0, writer.width(), writer.height());
    PaintDoctorSheet(painter, page, sheet, [&writer] { return writer.newPage(); });
    painter.end();
  }
  // The outcome is not checked here; Commit's result below decides between success and failure.
  output.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  const Result<FileStamp> written = output.Commit();
  if (!written) return written.failure();
  return Succeeded();
}

Status ShowDoctorSheetPreview(QWidget* parent, const DoctorSheet& sheet) {
  const Result<const PrintModule*> module = LoadPrintModule();
  if (!module) return module.failure();
  (*module)->ShowPreview(
      parent, sheet.Title, SheetLayout(),
      [&sheet](QPainter& painter, const QRectF& page, const NewPageFn& new_page) {
        // The callback holds the sheet by reference, so the sheet must live as long as the preview
        // can call it.
        PaintDoctorSheet(painter, page, sheet, new_page);
      });
  return Succeeded();
}

}  // namespace quindra
