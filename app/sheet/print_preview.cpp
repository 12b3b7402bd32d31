/*
 * Shows the caller's pages in Qt's print preview: the dialog asks for them through paintRequested,
 * and each request paints them afresh on the printer it names.
 */
#include "app/sheet/print_preview.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/sheet/print_preview_keys.h"
#include "app/sheet/print_preview_size.h"

namespace quindra {
namespace {

void PaintOnPrinter(QPrinter& printer, const PagesPainter& paint) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The painter's origin already lies inside the margins, so only the size is kept; the
  // rectangle's own offset would add the margins twice.
  const QRectF page(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.resolution()).size());
  paint(painter, page, [&printer] { return printer.newPage(); });
}

}  // namespace

void ShowPrintPreview(QWidget* parent, const QString& title, const QPageLayout& layout,
                      const PagesPainter& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(layout);
  printer.setDocName(title);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(QStringLiteral("Predogled tiskanja"));
  LetPrintPreviewUseKeys(preview);
  FitPrintPreviewToScreen(preview);
  // Capturing paint by reference holds because exec returns only once the dialog is closed.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&paint](QPrinter* target) { PaintOnPrinter(*target, paint); });
  preview.exec();
}

}  // namespace quindra
