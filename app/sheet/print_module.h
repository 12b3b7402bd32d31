#pragma once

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

// What the print module gives the program. Printing needs Qt's print support, which maps the
// printing system's libraries: the program loads the module when she first prints, not at
// start. The version changes with any change of this structure.
struct PrintModule {
  int version = 0;
  // The print preview of the pages, with its print button, which opens the print dialog.
  void (*show_print_preview)(QWidget* parent, const QString& title, const QPageLayout& layout,
                             const PagesPainter& paint) = nullptr;
};

inline constexpr int kPrintModuleVersion = 1;
inline constexpr char kPrintModuleEntry[] = "quindra_print_module";
using PrintModuleEntryFn = const PrintModule* (*)();

}  // namespace quindra
