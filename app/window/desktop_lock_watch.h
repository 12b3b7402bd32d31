#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>

namespace quindra {

// Tells when the desktop locks the screen or the computer goes to sleep, so that a locked
// calendar locks with it: the screen savers' ActiveChanged (freedesktop and GNOME), the
// session's LockedHint and Lock (logind), and logind's PrepareForSleep, before which a delay
// lock holds the sleep until the calendar is locked. It listens only while switched on, calls
// the buses only asynchronously, and does nothing where there is no bus.
class DesktopLockWatch : public QObject {
  Q_OBJECT

 public:
  DesktopLockWatch(QDBusConnection session_bus, QDBusConnection system_bus,
                   QObject* parent = nullptr);
  ~DesktopLockWatch() override;

  void SetActive(bool active);
  bool IsActive() const { return active_; }
  // The calendar is locked: a sleep that waited for it may go on.
  void LetSleepGoOn();

 signals:
  void lockRequested();

 private slots:
  void OnScreenSaverActive(bool active);
  void OnPrepareForSleep(bool start);
  void OnSessionLock();
  void OnSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

 private:
  void Subscribe();
  void Unsubscribe();
  void TakeSleepDelay();
  void FindSession();
  void WatchSession(const QString& path);
  void ForgetSession();

  QDBusConnection session_bus_;
  QDBusConnection system_bus_;
  bool active_ = false;
  // Replies to calls made before the last switch off are dropped.
  std::uint64_t generation_ = 0;
  QString session_path_;
  QDBusUnixFileDescriptor sleep_delay_;
  bool sleep_waits_ = false;
};

}  // namespace quindra
