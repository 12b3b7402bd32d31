#include "bench/window_fixtures.h"

#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>

#include "app/shared/system_calendar.h"
#include "bench/large_calendar.h"
#include "storage/calendar_file.h"

namespace quindra::bench {

Scratch::Scratch() {
  QFile settings(dir_.filePath(QStringLiteral("Tavrik.ini")));
  if (settings.open(QIODevice::WriteOnly)) settings.write("\r\nA\r\nb\r\nc\r\n");
  WriteCalendarFile(CalendarPath(), LargeRecord(), ReportTab::kMenstruation).value();
}

QString Scratch::CalendarPath() const { return dir_.filePath(QStringLiteral("large.tvk")); }

QString Scratch::RecoveryDirectory() const {
  return dir_.filePath(QStringLiteral("state/quindra"));
}

StartupContext Scratch::Context(bool with_calendar) {
  StartupContext context;
  if (with_calendar) context.arguments = QStringList{CalendarPath()};
  context.settings_path = dir_.filePath(QStringLiteral("Tavrik.ini"));
  context.today = kToday;
  context.date_text = MakeDateText();
  context.prompts = &prompts_;
  return context;
}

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
      table->setItem(row, column, new QTableWidgetItem(QStringLiteral("12.03.")));
    }
  }
  window->setCentralWidget(table);
  window->resize(516, 544);
  return window;
}

}  // namespace quindra::bench
