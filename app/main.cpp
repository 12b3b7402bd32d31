#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>

#include "app/command_line.h"
#include "app/export_mode.h"
#include "app/report_mode.h"
#include "app/session_end.h"
#include "app/system_calendar.h"
#include "app/tform1.h"
#include "app/translations.h"
#include "storage/settings_file.h"

namespace {

void DescribeApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("quindra"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUINDRA_VERSION));
}

}  // namespace

int main(int argc, char** argv) {
  // Exports need no display either; only a PDF needs the GUI application, offscreen.
  if (const auto format = quindra::ExportFormatArgument(argc, argv)) {
    if (*format == "pdf") {
      quindra::UseOffscreenPlatformUnlessAsked(argc, argv);
      QGuiApplication app(argc, argv);
      DescribeApplication();
      return quindra::RunExportMode();
    }
    QCoreApplication app(argc, argv);
    DescribeApplication();
    return quindra::RunExportMode();
  }
  // Reports, help and the version need no display, so they never create a GUI application.
  if (quindra::WantsConsoleMode(argc, argv)) {
    QCoreApplication app(argc, argv);
    DescribeApplication();
    return quindra::RunReportMode();
  }

  QApplication app(argc, argv);
  DescribeApplication();
  // No display name: Qt would append it to every title, and a caption is the whole title.
  QGuiApplication::setDesktopFileName(QStringLiteral("si.quindra.Quindra"));
  quindra::InstallTranslations(app, QLocale::system());

  QCommandLineParser parser;
  quindra::DescribeCommandLine(parser);
  parser.process(app);

  quindra::StartupContext context;
  context.arguments = parser.positionalArguments();
  if (const auto name = quindra::UnrepresentableCalendarArgument(argc, argv)) {
    // Rather than a file of another name, the window starts with no calendar.
    QMessageBox::critical(nullptr, QStringLiteral("Quindra"),
                          QStringLiteral("Imena datoteke »%1« ni mogoče zapisati v kodiranju "
                                         "sistema, zato je program ne more odpreti.")
                              .arg(*name));
    if (!context.arguments.isEmpty()) context.arguments.first().clear();
  }
  context.settings_path =
      quindra::SettingsFilePath(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  context.today = quindra::DayNumberOfToday(QDate::currentDate());
  context.date_text = quindra::MakeDateText();

  quindra::TForm1 form(std::move(context));
  const quindra::SessionEnd session_end(form);
  form.show();
  return app.exec();
}
