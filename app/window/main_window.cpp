#include "app/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <new>

#include "app/chart/cycle_chart_window.h"
#include "app/shared/import_engine_loader.h"
#include "app/shared/qt_text.h"
#include "app/shared/system_calendar.h"
#include "app/sheet/doctor_sheet_output.h"
#include "app/window/day_cell_roles.h"
#include "app/window/desktop_lock_watch.h"
#include "app/window/dialog_export_prompts.h"
#include "app/window/dialog_import_prompts.h"
#include "app/window/dialog_prompts.h"
#include "app/window/edit_menu.h"
#include "app/window/help_window.h"
#include "core/cycle_forecast.h"
#include "core/forecast_text.h"
#include "core/reports.h"
#include "flow/import_command.h"
#include "flow/recovery_offer.h"
#include "storage/failure_text.h"
#include "storage/file_stamp.h"
#include "storage/settings_file.h"
#include "storage/visible_text.h"
#include "ui_main_window.h"
#include "view/grid_model.h"
#include "view/navigation.h"
#include "view/window_sizing.h"

namespace quindra {
namespace {

constexpr char kKeptForNextStart[] =
    "Koledar ni shranjen; njegove oznake so v obnovitveni kopiji »%1«, ki jo ponudi naslednji "
    "zagon.";
constexpr char kMarksLost[] = "Koledar ni shranjen in njegovih oznak ni bilo mogoče shraniti.";

const char kFirstUseMessage[] =
    "Če prvič uporabljaš ta program, izberi najprej v meniju \"Pomoč/Pred prvo uporabo\".";

void ShowLines(QPlainTextEdit& memo, const ReportLines& lines) {
  memo.setPlainText(LinesOf(lines).join(QLatin1Char('\n')));
  memo.moveCursor(QTextCursor::Start);
  memo.ensureCursorVisible();
}

QStringList PartsOf(const DayCellParts& parts) {
  return {FromUtf8(parts.Date), FromUtf8(parts.FirstDay), FromUtf8(parts.Predictions),
          FromUtf8(parts.OtherMarks)};
}

QFont PixelFont(const QFont& base, int pixels, bool bold) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

MainWindow::MainWindow(StartupContext context, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      own_prompts_(context.prompts == nullptr ? std::make_unique<DialogPrompts>(this) : nullptr),
      gated_prompts_(gate_, context.prompts == nullptr ? *own_prompts_ : *context.prompts),
      prompts_(&gated_prompts_),
      context_(std::move(context)),
      document_(context_.today, context_.date_text),
      commands_(document_, *prompts_, context_.kdf_params),
      recovery_(document_, commands_, *prompts_, context_.recovery_directory) {
  // Children made with the window's own font never load the desktop's default size: each size
  // of a face costs its glyph tables and shaping data.
  setFont(PixelFont(font(), 11, false));
  ui_->setupUi(this);
  menu_ = BuildMainMenu(*this, context_.idle_lock_ms / 60'000);
  SetUpLook();
  SetUpScrolling();
  ConnectHandlers();
  ConnectEditHandlers();
  ConnectExportHandlers();
  ConnectImportHandler();
  SetUpLock();
  ConnectChartHandlers();
  Guarded([this] { LoadAtStart(); });
  ui_->calendarPanel->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::SetUpLook() {
  ui_->markChoiceLabel->setFont(PixelFont(font(), 11, true));
  ui_->markChoiceLabel->adjustSize();
  ui_->calendarGrid->setFont(PixelFont(font(), 11, false));
  // "NOV 2026" must fit a 55-pixel column beside the header's own margins.
  ui_->calendarGrid->horizontalHeader()->setFont(PixelFont(font(), 10, false));
  for (QWidget* button : {ui_->pageBackButton, ui_->halfPageBackButton})
    button->setFont(PixelFont(font(), 13, true));
  // The layout gives the client area below the menu bar; the menu bar's height is the style's.
  const QSize client = size();
  resize(client.width(), client.height() + menu_.Bar->sizeHint().height());
  move(property("designPosition").toPoint());
}

// Below the smallest layout that shows every control the calendar and the reports scroll, so
// on a small or strongly scaled screen every control can still be reached. The scroll area
// stands alone in the central widget's layout.
void MainWindow::SetUpScrolling() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ui_->calendarPanel);
  layout->addWidget(ui_->reportTabs);
  // The label beside the buttons, whose panel keeps 150 pixels from the right edge.
  content->setMinimumWidth(ui_->markChoiceLabel->geometry().right() + 1 + 150);
  auto* scroll = new QScrollArea(centralWidget());
  scroll->setObjectName(QStringLiteral("ContentScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Tab goes from control to control and the area follows the focus; it is no stop itself.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(content);
  centralWidget()->layout()->addWidget(scroll);
}

// The frame's size is known only once the window is shown.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (fitted_to_screen_) return;
  fitted_to_screen_ = true;
  FitIntoScreen();
}

// On a screen too small for the design, the window starts inside what the screen can show.
void MainWindow::FitIntoScreen() {
  const QScreen* shown_on = QGuiApplication::screenAt(pos());
  if (shown_on == nullptr) shown_on = screen();
  if (shown_on == nullptr) return;
  const QRect area = shown_on->availableGeometry();
  const QRect frame = frameGeometry();
  const QSize margins = frame.size() - size();
  const QSize minimum = minimumSizeHint().expandedTo(minimumSize()) + margins;
  const ScreenRect fitted = FitIntoAvailableArea(
      {frame.x(), frame.y(), frame.width(), frame.height()},
      {area.x(), area.y(), area.width(), area.height()}, minimum.width(), minimum.height());
  if (fitted == ScreenRect{frame.x(), frame.y(), frame.width(), frame.height()}) return;
  resize(fitted.width - margins.width(), fitted.height - margins.height());
  move(fitted.left, fitted.top);
}

void MainWindow::ConnectHandlers() {
  const auto bind = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  // The grid reports only the user's choices, never the moves FillGrid makes, so every
  // cellChosen is a click to act on.
  connect(ui_->calendarGrid, &CalendarGrid::cellChosen, this,
          [this](int row, int column) { Guarded([&] { ToggleChosenDay(row, column); }); });
  connect(ui_->calendarGrid, &CalendarGrid::currentMoved, this,
          [this](int row, int column) { Guarded([&] { SelectReachedDay(row, column); }); });
  bind(ui_->todayButton, &QToolButton::clicked, &MainWindow::GoToToday);
  bind(ui_->halfPageForwardButton, &QToolButton::clicked, &MainWindow::GoHalfPageForward);
  bind(ui_->pageForwardButton, &QToolButton::clicked, &MainWindow::GoPageForward);
  bind(ui_->halfPageBackButton, &QToolButton::clicked, &MainWindow::GoHalfPageBack);
  bind(ui_->pageBackButton, &QToolButton::clicked, &MainWindow::GoPageBack);
  bind(menu_.New, &QAction::triggered, &MainWindow::NewCalendar);
  bind(menu_.Open, &QAction::triggered, &MainWindow::OpenCalendar);
  bind(menu_.Save, &QAction::triggered, &MainWindow::SaveCalendar);
  bind(menu_.SaveAs, &QAction::triggered, &MainWindow::SaveCalendarAs);
  bind(menu_.Quit, &QAction::triggered, &MainWindow::Quit);
  // The check mark is the option's only state; Qt has already reversed it.
  bind(menu_.PredictFirstDays, &QAction::triggered, &MainWindow::PredictionOptionChanged);
  bind(menu_.PredictOvulation, &QAction::triggered, &MainWindow::PredictionOptionChanged);
  bind(menu_.PredictFertileDays, &QAction::triggered, &MainWindow::PredictionOptionChanged);
  bind(menu_.FirstUseHelp, &QAction::triggered, &MainWindow::ShowFirstUseHelp);
  bind(menu_.HelpContents, &QAction::triggered, &MainWindow::ShowHelpContents);
  bind(ui_->reportTabs, &QTabWidget::currentChanged, &MainWindow::ReportTabChanged);
  // What a screen reader says a choice of a day does follows the active tab.
  const auto follow_mark = [this] {
    ui_->calendarGrid->SetActiveMark(QChar::fromLatin1(ActiveMarkKind()));
  };
  connect(ui_->markTabs, &QTabWidget::currentChanged, this, follow_mark);
  follow_mark();
}

void MainWindow::ConnectEditHandlers() {
  FollowHistory(menu_.Edit, commands_.History());
  connect(menu_.Edit.Undo, &QAction::triggered, this, [this] { Guarded([this] { Undo(); }); });
  connect(menu_.Edit.Redo, &QAction::triggered, this, [this] { Guarded([this] { Redo(); }); });
}

void MainWindow::Undo() {
  commands_.History().Undo();
  ShowDocument();
}

void MainWindow::Redo() {
  commands_.History().Redo();
  ShowDocument();
}

template <typename Handler>
void MainWindow::Guarded(Handler&& handler) {
  // The dialogs a handler runs end before the window locks or ends.
  const QuestionGate::Handler running(gate_);
  // Failures the user is told about come back as results; what is caught here is unexpected,
  // and the library's own texts are English.
  try {
    handler();
  } catch (const std::bad_alloc&) {
    prompts_->ShowError(QStringLiteral("Za to dejanje ni dovolj pomnilnika."));
  } catch (...) {
    prompts_->ShowError(QStringLiteral("Nepričakovana napaka."));
  }
  // Every handler may have locked the calendar, or left it plain.
  if (lock_ != nullptr) lock_->Follow();
}

DisplayOptions MainWindow::Options() const {
  return {menu_.PredictFirstDays->isChecked(), menu_.PredictOvulation->isChecked(),
          menu_.PredictFertileDays->isChecked()};
}

void MainWindow::SetOptions(const DisplayOptions& options) {
  menu_.PredictFirstDays->setChecked(options.ShowPredictedFirstDays);
  menu_.PredictOvulation->setChecked(options.ShowPredictedOvulation);
  menu_.PredictFertileDays->setChecked(options.ShowFertileDays);
}

void MainWindow::LoadAtStart() {
  const auto weekdays = WeekdayColumn();
  QStringList labels;
  for (int row = 1; row < kGridRows; ++row) labels.append(FromUtf8(weekdays[row]));
  ui_->calendarGrid->setVerticalHeaderLabels(labels);
  EnsureGridItems();

  view_.Today = context_.today;
  view_.SelectedDay = view_.Today;
  view_.FirstShownDay = HomeFirstShownDay(view_.Today);

  ReadSettings();
  // The calendar named on the command line wins over the remembered one.
  commands_.LoadAtStartup(context_.arguments.isEmpty() ? commands_.CurrentFileName()
                                                       : context_.arguments.first());
  for (const QString& taken :
       OfferRecoveryCopies(context_.recovery_directory, commands_, document_, *prompts_)) {
    recovery_.Adopt(taken);
  }
  ShowDocument();
}

void MainWindow::ReadSettings() {
  Settings settings;
  settings.Options = Options();
  const bool read = ReadSettingsFile(context_.settings_path, settings);
  commands_.SetCurrentFileName(settings.CurrentFileName);
  SetOptions(settings.Options);
  if (!read) prompts_->ShowInformation(QString::fromUtf8(kFirstUseMessage));
}

void MainWindow::EnsureGridItems() {
  CalendarGrid& grid = *ui_->calendarGrid;
  for (int column = 0; column < grid.columnCount(); ++column) {
    if (grid.horizontalHeaderItem(column) == nullptr)
      grid.setHorizontalHeaderItem(column, new QTableWidgetItem);
    for (int row = 0; row < grid.rowCount(); ++row) {
      if (grid.item(row, column) != nullptr) continue;
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(row, column, item);
    }
  }
}

void MainWindow::ShowDocument() {
  ShowCaption();
  if (calendar_page_away_) return;
  ShowReports();
  ui_->reportTabs->setCurrentWidget(document_.Tab() == ReportTab::kMenstruation
                                        ? ui_->menstruationReportTab
                                        : ui_->pregnancyReportTab);
  FillGrid();
  ShowChart();
}

void MainWindow::ShowCaption() { setWindowTitle(commands_.Caption()); }

void MainWindow::ShowReports() {
  if (document_.ReportsRevision() == shown_reports_revision_) return;
  shown_reports_revision_ = document_.ReportsRevision();
  ShowLines(*ui_->menstruationReport, document_.CurrentReports().Menstruation);
  ShowLines(*ui_->pregnancyReport, document_.CurrentReports().Pregnancy);
}

// A page turn or an option refills the grid; the forecast changes only with the calendar.
const std::string& MainWindow::ForecastWords() {
  if (forecast_words_revision_ != document_.ReportsRevision()) {
    forecast_words_ = Window80Words(ForecastNextFirstDay(document_.Record(), view_.Today));
    forecast_words_revision_ = document_.ReportsRevision();
  }
  return forecast_words_;
}

void MainWindow::FillGrid() {
  const GridContent content = ComposeGrid(view_, document_.Record(), Options(), context_.date_text);
  const auto descriptions = DescribeGrid(view_, document_.Record(), Options(), ForecastWords());
  const std::optional<GridCell> today = DayCell(view_, view_.Today);
  CalendarGrid& grid = *ui_->calendarGrid;
  for (int column = 1; column < view_.ColumnCount; ++column) {
    grid.horizontalHeaderItem(column - 1)->setText(FromUtf8(content.Text(column, 0)));
    for (int row = 1; row < kGridRows; ++row) {
      QTableWidgetItem& item = *grid.item(row - 1, column - 1);
      // An item takes a value equal to the one it holds without a word, so a screen reader
      // hears only of the days whose words changed.
      const QString text = FromUtf8(content.Text(column, row));
      item.setText(text);
      // A screen reader names the day by its words; the visible text is its description.
      QString words = FromUtf8(descriptions[column - 1][row]);
      const bool is_today = today == GridCell{column, row};
      if (is_today) words.prepend(QStringLiteral("danes, "));
      item.setData(Qt::AccessibleTextRole, words);
      item.setData(Qt::AccessibleDescriptionRole, text);
      item.setData(Qt::ToolTipRole, words);
      item.setData(kTodayRole, is_today);
      item.setData(kTextPartsRole, PartsOf(content.Parts[column - 1][row]));
    }
  }
  grid.setCurrentCell(content.Current.row - 1, content.Current.column - 1);
}

// The grid counts rows and columns from its first day cell.
void MainWindow::ToggleChosenDay(int row, int column) {
  const std::optional<DayNumber> day = CellDay(view_, column + 1, row + 1);
  if (!day) return;
  commands_.History().ToggleMark(*day, ActiveMarkKind(),
                                 ui_->calendarGrid->ChoosingByKey()
                                     ? CalendarHistory::Toggle::kKeyMove
                                     : CalendarHistory::Toggle::kClick);
  view_.SelectedDay = *day;
  ShowDocument();
}

// Browsing with Ctrl selects the day reached; the next fill keeps the selection there.
void MainWindow::SelectReachedDay(int row, int column) {
  const std::optional<DayNumber> day = CellDay(view_, column + 1, row + 1);
  if (!day) return;
  view_.SelectedDay = *day;
  commands_.History().EndKeyRun();
}

MarkKind MainWindow::ActiveMarkKind() const {
  const QWidget* tab = ui_->markTabs->currentWidget();
  if (tab == ui_->menstruationMarkTab) return kMenstruationMark;
  if (tab == ui_->ovulationMarkTab) return kOvulationMark;
  if (tab == ui_->dischargeMarkTab) return kDischargeMark;
  return kOtherObservationMark;
}

void MainWindow::PredictionOptionChanged() { FillGrid(); }

void MainWindow::GoToToday() {
  MoveHome(view_);
  FillGrid();
}

void MainWindow::GoHalfPageForward() {
  if (MoveHalfPage(view_, +1)) FillGrid();
}

void MainWindow::GoPageForward() {
  if (MoveWholePage(view_, +1)) FillGrid();
}

void MainWindow::GoHalfPageBack() {
  if (MoveHalfPage(view_, -1)) FillGrid();
}

void MainWindow::GoPageBack() {
  if (MoveWholePage(view_, -1)) FillGrid();
}

void MainWindow::FitGridToPanel() {
  const int width = ui_->calendarPanel->width();
  const ResizeOutcome outcome = ApplyResize(view_, width);
  ui_->navigationButtons->move(outcome.NavigationButtonsLeft, ui_->navigationButtons->y());
  ui_->markTabs->resize(width - 2, ui_->markTabs->height());
  if (!outcome.ColumnCountChanged) return;
  ui_->calendarGrid->setColumnCount(view_.ColumnCount - 1);
  EnsureGridItems();
  ui_->calendarGrid->resize(outcome.GridWidth, kGridHeight);
  FillGrid();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->calendarPanel && event->type() == QEvent::Resize && !calendar_page_away_)
    Guarded([this] { FitGridToPanel(); });
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::NewCalendar() {
  commands_.New();
  ShowDocument();
}

void MainWindow::OpenCalendar() {
  commands_.Open();
  ShowDocument();
}

void MainWindow::SaveCalendar() {
  commands_.Save();
  ShowCaption();
}

void MainWindow::SaveCalendarAs() {
  commands_.SaveAs();
  ShowCaption();
}

void MainWindow::ReportTabChanged() {
  document_.SetTab(ui_->reportTabs->currentWidget() == ui_->menstruationReportTab
                       ? ReportTab::kMenstruation
                       : ReportTab::kPregnancy);
}

void MainWindow::Quit() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closed_without_questions_) {
    event->accept();
    return;
  }
  bool may_close = false;
  Guarded([&] { may_close = ConfirmClose(); });
  event->setAccepted(may_close);
}

bool MainWindow::ConfirmClose() {
  const bool closes = commands_.Close(context_.settings_path, Options());
  ShowCaption();
  if (!closes) return false;
  // Written, or its changes dropped by the user's choice.
  recovery_.Remove();
  CloseOwnWindows();
  return true;
}

void MainWindow::CloseOwnWindows() {
  if (help_) help_->close();
  if (chart_) chart_->close();
}

void MainWindow::CloseWithoutQuestions() {
  if (closed_without_questions_ || !isVisible()) return;
  gate_.Close(QuestionGate::State::kEnding, [this] { FinishClosingWithoutQuestions(); });
}

void MainWindow::FinishClosingWithoutQuestions() {
  if (closed_without_questions_ || !isVisible()) return;
  bool kept = false;
  try {
    const UnaskedCloseReport report =
        commands_.CloseWithoutQuestions(context_.settings_path, Options());
    if (report.Calendar == CalendarAtClose::kNotWritten) {
      kept = recovery_.KeepForNextStart();
    } else {
      recovery_.Remove();
      kept = true;
    }
    // No box may wait for an answer now; whoever started the program from a terminal reads
    // there what was not saved.
    QStringList lines = report.Problems;
    if (report.Calendar == CalendarAtClose::kNotWritten) {
      lines.append(kept
                       ? QString::fromUtf8(kKeptForNextStart).arg(VisibleText(recovery_.CopyPath()))
                       : QString::fromUtf8(kMarksLost));
    }
    for (const QString& line : lines) std::fprintf(stderr, "quindra: %s\n", qUtf8Printable(line));
  } catch (...) {
    // Nothing may be shown now; what the recovery copy holds from the last change stays.
  }
  closed_without_questions_ = true;
  CloseOwnWindows();
  close();
}

void MainWindow::ShowFirstUseHelp() {
  if (!help_) help_ = std::make_unique<HelpWindow>();
  help_->ShowTopic(QStringLiteral("Prvic"));
}

void MainWindow::ShowHelpContents() {
  if (!help_) help_ = std::make_unique<HelpWindow>();
  help_->ShowContents();
}

// Exports and printing come after the window's own commands and change nothing in it.
void MainWindow::ConnectExportHandlers() {
  const auto bind = [this](QAction* action, void (MainWindow::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  bind(menu_.ExportIcalendar, &MainWindow::ExportIcalendar);
  bind(menu_.ExportCsv, &MainWindow::ExportCsv);
  bind(menu_.ExportPdf, &MainWindow::ExportPdf);
  bind(menu_.Print, &MainWindow::PrintSheet);
}

void MainWindow::ExportIcalendar() { ExportTo(ExportFormat::kIcalendar); }

void MainWindow::ExportCsv() { ExportTo(ExportFormat::kCsv); }

void MainWindow::ExportPdf() { ExportTo(ExportFormat::kPdf); }

void MainWindow::PrintSheet() { ExportDialogs().ShowPrintPreview(Sheet()); }

void MainWindow::ExportTo(ExportFormat format) {
  if (!commands_.ConfirmUnlockedExport()) return;
  const QString& calendar = commands_.CurrentFileName();
  const QString folder = calendar.isEmpty() ? QString() : QFileInfo(calendar).absolutePath();
  const std::optional<ExportTarget> target =
      ExportDialogs().ChooseExportFile(format, folder, CalendarName());
  if (!target) return;
  const Status exported =
      commands_.Export({format, target->File, target->Discreet}, QDateTime::currentDateTimeUtc(),
                       [this](const QString& file, std::optional<FileIdentity> input) {
                         return WriteDoctorSheetPdf(file, Sheet(), input);
                       });
  if (!exported) prompts_->ShowError(ReasonText(exported));
}

DoctorSheet MainWindow::Sheet() const { return BuildDoctorSheet(document_, CalendarName()); }

QString MainWindow::CalendarName() const { return commands_.CalendarName(); }

ExportPrompts& MainWindow::ExportDialogs() {
  if (context_.export_prompts != nullptr) return *context_.export_prompts;
  if (!own_export_prompts_) own_export_prompts_ = std::make_unique<DialogExportPrompts>(this);
  return *own_export_prompts_;
}

void MainWindow::ConnectImportHandler() {
  connect(menu_.Import, &QAction::triggered, this,
          [this] { Guarded([this] { ImportIntoCalendar(); }); });
}

void MainWindow::ImportIntoCalendar() {
  const ImportEngine* engine = context_.import_engine;
  if (engine == nullptr) {
    const Result<const ImportEngine*> loaded = LoadImportEngine();
    if (!loaded) {
      prompts_->ShowError(QString::fromStdString(loaded.reason()));
      return;
    }
    engine = *loaded;
  }
  const std::optional<DayNumber> shown = commands_.Import(ImportDialogs(), *engine);
  if (!shown) return;
  // The history brought in is mostly in the past, out of sight of today's page.
  view_.SelectedDay = *shown;
  view_.FirstShownDay = HomeFirstShownDay(*shown);
  ShowDocument();
}

ImportPrompts& MainWindow::ImportDialogs() {
  if (context_.import_prompts != nullptr) return *context_.import_prompts;
  if (!own_import_prompts_) own_import_prompts_ = std::make_unique<DialogImportPrompts>(this);
  return *own_import_prompts_;
}

// Once made, the chart follows the document: the first days change exactly when the reports
// are rebuilt.
void MainWindow::ConnectChartHandlers() {
  connect(menu_.CycleChart, &QAction::triggered, this,
          [this] { Guarded([this] { OpenCycleChart(); }); });
}

void MainWindow::OpenCycleChart() {
  if (chart_ == nullptr) {
    chart_ = new CycleChartWindow(this);
    // The menus' keys act also while the chart is the active window.
    chart_->addActions(menu_.Commands());
    // A hinted first day is marked as a click would mark it: one step to undo.
    connect(chart_, &CycleChartWindow::MarkFirstDayRequested, this, [this](DayNumber day) {
      Guarded([this, day] {
        if (document_.Record().IsMenstruationDay(day)) return;
        commands_.History().ToggleMark(day, kMenstruationMark, CalendarHistory::Toggle::kClick);
        ShowDocument();
      });
    });
    shown_chart_revision_ = document_.ReportsRevision() + 1;
  }
  ShowChart();
  chart_->show();
  chart_->raise();
  chart_->activateWindow();
}

void MainWindow::ShowChart() {
  if (chart_ == nullptr || document_.ReportsRevision() == shown_chart_revision_) return;
  shown_chart_revision_ = document_.ReportsRevision();
  chart_->ShowData(
      BuildCycleChartData(document_.Record(), document_.Stats(), DayCount32{document_.Today()}));
}

// The lock takes over Datoteka's password commands and, while its page stands, turns off every
// command but Izhod and the help.
void MainWindow::SetUpLock() {
  LockController::DesktopWatchMaker make_watch = context_.desktop_lock_watch;
  if (!make_watch) {
    make_watch = [](QObject* parent) {
      return new DesktopLockWatch(QDBusConnection::sessionBus(), QDBusConnection::systemBus(),
                                  parent);
    };
  }
  lock_ = new LockController(*this, *this, commands_, gate_, menu_.Lock, menu_.CalendarCommands(),
                             {context_.idle_lock_ms, context_.first_wrong_guess_delay_ms},
                             std::move(make_watch));
}

void MainWindow::RunCommand(const std::function<void()>& command) {
  Guarded([&] {
    command();
    ShowDocument();
  });
}

// Out of the window, the page is in no accessibility tree; emptied, it holds no mark, report or
// description, and the chart and the undo steps' names go with it.
void MainWindow::PutCalendarAway(QWidget* lock_page) {
  EmptyCalendarPage();
  NameSteps(menu_.Edit, nullptr);
  calendar_page_away_.reset(takeCentralWidget());
  setCentralWidget(lock_page);
  lock_page->show();
}

void MainWindow::EmptyCalendarPage() {
  CalendarGrid& grid = *ui_->calendarGrid;
  grid.clearContents();
  for (int column = 0; column < grid.columnCount(); ++column)
    delete grid.takeHorizontalHeaderItem(column);
  // Clearing also drops the text's own undo steps.
  ui_->menstruationReport->clear();
  ui_->pregnancyReport->clear();
  shown_reports_revision_ = document_.ReportsRevision() + 1;
  delete chart_;
  chart_ = nullptr;
}

void MainWindow::BringCalendarBack() {
  if (!calendar_page_away_) return;
  // The lock page may be the sender of the signal that unlocks.
  QWidget* lock_page = takeCentralWidget();
  if (lock_page != nullptr) lock_page->deleteLater();
  setCentralWidget(calendar_page_away_.release());
  centralWidget()->show();
  NameSteps(menu_.Edit, &commands_.History());
  EnsureGridItems();
  ShowDocument();
}

}  // namespace quindra
