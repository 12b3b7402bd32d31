#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/shared/calendar_export.h"
#include "app/sheet/doctor_sheet.h"
#include "app/window/export_prompts.h"
#include "app/window/lock_menu.h"
#include "core/calendar_document.h"
#include "core/display_options.h"
#include "flow/document_commands.h"
#include "flow/import_prompts.h"
#include "flow/prompts.h"
#include "flow/recovery_copy.h"
#include "import/import_engine.h"
#include "storage/sealed_header.h"
#include "view/view_state.h"

namespace Ui {
class TForm1;
}

namespace quindra {

class CycleChartWindow;
class HelpWindow;
class IdleTimer;
class LockScreen;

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
};

// The one window of the program. Each handler turns an event into one operation on the
// document, the view or the file commands, then shows the document.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(StartupContext context, QWidget* parent = nullptr);
  ~TForm1() override;

  const CalendarDocument& Document() const { return document_; }
  const DocumentCommands& Commands() const { return commands_; }
  const ViewState& View() const { return view_; }
  const RecoveryCopy& Recovery() const { return recovery_; }
  // Whether the calendar is hidden until its password is given again.
  bool CalendarHidden() const { return hidden_; }
  DisplayOptions Options() const;

  // Closes where no question may be asked (SIGTERM, SIGHUP, a session end without
  // interaction): the calendar is written where that needs no question, otherwise its marks
  // stay in the recovery copy for the next start. Returns false when they could not be kept.
  bool CloseWithoutQuestions();
  // Whether closing now would ask a question first.
  bool CloseWouldAsk() const { return commands_.CloseWouldAsk(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectHandlers();
  void ConnectEditHandlers();
  void Razveljavi1Click();
  void Uveljavi1Click();
  void SetUpLook();
  void SetUpShortcuts();
  void SetUpScrolling();
  void FitIntoScreen();
  void FormCreate();
  void FormResize();
  void KoldrClick(int row, int column);
  void KoldrMoved(int row, int column);
  MarkKind ActiveMarkKind() const;
  void NapovejMClick();
  void NapovejOClick();
  void NapovejPClick();
  void KoldrDClick();
  void Koldr1PlusClick();
  void Koldr2PlusClick();
  void Koldr1MinusClick();
  void Koldr2MinusClick();
  void Nova1Click();
  void Odpri1Click();
  void Shrani1Click();
  void Shranikot1Click();
  void Izhod1Click();
  void Predprvouporabo1Click();
  void Pomocsplosno1Click();
  void IzvidiChanged();
  bool FormClose();
  void CloseOwnWindows();

  void ConnectExportHandlers();
  void IzvoziIcs1Click();
  void IzvoziCsv1Click();
  void IzvoziPdf1Click();
  void Natisni1Click();
  void ExportTo(ExportFormat format);
  DoctorSheet Sheet() const;
  QString CalendarName() const;
  ExportPrompts& ExportDialogs();

  void AddImportCommand();
  void Uvozi1Click();
  ImportPrompts& ImportDialogs();

  void AddLockCommands();
  void ZakleniZGeslom1Click();
  void OdstraniGeslo1Click();
  void ZakleniZdaj1Click();
  void OdkleniClick();
  void FollowLock();
  void HideCalendar(bool hidden);

  void ConnectChartHandlers();
  void GrafCiklov1Click();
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

  // Runs a handler; a failure it does not absorb is shown, and the program goes on.
  template <typename Handler>
  void Guarded(Handler&& handler);

  std::unique_ptr<Ui::TForm1> ui_;
  // The context's prompts, or message boxes and the window's file dialogs.
  std::unique_ptr<Prompts> own_prompts_;
  Prompts* prompts_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ExportPrompts> own_export_prompts_;
  std::unique_ptr<ImportPrompts> own_import_prompts_;

  StartupContext context_;
  CalendarDocument document_;
  ViewState view_;
  DocumentCommands commands_;
  RecoveryCopy recovery_;
  bool closed_without_questions_ = false;
  std::uint64_t shown_reports_revision_ = 0;
  CycleChartWindow* chart_ = nullptr;  // made on first use, a child of the window
  std::uint64_t shown_chart_revision_ = 0;
  bool fitted_to_screen_ = false;
  LockMenu lock_menu_;
  LockScreen* lock_screen_ = nullptr;  // made on first use, in the window's layout
  IdleTimer* idle_timer_ = nullptr;
  bool hidden_ = false;
  // What hiding the calendar disabled, to enable again when it is shown.
  std::vector<QPointer<QAction>> disabled_while_hidden_;
};

}  // namespace quindra
