#include "flow/recovery_copy.h"

#include <QFile>
#include <string>
#include <utility>

#include "flow/calendar_session.h"
#include "flow/recovery_directory.h"
#include "storage/calendar_file.h"
#include "storage/failure_text.h"
#include "storage/secret_calendar_text.h"
#include "storage/visible_text.h"
#include "storage/whole_file.h"

namespace quindra {

namespace {

constexpr char kCopyFailed[] =
    "Obnovitvene kopije koledarja ni mogoče shraniti. %1\n\nSpremembe bodo shranjene kot "
    "doslej, ob shranjevanju ali zaprtju okna; če se program prej nepričakovano konča, se "
    "izgubijo.";
constexpr char kNoDirectory[] = "Mape »%1« ni mogoče ustvariti.";

}  // namespace

RecoveryCopy::RecoveryCopy(const CalendarDocument& document, CalendarSession& commands,
                           Prompts& prompts, QString directory)
    : document_(document),
      commands_(commands),
      prompts_(prompts),
      directory_(std::move(directory)),
      window_id_(NewRecoveryWindowId()),
      owner_(CurrentRecoveryOwner()),
      calendar_name_(commands.CurrentFileName()) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Write(); });
  // The timer is the connections' context: they end with this copy.
  const QUndoStack& stack = commands_.History().Stack();
  QObject::connect(&stack, &QUndoStack::indexChanged, &timer_, [this] { FollowChanges(); });
  QObject::connect(&stack, &QUndoStack::cleanChanged, &timer_, [this] { FollowChanges(); });
  commands_.FollowFileName([this](const QString& name) { FollowFileName(name); });
  FollowChanges();
}

RecoveryCopy::~RecoveryCopy() { commands_.FollowFileName(nullptr); }

// A changed calendar is copied again under the name of its new file.
void RecoveryCopy::FollowFileName(const QString& calendar_name) {
  if (stopped_) return;
  calendar_name_ = calendar_name;
  FollowChanges();
}

void RecoveryCopy::FollowChanges() {
  if (directory_.isEmpty() || stopped_) return;
  if (commands_.History().Modified()) {
    // Not restarted by later changes: a steady stream of clicks is still copied every half second.
    if (!timer_.isActive()) timer_.start();
    return;
  }
  timer_.stop();
  RemoveFiles();
}

void RecoveryCopy::Adopt(const QString& path) { adopted_paths_.append(path); }

void RecoveryCopy::Remove() {
  // A close still running behind the one that kept the copy must not take it away.
  if (kept_) return;
  stopped_ = true;
  timer_.stop();
  RemoveFiles();
}

bool RecoveryCopy::KeepForNextStart() {
  if (directory_.isEmpty() || stopped_) return false;
  stopped_ = true;
  timer_.stop();
  // The window ends, so the copy has no owner any more, even while the process still runs.
  owner_ = RecoveryOwner{};
  kept_ = Write();
  return kept_;
}

bool RecoveryCopy::Write() {
  // In secret memory: a locked calendar's text never lies in the heap.
  SecretBytes plain = SerializeCalendarSecretly(document_.Record(), document_.Tab());
  // What the file held when the changes began, so that a restore applies only them.
  SecretBytes base = SerializeCalendarSecretly(document_.SavedRecord(), document_.SavedTab());
  const QString path = RecoveryCopyPath(directory_, calendar_name_, window_id_);
  const std::optional<CalendarLock>& lock = commands_.Lock();
  const bool locked = lock.has_value();
  if (path == written_path_ && plain.View() == written_plain_.View() &&
      base.View() == written_base_.View() && locked == written_locked_) {
    return true;
  }
  QString failure;
  if (MakeRecoveryDirectory(directory_)) {
    const auto sealed = [&](const SecretBytes& bytes) {
      return locked ? lock->SealWithCurrentKey(bytes.View()) : std::string(bytes.View());
    };
    const Result<FileStamp> written = WriteWholeFile(
        path, SerializeRecoveryFile({calendar_name_, owner_, sealed(plain), sealed(base)}));
    if (!written) failure = ReasonText(written);
  } else {
    failure = QString::fromUtf8(kNoDirectory).arg(VisibleText(directory_));
  }
  if (!failure.isEmpty()) {
    // Once until a copy succeeds again: the timer would otherwise show it at every change.
    if (!failure_shown_) prompts_.ShowError(QString::fromUtf8(kCopyFailed).arg(failure));
    failure_shown_ = true;
    return false;
  }
  failure_shown_ = false;
  if (!written_path_.isEmpty() && written_path_ != path) QFile::remove(written_path_);
  for (const QString& adopted : std::as_const(adopted_paths_)) {
    if (adopted != path) QFile::remove(adopted);
  }
  adopted_paths_.clear();
  written_path_ = path;
  written_plain_ = std::move(plain);
  written_base_ = std::move(base);
  written_locked_ = locked;
  return true;
}

void RecoveryCopy::RemoveFiles() {
  if (!written_path_.isEmpty()) QFile::remove(written_path_);
  written_path_.clear();
  for (const QString& adopted : std::as_const(adopted_paths_)) QFile::remove(adopted);
  adopted_paths_.clear();
  written_plain_ = SecretBytes();
  written_base_ = SecretBytes();
}

}  // namespace quindra
