#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>

#include "app/cli/command_line.h"
#include "app/cli/console.h"
#include "app/cli/encrypt_mode.h"
#include "app/cli/export_mode.h"
#include "app/cli/forecast_mode.h"
#include "app/cli/import_mode.h"
#include "app/cli/report_mode.h"
#include "app/shared/system_calendar.h"
#include "app/shared/translations.h"
#include "app/window/main_window.h"
#include "app/window/session_end.h"
#include "flow/recovery_directory.h"
#include "storage/safe_file_writer.h"
#include "storage/settings_file.h"

namespace {

void DescribeApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("quindra"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUINDRA_VERSION));
}

// The modes without a window speak the user's language too: Qt's own help and errors of the
// command line come from the same catalogues as its dialogs.
void PrepareConsole(QCoreApplication& app) {
  DescribeApplication();
  quindra::InstallTranslations(app, QLocale::system());
}

int RunWindow(int& argc, char** argv, const quindra::CommandLine& command_line) {
  QApplication app(argc, argv);
  DescribeApplication();
  // No display name: Qt would append it to every title, and a caption is the whole title.
  QGuiApplication::setDesktopFileName(QStringLiteral("si.quindra.Quindra"));
  quindra::InstallTranslations(app, QLocale::system());

  quindra::StartupContext context;
  context.arguments = command_line.Arguments;
  if (const auto& name = command_line.UnrepresentableCalendar) {
    // Rather than a file of another name, the window starts with no calendar.
    QMessageBox::critical(nullptr, QStringLiteral("Quindra"),
                          QStringLiteral("Imena datoteke »%1« ni mogoče zapisati v kodiranju "
                                         "sistema, zato je program ne more odpreti.")
                              .arg(*name));
    context.arguments.first().clear();
  }
  context.settings_path =
      quindra::SettingsFilePath(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  context.today = quindra::DayNumberOfToday(QDate::currentDate());
  context.date_text = quindra::MakeDateText();
  context.recovery_directory = quindra::RecoveryDirectory();

  quindra::MainWindow form(std::move(context));
  const quindra::SessionEnd session_end(form);
  form.show();
  return app.exec();
}

// Exports need no display; only a PDF needs the GUI application, offscreen.
int RunExport(int& argc, char** argv, const quindra::CommandLine& command_line) {
  if (command_line.Format == quindra::ExportFormat::kPdf) {
    quindra::UseOffscreenPlatformUnlessAsked(command_line);
    QGuiApplication app(argc, argv);
    PrepareConsole(app);
    return quindra::RunExportMode(command_line);
  }
  QCoreApplication app(argc, argv);
  PrepareConsole(app);
  return quindra::RunExportMode(command_line);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails a save with a message instead of killing the program.
  quindra::IgnoreFileSizeLimitSignal();
  // Read before any application object exists: the mode decides which one is made.
  const QByteArrayList arguments = quindra::ArgumentsOf(argc, argv);
  const quindra::CommandLine command_line = quindra::ParseCommandLine(arguments);
  switch (command_line.Mode) {
    case quindra::RunMode::kWindow:
      return RunWindow(argc, argv, command_line);
    case quindra::RunMode::kExport:
      return RunExport(argc, argv, command_line);
    default:
      break;
  }
  // Reports, the import, locking and unlocking, help, the version and refusals need no display,
  // so they never create a GUI application.
  QCoreApplication app(argc, argv);
  PrepareConsole(app);
  if (command_line.Mode == quindra::RunMode::kRefused) {
    // Qt words a parse error when it meets it, before any translator can be installed; read
    // again now, the message comes in the user's language.
    quindra::PrintError(stderr, quindra::ParseCommandLine(arguments).Refusal);
    return quindra::kExitFailure;
  }
  if (command_line.Mode == quindra::RunMode::kReport) return quindra::RunReportMode(command_line);
  if (command_line.Mode == quindra::RunMode::kForecast)
    return quindra::RunForecastMode(command_line);
  if (command_line.Mode == quindra::RunMode::kImport) return quindra::RunImportMode(command_line);
  if (command_line.Mode == quindra::RunMode::kEncrypt ||
      command_line.Mode == quindra::RunMode::kDecrypt)
    return quindra::RunConversionMode(command_line);
  return quindra::PrintHelpOrVersion(command_line.Mode, stdout);
}
