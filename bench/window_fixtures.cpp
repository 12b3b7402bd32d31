/*
 * Fills a temporary folder with a settings file and a large calendar once, then hands out start-up
 * contexts that point into it; each context borrows the prompts held here, so a Scratch must
 * outlive whatever was started from it.
 */
#include "bench/window_fixtures.h"

#include <QFile>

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
  // Only names the folder; nothing in this class creates it.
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

}  // namespace quindra::bench
