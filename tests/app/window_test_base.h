#pragma once

#include <QAbstractItemModel>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "app/window/calendar_grid.h"
#include "app/window/desktop_lock_watch.h"
#include "app/window/export_prompts.h"
#include "app/window/main_window.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"
#include "view/grid_model.h"

namespace quindra::testing {

// What the window tests share: a scratch directory for the settings and calendars, strict
// fake prompts, and the window started as the program starts it. Each test class calls
// SetUpWindow() from init() and TearDownWindow() from cleanup().
class WindowTestBase : public QObject {
 protected:
  void SetUpWindow() {
    dir_ = std::make_unique<QTemporaryDir>();
    prompts_ = FakePrompts();
  }

  // Closes the window as the user would, then fails the test on a prompt nobody expected.
  void TearDownWindow() {
    if (form_) form_->close();
    form_.reset();
    dir_.reset();
    const QString complaint = prompts_.Complaint();
    QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
  }

  QString Path(const QString& name) const { return dir_->filePath(name); }
  // The recovery copies of the windows a test starts, never the user's.
  QString RecoveryDir() const { return Path(QStringLiteral("state/quindra")); }
  QStringList RecoveryCopies() const {
    return QDir(RecoveryDir()).entryList(QDir::Files | QDir::Hidden);
  }

  // A window with marks and no file offers the save dialog when it closes; the test cancels it
  // and then closes without saving.
  void ExpectCancelledSaveAtClose() {
    prompts_.save_files.push_back(SaveChoice{});
    prompts_.choices.push_back(1);
  }

  // A file in the scratch directory, by its name there.
  void WriteFile(const QString& name, const QByteArray& bytes) {
    QVERIFY(WriteBytes(Path(name), bytes.toStdString()));
  }
  QByteArray ReadFile(const QString& name) const {
    return QByteArray::fromStdString(ReadBytes(Path(name)));
  }

  MainWindow& Start(QStringList arguments, DayNumber today,
                    DateTextFn date_text = DayMonthYearText) {
    StartupContext context;
    context.arguments = std::move(arguments);
    context.settings_path = Path(QStringLiteral("Tavrik.ini"));
    context.today = today;
    context.date_text = std::move(date_text);
    context.prompts = other_prompts_ != nullptr ? other_prompts_ : &prompts_;
    context.export_prompts = export_prompts_;
    context.recovery_directory = RecoveryDir();
    context.import_prompts = import_prompts_;
    context.import_engine = import_engine_;
    context.kdf_params = kMinimumKdfParams;
    context.idle_lock_ms = idle_lock_ms_;
    context.desktop_lock_watch = desktop_lock_watch_;
    form_ = std::make_unique<MainWindow>(std::move(context));
    form_->show();
    return *form_;
  }

  template <typename T>
  T* Child(const char* name) const {
    T* child = form_->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) qFatal("missing widget %s", name);
    return child;
  }

  CalendarGrid* Grid() const { return Child<CalendarGrid>("calendarGrid"); }

  // Column and row as the calendar counts them: the weekday column and header row are 0.
  QString CellText(int column, int row) const {
    if (row == 0) return Grid()->horizontalHeaderItem(column - 1)->text();
    if (column == 0) return Grid()->verticalHeaderItem(row - 1)->text();
    return Grid()->item(row - 1, column - 1)->text();
  }

  QPoint CellCenter(int column, int row) const {
    return Grid()->visualRect(Grid()->model()->index(row - 1, column - 1)).center();
  }

  void Click(int column, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers, CellCenter(column, row));
  }

  std::pair<int, int> CurrentCell() const {
    return {Grid()->currentColumn() + 1, Grid()->currentRow() + 1};
  }

  DayNumber DayOf(int column, int row) const { return *CellDay(form_->View(), column, row); }

  const CycleRecord& Record() const { return form_->Document().Record(); }

  std::unique_ptr<QTemporaryDir> dir_;
  FakePrompts prompts_;
  Prompts* other_prompts_ = nullptr;             // in place of prompts_ when set
  ExportPrompts* export_prompts_ = nullptr;      // the real export dialogs when null
  ImportPrompts* import_prompts_ = nullptr;      // the real import dialogs when null
  const ImportEngine* import_engine_ = nullptr;  // loaded from its library when null
  int idle_lock_ms_ = 5 * 60 * 1000;
  // The desktop's lock is heard on no bus unless a test says otherwise.
  LockController::DesktopWatchMaker desktop_lock_watch_ = [](QObject* parent) {
    return new DesktopLockWatch(QDBusConnection(QStringLiteral("none")),
                                QDBusConnection(QStringLiteral("none")), parent);
  };
  std::unique_ptr<MainWindow> form_;
};

}  // namespace quindra::testing
