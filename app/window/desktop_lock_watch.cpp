/*
 * Turns D-Bus signals of the screen savers and logind into one lockRequested signal, and keeps a
 * sleep waiting until LetSleepGoOn is called. SetActive drives it: switching on subscribes, asks
 * logind for a delay lock and looks up the session, and switching off undoes this. The two logind
 * calls are answered later, so their replies are checked against generation_ before they touch the
 * state. One lock of the desktop can arrive by several of the signals, so lockRequested may come
 * more than once.
 */
#include "app/window/desktop_lock_watch.h"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

namespace quindra {
namespace {

constexpr char kLogin[] = "org.freedesktop.login1";
constexpr char kLoginPath[] = "/org/freedesktop/login1";
constexpr char kLoginManager[] = "org.freedesktop.login1.Manager";
constexpr char kLoginSession[] = "org.freedesktop.login1.Session";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

struct ScreenSaver {
  const char* path;
  const char* interface;
};
// KDE answers on both freedesktop paths; GNOME has its own interface.
constexpr ScreenSaver kScreenSavers[] = {
    {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
};

QString Latin1(const char* text) { return QString::fromLatin1(text); }

}  // namespace

DesktopLockWatch::DesktopLockWatch(QDBusConnection session_bus, QDBusConnection system_bus,
                                   QObject* parent)
    : QObject(parent), session_bus_(std::move(session_bus)), system_bus_(std::move(system_bus)) {}

DesktopLockWatch::~DesktopLockWatch() { SetActive(false); }

void DesktopLockWatch::SetActive(bool active) {
  // A repeated call changes nothing, so no signal is connected twice.
  if (active == active_) return;
  active_ = active;
  // Counts both switches: a call made at 1 and answered after off (2) and on (3) is dropped,
  // although active_ is true again.
  ++generation_;
  if (active) {
    Subscribe();
  } else {
    Unsubscribe();
  }
}

void DesktopLockWatch::Subscribe() {
  if (session_bus_.isConnected()) {
    for (const ScreenSaver& saver : kScreenSavers) {
      // The empty service name accepts the signal whatever bus name sends it. Unsubscribe has to
      // pass the same arguments to undo this.
      session_bus_.connect(QString(), Latin1(saver.path), Latin1(saver.interface),
                           QStringLiteral("ActiveChanged"), this, SLOT(OnScreenSaverActive(bool)));
    }
  }
  if (system_bus_.isConnected()) {
    system_bus_.connect(Latin1(kLogin), Latin1(kLoginPath), Latin1(kLoginManager),
                        QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
    TakeSleepDelay();
    FindSession();
  }
}

void DesktopLockWatch::Unsubscribe() {
  if (session_bus_.isConnected()) {
    for (const ScreenSaver& saver : kScreenSavers) {
      session_bus_.disconnect(QString(), Latin1(saver.path), Latin1(saver.interface),
                              QStringLiteral("ActiveChanged"), this,
                              SLOT(OnScreenSaverActive(bool)));
    }
  }
  if (system_bus_.isConnected()) {
    system_bus_.disconnect(Latin1(kLogin), Latin1(kLoginPath), Latin1(kLoginManager),
                           QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
  }
  ForgetSession();
  sleep_delay_ = QDBusUnixFileDescriptor();  // closing our copy lets the sleep go on
  sleep_waits_ = false;
}

// logind holds a sleep until every delay lock's descriptor is closed, at most its own limit.
void DesktopLockWatch::TakeSleepDelay() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      Latin1(kLogin), Latin1(kLoginPath), Latin1(kLoginManager), QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep") << QStringLiteral("Quindra")
       << QString::fromUtf8("Zaklepanje koledarja pred spanjem") << QStringLiteral("delay");
  auto* watcher = new QDBusPendingCallWatcher(system_bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation = generation_](QDBusPendingCallWatcher* call_watcher) {
            call_watcher->deleteLater();
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call_watcher;
            // A dropped reply takes its descriptor with it, so no delay stays held after a switch
            // off. An error leaves sleep_delay_ as it was, and if that is invalid the next wake
            // tries again.
            if (generation != generation_ || reply.isError()) return;
            sleep_delay_ = reply.value();
          });
}

void DesktopLockWatch::FindSession() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      Latin1(kLogin), Latin1(kLoginPath), Latin1(kLoginManager), QStringLiteral("GetSessionByPID"));
  // logind takes the process id as an unsigned 32-bit number; a plain int would be sent as another
  // D-Bus type and not match the method.
  call << static_cast<quint32>(::getpid());
  auto* watcher = new QDBusPendingCallWatcher(system_bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation = generation_](QDBusPendingCallWatcher* call_watcher) {
            call_watcher->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *call_watcher;
            if (generation != generation_ || reply.isError()) return;
            WatchSession(reply.value().path());
          });
}

void DesktopLockWatch::WatchSession(const QString& path) {
  // The old session is disconnected while session_path_ still names it, since a disconnect needs
  // the path of its connect.
  ForgetSession();
  session_path_ = path;
  system_bus_.connect(Latin1(kLogin), session_path_, Latin1(kProperties),
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(OnSessionPropertiesChanged(QString, QVariantMap, QStringList)));
  system_bus_.connect(Latin1(kLogin), session_path_, Latin1(kLoginSession), QStringLiteral("Lock"),
                      this, SLOT(OnSessionLock()));
}

void DesktopLockWatch::ForgetSession() {
  // The path is empty until FindSession's reply has come, and again after the clear below, so a
  // second call does nothing.
  if (session_path_.isEmpty()) return;
  system_bus_.disconnect(Latin1(kLogin), session_path_, Latin1(kProperties),
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(OnSessionPropertiesChanged(QString, QVariantMap, QStringList)));
  system_bus_.disconnect(Latin1(kLogin), session_path_, Latin1(kLoginSession),
                         QStringLiteral("Lock"), this, SLOT(OnSessionLock()));
  session_path_.clear();
}

void DesktopLockWatch::OnScreenSaverActive(bool active) {
  if (active_ && active) emit lockRequested();
}

void DesktopLockWatch::OnSessionLock() {
  if (active_) emit lockRequested();
}

void DesktopLockWatch::OnSessionPropertiesChanged(const QString& interface,
                                                  const QVariantMap& changed,
                                                  const QStringList& /*invalidated*/) {
  // Changes to the session object's other interfaces come by the same signal.
  if (!active_ || interface != Latin1(kLoginSession)) return;
  // A missing key gives an invalid QVariant, which reads as false: changes of other properties and
  // an unlock both request nothing.
  if (changed.value(QStringLiteral("LockedHint")).toBool()) emit lockRequested();
}

// Before the sleep the calendar locks, then the delay goes; after it a new delay is taken.
void DesktopLockWatch::OnPrepareForSleep(bool start) {
  if (!active_) return;
  if (!start) {
    sleep_waits_ = false;
    // The delay is still held if the computer woke before LetSleepGoOn was called; it then serves
    // the next sleep.
    if (!sleep_delay_.isValid()) TakeSleepDelay();
    return;
  }
  // Set before the signal: a slot that locks at once may call LetSleepGoOn inside the emit, which
  // would return early and keep the delay if the flag were still false.
  sleep_waits_ = true;
  emit lockRequested();
}

void DesktopLockWatch::LetSleepGoOn() {
  // A lock made for another reason must keep the delay, which the next sleep will need.
  if (!sleep_waits_) return;
  sleep_waits_ = false;
  sleep_delay_ = QDBusUnixFileDescriptor();
}

}  // namespace quindra
