#pragma once

#include "app/sheet/print_module.h"

namespace quindra {

// The print preview of the pages, titled for the print queue, on the layout's paper.
void ShowPrintPreview(QWidget* parent, const QString& title, const QPageLayout& layout,
                      const PagesPainter& paint);

}  // namespace quindra
