/*
 * Builds a hidden window whose menu, table and optional dialogs hang off it as Qt children, so
 * destroying the returned pointer frees them all.
 */
#include "bench/bare_window.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>

namespace quindra::bench {

std::unique_ptr<QWidget> MakeBareWindow(bool with_dialogs) {
  auto window = std::make_unique<QMainWindow>();
  if (with_dialogs) {
    new QFileDialog(window.get());
    (new QFileDialog(window.get()))->setAcceptMode(QFileDialog::AcceptSave);
  }
  window->menuBar()->addMenu(QStringLiteral("&Datoteka"));
  auto* table = new QTableWidget(14, 8, window.get());
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      // Empty cells hold no item, so filling them makes 14 * 8 = 112 allocations, which the table
      // owns.
      table->setItem(row, column, new QTableWidgetItem(QStringLiteral("12.03.")));
    }
  }
  window->setCentralWidget(table);
  window->resize(516, 544);
  return window;
}

}  // namespace quindra::bench
