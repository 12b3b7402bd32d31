#include "app/sheet/print_preview_size.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <algorithm>

namespace quindra {
namespace {

// Of the available height, leaving room for the window's frame; a little wider than a
// portrait page's proportions, for the preview's scroll bar.
constexpr double kHeightShare = 0.85;
constexpr double kWidthPerHeight = 0.85;

// Qt's own command, found by the text it gives it in the language it speaks, so that its
// button shows as chosen.
QAction* ActionOf(const QPrintPreviewDialog& preview, const char* text) {
  const QString translated = QCoreApplication::translate("QPrintPreviewDialog", text);
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() == translated) return action;
  }
  return nullptr;
}

}  // namespace

void FitPrintPreviewToScreen(QPrintPreviewDialog& preview) {
  const QWidget* parent = preview.parentWidget();
  QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect available = screen->availableGeometry();
    const int height = static_cast<int>(available.height() * kHeightShare);
    const int width = std::min(available.width(), static_cast<int>(height * kWidthPerHeight));
    preview.resize(width, height);
    preview.move(available.center() - QPoint(width / 2, height / 2));
  }
  if (QAction* fit_width = ActionOf(preview, "Fit width")) fit_width->trigger();
}

}  // namespace quindra
