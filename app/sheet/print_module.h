#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;
class QRectF;
class QWidget;

namespace quindra {

// Paints the pages into the page rectangle (device units, margins excluded), calling new_page
// before each page after the first.
using PagesPainter = std::function<void(QPainter& painter, const QRectF& page,
                                        const std::function<bool()>& new_page)>;

// The one object of the loadable print module, a Qt plugin. Printing needs Qt's print support,
// which maps the printing system's libraries: the program loads the module when she first
// prints, not at start.
class PrintModule {
 public:
  virtual ~PrintModule() = default;
  // The print preview of the pages, titled for the print queue, on the layout's paper, with
  // its print button, which opens the print dialog.
  virtual void ShowPreview(QWidget* parent, const QString& title, const QPageLayout& layout,
                           const PagesPainter& paint) const = 0;
};

}  // namespace quindra

// Raised whenever the interface, or a type it passes, changes.
#define QUINDRA_PRINT_MODULE_IID "org.quindra.PrintPreview/1"
Q_DECLARE_INTERFACE(quindra::PrintModule, QUINDRA_PRINT_MODULE_IID)
