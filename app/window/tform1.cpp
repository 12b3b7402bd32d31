#include "app/window/tform1.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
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
#include "app/window/shared_actions.h"
#include "app/window/standard_shortcuts.h"
#include "core/cycle_forecast.h"
#include "core/forecast_text.h"
#include "core/reports.h"
#include "flow/import_command.h"
#include "flow/recovery_offer.h"
#include "storage/file_error.h"
#include "storage/file_stamp.h"
#include "storage/settings_file.h"
#include "storage/visible_text.h"
#include "ui_tform1.h"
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

TForm1::TForm1(StartupContext context, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      own_prompts_(context.prompts == nullptr ? std::make_unique<DialogPrompts>(this) : nullptr),
      gated_prompts_(gate_, context.prompts == nullptr ? *own_prompts_ : *context.prompts),
      prompts_(&gated_prompts_),
      context_(std::move(context)),
      document_(context_.today, context_.date_text),
      commands_(document_, *prompts_, context_.kdf_params),
      recovery_(document_, commands_.Lock(), *prompts_, context_.recovery_directory) {
  // Children made with the window's own font never load the desktop's default size: each size
  // of a face costs its glyph tables and shaping data.
  setFont(PixelFont(font(), 11, false));
  ui_->setupUi(this);
  SetUpLook();
  SetUpScrolling();
  SetUpShortcuts();
  ConnectHandlers();
  ConnectEditHandlers();
  ConnectExportHandlers();
  AddImportCommand();
  AddLockCommands();
  ConnectChartHandlers();
  GroupCalendarCommands();
  Guarded([this] { FormCreate(); });
  ui_->Panel1->installEventFilter(this);
}

TForm1::~TForm1() = default;

void TForm1::SetUpLook() {
  ui_->Label9->setFont(PixelFont(font(), 11, true));
  ui_->Label9->adjustSize();
  ui_->Koldr->setFont(PixelFont(font(), 11, false));
  // "NOV 2026" must fit a 55-pixel column beside the header's own margins.
  ui_->Koldr->horizontalHeader()->setFont(PixelFont(font(), 10, false));
  for (QWidget* button : {ui_->Koldr2Minus, ui_->Koldr1Minus})
    button->setFont(PixelFont(font(), 13, true));
  // N1 stands before Izhod, which closes the menu; N2 before the exports and printing.
  int separators = 0;
  const QList<QAction*> file_actions = ui_->Datoteka1->actions();
  for (auto it = file_actions.rbegin(); it != file_actions.rend(); ++it) {
    if ((*it)->isSeparator()) (*it)->setObjectName(QStringLiteral("N%1").arg(++separators));
  }
  // The layout gives the client area below the menu bar; the menu bar's height is the style's.
  const QSize client = size();
  resize(client.width(), client.height() + ui_->MainMenu1->sizeHint().height());
  move(property("designPosition").toPoint());
}

// Below the smallest layout that shows every control the calendar and the reports scroll, so
// on a small or strongly scaled screen every control can still be reached. The scroll area
// stands alone in the central widget's layout.
void TForm1::SetUpScrolling() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ui_->Panel1);
  layout->addWidget(ui_->Izvidi);
  // The label beside the buttons, whose panel keeps 150 pixels from the right edge.
  content->setMinimumWidth(ui_->Label9->geometry().right() + 1 + 150);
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
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (fitted_to_screen_) return;
  fitted_to_screen_ = true;
  FitIntoScreen();
}

// On a screen too small for the design, the window starts inside what the screen can show.
void TForm1::FitIntoScreen() {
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

// The desktop's keys for the file commands and help, beside the menus' access keys.
void TForm1::SetUpShortcuts() {
  SetStandardShortcut(*ui_->Nova1, QKeySequence::New, QKeySequence(QStringLiteral("Ctrl+N")));
  SetStandardShortcut(*ui_->Odpri1, QKeySequence::Open, QKeySequence(QStringLiteral("Ctrl+O")));
  SetStandardShortcut(*ui_->Shrani1, QKeySequence::Save, QKeySequence(QStringLiteral("Ctrl+S")));
  SetStandardShortcut(*ui_->Shranikot1, QKeySequence::SaveAs,
                      QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  SetStandardShortcut(*ui_->Izhod1, QKeySequence::Quit, QKeySequence(QStringLiteral("Ctrl+Q")));
  SetStandardShortcut(*ui_->Pomocsplosno1, QKeySequence::HelpContents,
                      QKeySequence(QStringLiteral("F1")));
}

void TForm1::ConnectHandlers() {
  const auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  // The grid reports only the user's choices, never the moves FillGrid makes, so every
  // cellChosen is a click to act on.
  connect(ui_->Koldr, &CalendarGrid::cellChosen, this,
          [this](int row, int column) { Guarded([&] { KoldrClick(row, column); }); });
  connect(ui_->Koldr, &CalendarGrid::currentMoved, this,
          [this](int row, int column) { Guarded([&] { KoldrMoved(row, column); }); });
  bind(ui_->KoldrD, &QToolButton::clicked, &TForm1::KoldrDClick);
  bind(ui_->Koldr1Plus, &QToolButton::clicked, &TForm1::Koldr1PlusClick);
  bind(ui_->Koldr2Plus, &QToolButton::clicked, &TForm1::Koldr2PlusClick);
  bind(ui_->Koldr1Minus, &QToolButton::clicked, &TForm1::Koldr1MinusClick);
  bind(ui_->Koldr2Minus, &QToolButton::clicked, &TForm1::Koldr2MinusClick);
  bind(ui_->Nova1, &QAction::triggered, &TForm1::Nova1Click);
  bind(ui_->Odpri1, &QAction::triggered, &TForm1::Odpri1Click);
  bind(ui_->Shrani1, &QAction::triggered, &TForm1::Shrani1Click);
  bind(ui_->Shranikot1, &QAction::triggered, &TForm1::Shranikot1Click);
  bind(ui_->Izhod1, &QAction::triggered, &TForm1::Izhod1Click);
  // The check mark is the option's only state; Qt has already reversed it.
  bind(ui_->NapovejM, &QAction::triggered, &TForm1::NapovejMClick);
  bind(ui_->NapovejO, &QAction::triggered, &TForm1::NapovejOClick);
  bind(ui_->NapovejP, &QAction::triggered, &TForm1::NapovejPClick);
  bind(ui_->Predprvouporabo1, &QAction::triggered, &TForm1::Predprvouporabo1Click);
  bind(ui_->Pomocsplosno1, &QAction::triggered, &TForm1::Pomocsplosno1Click);
  bind(ui_->Izvidi, &QTabWidget::currentChanged, &TForm1::IzvidiChanged);
  // What a screen reader says a choice of a day does follows the active tab.
  const auto follow_mark = [this] {
    ui_->Koldr->SetActiveMark(QChar::fromLatin1(ActiveMarkKind()));
  };
  connect(ui_->Jezicki, &QTabWidget::currentChanged, this, follow_mark);
  follow_mark();
}

// Uredi comes after Datoteka, where desktop programs keep it.
void TForm1::ConnectEditHandlers() {
  edit_menu_ = AddEditMenu(*ui_->MainMenu1, *ui_->Datoteka1, commands_.History());
  connect(edit_menu_.Undo, &QAction::triggered, this,
          [this] { Guarded([this] { Razveljavi1Click(); }); });
  connect(edit_menu_.Redo, &QAction::triggered, this,
          [this] { Guarded([this] { Uveljavi1Click(); }); });
}

void TForm1::Razveljavi1Click() {
  commands_.History().Undo();
  ShowDocument();
}

void TForm1::Uveljavi1Click() {
  commands_.History().Redo();
  ShowDocument();
}

template <typename Handler>
void TForm1::Guarded(Handler&& handler) {
  // The dialogs a handler runs end before the window locks or ends.
  const QuestionGate::Handler running(gate_);
  // Only the program's own failures carry a text for the user; the library's are English.
  try {
    handler();
  } catch (const FileError& error) {
    prompts_->ShowError(QString::fromUtf8(error.what()));
  } catch (const std::bad_alloc&) {
    prompts_->ShowError(QStringLiteral("Za to dejanje ni dovolj pomnilnika."));
  } catch (...) {
    prompts_->ShowError(QStringLiteral("Nepričakovana napaka."));
  }
  // Every handler may have changed the marks or the file they belong to.
  recovery_.Follow(commands_.CurrentFileName());
  if (lock_ != nullptr) lock_->Follow();
}

DisplayOptions TForm1::Options() const {
  return {ui_->NapovejM->isChecked(), ui_->NapovejO->isChecked(), ui_->NapovejP->isChecked()};
}

void TForm1::SetOptions(const DisplayOptions& options) {
  ui_->NapovejM->setChecked(options.NapovejM);
  ui_->NapovejO->setChecked(options.NapovejO);
  ui_->NapovejP->setChecked(options.NapovejP);
}

void TForm1::FormCreate() {
  const auto weekdays = WeekdayColumn();
  QStringList labels;
  for (int row = 1; row < kGridRows; ++row) labels.append(FromUtf8(weekdays[row]));
  ui_->Koldr->setVerticalHeaderLabels(labels);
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

void TForm1::ReadSettings() {
  Settings settings;
  settings.Options = Options();
  const bool read = ReadSettingsFile(context_.settings_path, settings);
  commands_.SetCurrentFileName(settings.CurrentFileName);
  SetOptions(settings.Options);
  if (!read) prompts_->ShowInformation(QString::fromUtf8(kFirstUseMessage));
}

void TForm1::EnsureGridItems() {
  CalendarGrid& grid = *ui_->Koldr;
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

void TForm1::ShowDocument() {
  ShowCaption();
  if (calendar_page_away_) return;
  ShowReports();
  ui_->Izvidi->setCurrentWidget(document_.Tab() == ReportTab::kMenstruation ? ui_->IzvidM
                                                                            : ui_->IzvidN);
  FillGrid();
  ShowChart();
}

void TForm1::ShowCaption() { setWindowTitle(commands_.Caption()); }

void TForm1::ShowReports() {
  if (document_.ReportsRevision() == shown_reports_revision_) return;
  shown_reports_revision_ = document_.ReportsRevision();
  ShowLines(*ui_->MemoM, document_.CurrentReports().Menstruation);
  ShowLines(*ui_->MemoN, document_.CurrentReports().Pregnancy);
}

void TForm1::FillGrid() {
  const GridContent content = ComposeGrid(view_, document_.Record(), Options(), context_.date_text);
  const auto descriptions =
      DescribeGrid(view_, document_.Record(), Options(),
                   Window80Words(ForecastNextFirstDay(document_.Record(), view_.Today)));
  const std::optional<GridCell> today = DayCell(view_, view_.Today);
  CalendarGrid& grid = *ui_->Koldr;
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
void TForm1::KoldrClick(int row, int column) {
  const std::optional<DayNumber> day = CellDay(view_, column + 1, row + 1);
  if (!day) return;
  commands_.History().ToggleMark(*day, ActiveMarkKind(),
                                 ui_->Koldr->ChoosingByKey() ? CalendarHistory::Toggle::kKeyMove
                                                             : CalendarHistory::Toggle::kClick);
  view_.SelectedDay = *day;
  ShowDocument();
}

// Browsing with Ctrl selects the day reached; the next fill keeps the selection there.
void TForm1::KoldrMoved(int row, int column) {
  const std::optional<DayNumber> day = CellDay(view_, column + 1, row + 1);
  if (!day) return;
  view_.SelectedDay = *day;
  commands_.History().EndKeyRun();
}

MarkKind TForm1::ActiveMarkKind() const {
  const QWidget* tab = ui_->Jezicki->currentWidget();
  if (tab == ui_->JezM) return kMenstruationMark;
  if (tab == ui_->JezO) return kOvulationMark;
  if (tab == ui_->JezI) return kDischargeMark;
  return kOtherObservationMark;
}

void TForm1::NapovejMClick() { FillGrid(); }

void TForm1::NapovejOClick() { FillGrid(); }

void TForm1::NapovejPClick() { FillGrid(); }

void TForm1::KoldrDClick() {
  MoveHome(view_);
  FillGrid();
}

void TForm1::Koldr1PlusClick() {
  if (MoveHalfPage(view_, +1)) FillGrid();
}

void TForm1::Koldr2PlusClick() {
  if (MoveWholePage(view_, +1)) FillGrid();
}

void TForm1::Koldr1MinusClick() {
  if (MoveHalfPage(view_, -1)) FillGrid();
}

void TForm1::Koldr2MinusClick() {
  if (MoveWholePage(view_, -1)) FillGrid();
}

void TForm1::FormResize() {
  const int width = ui_->Panel1->width();
  const ResizeOutcome outcome = ApplyResize(view_, width);
  ui_->Panel2->move(outcome.Panel2Left, ui_->Panel2->y());
  ui_->Jezicki->resize(width - 2, ui_->Jezicki->height());
  if (!outcome.ColumnCountChanged) return;
  ui_->Koldr->setColumnCount(view_.ColumnCount - 1);
  EnsureGridItems();
  ui_->Koldr->resize(outcome.GridWidth, kGridHeight);
  FillGrid();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->Panel1 && event->type() == QEvent::Resize && !calendar_page_away_)
    Guarded([this] { FormResize(); });
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::Nova1Click() {
  commands_.New();
  ShowDocument();
}

void TForm1::Odpri1Click() {
  commands_.Open();
  ShowDocument();
}

void TForm1::Shrani1Click() {
  commands_.Save();
  ShowCaption();
}

void TForm1::Shranikot1Click() {
  commands_.SaveAs();
  ShowCaption();
}

void TForm1::IzvidiChanged() {
  document_.SetTab(ui_->Izvidi->currentWidget() == ui_->IzvidM ? ReportTab::kMenstruation
                                                               : ReportTab::kPregnancy);
}

void TForm1::Izhod1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (closed_without_questions_) {
    event->accept();
    return;
  }
  bool may_close = false;
  Guarded([&] { may_close = FormClose(); });
  event->setAccepted(may_close);
}

bool TForm1::FormClose() {
  const bool closes = commands_.Close(context_.settings_path, Options());
  ShowCaption();
  if (!closes) return false;
  // Written, or its changes dropped by the user's choice.
  recovery_.Remove();
  CloseOwnWindows();
  return true;
}

void TForm1::CloseOwnWindows() {
  if (help_) help_->close();
  if (chart_) chart_->close();
}

void TForm1::CloseWithoutQuestions() {
  if (closed_without_questions_ || !isVisible()) return;
  gate_.Close(QuestionGate::State::kEnding, [this] { FinishClosingWithoutQuestions(); });
}

void TForm1::FinishClosingWithoutQuestions() {
  if (closed_without_questions_ || !isVisible()) return;
  bool kept = false;
  try {
    const UnaskedCloseReport report =
        commands_.CloseWithoutQuestions(context_.settings_path, Options());
    if (report.Calendar == CalendarAtClose::kNotWritten) {
      kept = recovery_.KeepForNextStart(commands_.CurrentFileName());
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

void TForm1::Predprvouporabo1Click() {
  if (!help_) help_ = std::make_unique<HelpWindow>();
  help_->ShowTopic(QStringLiteral("Prvic"));
}

void TForm1::Pomocsplosno1Click() {
  if (!help_) help_ = std::make_unique<HelpWindow>();
  help_->ShowContents();
}

// Exports and printing come after the window's own commands and change nothing in it.
void TForm1::ConnectExportHandlers() {
  const auto bind = [this](QAction* action, void (TForm1::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  bind(ui_->IzvoziIcs1, &TForm1::IzvoziIcs1Click);
  bind(ui_->IzvoziCsv1, &TForm1::IzvoziCsv1Click);
  bind(ui_->IzvoziPdf1, &TForm1::IzvoziPdf1Click);
  bind(ui_->Natisni1, &TForm1::Natisni1Click);
}

void TForm1::IzvoziIcs1Click() { ExportTo(ExportFormat::kIcalendar); }

void TForm1::IzvoziCsv1Click() { ExportTo(ExportFormat::kCsv); }

void TForm1::IzvoziPdf1Click() { ExportTo(ExportFormat::kPdf); }

void TForm1::Natisni1Click() { ExportDialogs().ShowPrintPreview(Sheet()); }

void TForm1::ExportTo(ExportFormat format) {
  if (!commands_.ConfirmUnlockedExport()) return;
  const QString& calendar = commands_.CurrentFileName();
  const QString folder = calendar.isEmpty() ? QString() : QFileInfo(calendar).absolutePath();
  const std::optional<ExportTarget> target =
      ExportDialogs().ChooseExportFile(format, folder, CalendarName());
  if (!target) return;
  const QString& file = target->File;
  const std::optional<FileIdentity> input = IdentityOf(StampOfFile(calendar));
  switch (format) {
    case ExportFormat::kIcalendar:
      WriteExportFile(
          file,
          [&](const TextSink& sink) {
            WriteIcalendarExport(document_.Record(), CalendarName(),
                                 QDateTime::currentDateTimeUtc(), target->Discreet, sink,
                                 DayCount32{document_.Today()});
          },
          input);
      break;
    case ExportFormat::kCsv:
      WriteExportFile(
          file, [&](const TextSink& sink) { WriteCsvExport(document_.Record(), sink); }, input);
      break;
    case ExportFormat::kPdf:
      WriteDoctorSheetPdf(file, Sheet(), input);
      break;
  }
}

DoctorSheet TForm1::Sheet() const { return BuildDoctorSheet(document_, CalendarName()); }

QString TForm1::CalendarName() const { return CalendarNameOf(commands_.CurrentFileName()); }

ExportPrompts& TForm1::ExportDialogs() {
  if (context_.export_prompts != nullptr) return *context_.export_prompts;
  if (!own_export_prompts_) own_export_prompts_ = std::make_unique<DialogExportPrompts>(this);
  return *own_export_prompts_;
}

// Datoteka → Uvozi …, before the separator above Izhod; made here, beside the window's layout.
void TForm1::AddImportCommand() {
  import_action_ = new QAction(QString::fromUtf8("&Uvozi …"), this);
  import_action_->setObjectName(QStringLiteral("Uvozi1"));
  // Beside the exports: what comes in and what goes out stand together, before Izhod.
  ui_->Datoteka1->insertAction(ui_->Izvozi1->menuAction(), import_action_);
  connect(import_action_, &QAction::triggered, this,
          [this] { Guarded([this] { Uvozi1Click(); }); });
}

void TForm1::Uvozi1Click() {
  const ImportEngine* engine = context_.import_engine;
  if (engine == nullptr) {
    QString error;
    engine = LoadImportEngine(&error);
    if (engine == nullptr) {
      prompts_->ShowError(error);
      return;
    }
  }
  const std::optional<DayNumber> shown =
      ImportIntoDocument(document_, commands_.History(), *prompts_, ImportDialogs(), *engine);
  if (!shown) return;
  // The history brought in is mostly in the past, out of sight of today's page.
  view_.SelectedDay = *shown;
  view_.FirstShownDay = HomeFirstShownDay(*shown);
  ShowDocument();
}

ImportPrompts& TForm1::ImportDialogs() {
  if (context_.import_prompts != nullptr) return *context_.import_prompts;
  if (!own_import_prompts_) own_import_prompts_ = std::make_unique<DialogImportPrompts>(this);
  return *own_import_prompts_;
}

// Once made, the chart follows the document: the first days change exactly when the reports
// are rebuilt.
void TForm1::ConnectChartHandlers() {
  connect(ui_->GrafCiklov1, &QAction::triggered, this,
          [this] { Guarded([this] { GrafCiklov1Click(); }); });
}

void TForm1::GrafCiklov1Click() {
  if (chart_ == nullptr) {
    chart_ = new CycleChartWindow(this);
    ShareMenuActions(*ui_->MainMenu1, *chart_);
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

void TForm1::ShowChart() {
  if (chart_ == nullptr || document_.ReportsRevision() == shown_chart_revision_) return;
  shown_chart_revision_ = document_.ReportsRevision();
  chart_->ShowData(
      BuildCycleChartData(document_.Record(), document_.Stats(), DayCount32{document_.Today()}));
}

// Datoteka's password commands, after the exports and printing and before the separator above
// Izhod.
void TForm1::AddLockCommands() {
  const QList<QAction*> file_actions = ui_->Datoteka1->actions();
  QAction* before = file_actions.value(file_actions.indexOf(ui_->Izhod1) - 1, ui_->Izhod1);
  LockController::DesktopWatchMaker make_watch = context_.desktop_lock_watch;
  if (!make_watch) {
    make_watch = [](QObject* parent) {
      return new DesktopLockWatch(QDBusConnection::sessionBus(), QDBusConnection::systemBus(),
                                  parent);
    };
  }
  lock_ = new LockController(*this, *this, commands_, gate_, *ui_->Datoteka1, before,
                             {context_.idle_lock_ms, context_.first_wrong_guess_delay_ms},
                             std::move(make_watch));
}

// While locked only Izhod and the help act; each command keeps its own enabled state for after.
void TForm1::GroupCalendarCommands() {
  calendar_commands_ = new QActionGroup(this);
  calendar_commands_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  const LockMenu& lock = lock_->Menu();
  for (QAction* action :
       {ui_->Nova1, ui_->Odpri1, ui_->Shrani1, ui_->Shranikot1, import_action_, ui_->IzvoziIcs1,
        ui_->IzvoziCsv1, ui_->IzvoziPdf1, ui_->Natisni1, lock.SetPassword, lock.RemovePassword,
        lock.LockNow, lock.LockWhenIdle, edit_menu_.Undo, edit_menu_.Redo, ui_->NapovejM,
        ui_->NapovejO, ui_->NapovejP, ui_->GrafCiklov1})
    calendar_commands_->addAction(action);
}

void TForm1::RunCommand(const std::function<void()>& command) {
  Guarded([&] {
    command();
    ShowDocument();
  });
}

// Out of the window, the page is in no accessibility tree; emptied, it holds no mark, report or
// description, and the chart and the undo steps' names go with it.
void TForm1::PutCalendarAway(QWidget* lock_page) {
  EmptyCalendarPage();
  NameSteps(edit_menu_, nullptr);
  calendar_commands_->setEnabled(false);
  calendar_page_away_.reset(takeCentralWidget());
  setCentralWidget(lock_page);
  lock_page->show();
}

void TForm1::EmptyCalendarPage() {
  CalendarGrid& grid = *ui_->Koldr;
  grid.clearContents();
  for (int column = 0; column < grid.columnCount(); ++column)
    delete grid.takeHorizontalHeaderItem(column);
  // Clearing also drops the text's own undo steps.
  ui_->MemoM->clear();
  ui_->MemoN->clear();
  shown_reports_revision_ = document_.ReportsRevision() + 1;
  delete chart_;
  chart_ = nullptr;
}

void TForm1::BringCalendarBack() {
  if (!calendar_page_away_) return;
  // The lock page may be the sender of the signal that unlocks.
  QWidget* lock_page = takeCentralWidget();
  if (lock_page != nullptr) lock_page->deleteLater();
  setCentralWidget(calendar_page_away_.release());
  centralWidget()->show();
  calendar_commands_->setEnabled(true);
  NameSteps(edit_menu_, &commands_.History());
  EnsureGridItems();
  ShowDocument();
}

}  // namespace quindra
