#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/sheet/doctor_sheet.h"
#include "app/window/export_prompts.h"
#include "app/window/gated_prompts.h"
#include "app/window/lock_controller.h"
#include "app/window/main_menu.h"
#include "app/window/question_gate.h"
#include "core/calendar_document.h"
#include "core/display_options.h"
#include "flow/calendar_export.h"
#include "flow/calendar_session.h"
#include "flow/import_prompts.h"
#include "flow/prompts.h"
#include "flow/recovery_copy.h"
#include "import/import_engine.h"
#include "storage/sealed_header.h"
#include "view/view_state.h"

namespace Ui {
class MainWindow;
}

namespace quindra {

class CycleChartWindow;
class HelpWindow;

// What the window takes from outside at start: everything that differs between a user's run
// and a test.
struct StartupContext {
  QStringList arguments;  // after the program's name; the first names the calendar file
  QString settings_path;
  DayNumber today = 0;
  DateTextFn date_text;
  Prompts* prompts = nullptr;               // message boxes and the window's file dialogs when null
  ExportPrompts* export_prompts = nullptr;  // the export dialogs and print preview when null
  QString recovery_directory;  // where the recovery copies live; none are kept when empty
  ImportPrompts* import_prompts = nullptr;  // the import's dialogs when null
  // The import linked in; loaded from its library on first use when null.
  const ImportEngine* import_engine = nullptr;
  // The cost of the key derivation when a locked calendar is saved.
  KdfParams kdf_params = kDefaultKdfParams;
  // How long without input before a locked calendar hides itself; the menu says it in minutes.
  int idle_lock_ms = 5 * 60 * 1000;
  // The wait after the first wrong password at the lock page; each further one doubles it.
  int first_wrong_guess_delay_ms = 1000;
  // Watches the desktop's screen lock and sleep for a locked calendar; the desktop's own buses
  // when null.
  LockController::DesktopWatchMaker desktop_lock_watch;
};

// The one window of the program. Each handler turns an event into one operation on the
// document, the view or the file commands, then shows the document.
class MainWindow : public QMainWindow, private LockableWindow {
  Q_OBJECT

 public:
  explicit MainWindow(StartupContext context, QWidget* parent = nullptr);
  ~MainWindow() override;

  const CalendarDocument& Document() const { return document_; }
  const CalendarSession& Commands() const { return commands_; }
  const ViewState& View() const { return view_; }
  const RecoveryCopy& Recovery() const { return recovery_; }
  // Whether the lock page stands where the calendar was, until its password is given again.
  bool CalendarHidden() const { return lock_->Locked(); }
  DisplayOptions Options() const;

  // Closes where no question may be asked (SIGTERM, SIGHUP, a session end without
  // interaction): every question on screen or still to come gets its Escape answer, and once
  // they have all ended the calendar is written where that needs no question, otherwise its
  // marks stay in the recovery copy for the next start.
  void CloseWithoutQuestions();
  // Whether closing now would ask a question first.
  bool CloseWouldAsk() const { return commands_.CloseWouldAsk(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectHandlers();
  void ConnectEditHandlers();
  void Undo();
  void Redo();
  void SetUpLook();
  void SetUpScrolling();
  void FitIntoScreen();
  void LoadAtStart();
  void FitGridToPanel();
  void ToggleChosenDay(int row, int column);
  void SelectReachedDay(int row, int column);
  MarkKind ActiveMarkKind() const;
  void PredictionOptionChanged();
  void GoToToday();
  void GoHalfPageForward();
  void GoPageForward();
  void GoHalfPageBack();
  void GoPageBack();
  void NewCalendar();
  void OpenCalendar();
  void SaveCalendar();
  void SaveCalendarAs();
  void Quit();
  void ShowFirstUseHelp();
  void ShowHelpContents();
  void ReportTabChanged();
  bool ConfirmClose();
  void CloseOwnWindows();

  void ConnectExportHandlers();
  void ExportIcalendar();
  void ExportCsv();
  void ExportPdf();
  void PrintSheet();
  void ExportTo(ExportFormat format);
  DoctorSheet Sheet() const;
  QString CalendarName() const;
  ExportPrompts& ExportDialogs();

  void ConnectImportHandler();
  void ImportIntoCalendar();
  ImportPrompts& ImportDialogs();

  void SetUpLock();
  void RunCommand(const std::function<void()>& command) override;
  void PutCalendarAway(QWidget* lock_page) override;
  void BringCalendarBack() override;
  void EmptyCalendarPage();
  void FinishClosingWithoutQuestions();

  void ConnectChartHandlers();
  void OpenCycleChart();
  void ShowChart();

  void ReadSettings();
  void SetOptions(const DisplayOptions& options);
  void EnsureGridItems();

  // Shows the document as it now is: the caption, the reports when they were rebuilt, the
  // report tab and the grid.
  void ShowDocument();
  void ShowCaption();
  void ShowReports();
  void FillGrid();
  const std::string& ForecastWords();

  // Runs a handler; a failure it does not absorb is shown, and the program goes on.
  template <typename Handler>
  void Guarded(Handler&& handler);

  std::unique_ptr<Ui::MainWindow> ui_;
  // Closed while the window locks or ends: questions get their Escape answers.
  QuestionGate gate_;
  // The context's prompts, or message boxes and the window's file dialogs, behind the gate.
  std::unique_ptr<Prompts> own_prompts_;
  GatedPrompts gated_prompts_;
  Prompts* prompts_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ExportPrompts> own_export_prompts_;
  std::unique_ptr<ImportPrompts> own_import_prompts_;

  StartupContext context_;
  CalendarDocument document_;
  ViewState view_;
  CalendarSession commands_;
  RecoveryCopy recovery_;
  bool closed_without_questions_ = false;
  std::uint64_t shown_reports_revision_ = 0;
  // The words of the next first day's window, for the calendar they were worked out for.
  std::optional<std::uint64_t> forecast_words_revision_;
  std::string forecast_words_;
  CycleChartWindow* chart_ = nullptr;  // made on first use, a child of the window
  std::uint64_t shown_chart_revision_ = 0;
  bool fitted_to_screen_ = false;
  MainMenu menu_;
  LockController* lock_ = nullptr;
  // The calendar page, emptied and out of the window while the lock page stands there.
  std::unique_ptr<QWidget> calendar_page_away_;
};

}  // namespace quindra
