// The watch of the desktop's lock on a private bus, with a stand-in for logind: the screen
// savers' and the session's locks ask for the calendar's lock, a sleep waits for it on a delay
// lock, and a watch switched off hears and holds nothing.
#include "app/window/desktop_lock_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace quindra {
namespace {

constexpr char kSessionPath[] = "/org/freedesktop/login1/session/c1";

// Whether the other ends of the pipe are all closed: the sleep may go on.
bool Released(int read_end) {
  pollfd polled{read_end, POLLIN, 0};
  if (::poll(&polled, 1, 0) != 1) return false;
  char byte = 0;
  return ::read(read_end, &byte, 1) == 0;
}

}  // namespace

// Hands out each delay lock as the write end of a pipe and puts every process in one session.
class FakeLogin : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

 public:
  ~FakeLogin() override {
    if (delay_read_end >= 0) ::close(delay_read_end);
  }

  int delay_read_end = -1;
  QStringList inhibits;

 public slots:
  QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& /*who*/,
                                  const QString& /*why*/, const QString& mode) {
    inhibits << what + QLatin1Char(':') + mode;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    if (delay_read_end >= 0) ::close(delay_read_end);
    delay_read_end = ends[0];
    QDBusUnixFileDescriptor handed(ends[1]);  // a copy of its own
    ::close(ends[1]);
    return handed;
  }
  QDBusObjectPath GetSessionByPID(uint /*pid*/) {
    return QDBusObjectPath(QString::fromLatin1(kSessionPath));
  }
};

class DesktopLockWatchTest : public QObject {
  Q_OBJECT

 private:
  void Send(const char* path, const char* interface, const char* name, const QVariantList& args) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(path), QString::fromLatin1(interface), QString::fromLatin1(name));
    signal.setArguments(args);
    QVERIFY(login_bus_->send(signal));
  }
  // Signals from one sender arrive in order: once this one is heard, those before it were too.
  void SendGnomeLock() {
    Send("/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", {true});
  }
  // Switched on, once the bus has the watch's subscriptions and the session's path is back: a
  // call answered by the bus comes after every message sent before it.
  void SwitchOn() {
    watch_->SetActive(true);
    QTest::qWait(100);
    watched_bus_->interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));
  }

  QProcess daemon_;
  std::unique_ptr<QDBusConnection> watched_bus_;
  std::unique_ptr<QDBusConnection> login_bus_;
  std::unique_ptr<FakeLogin> login_;
  std::unique_ptr<DesktopLockWatch> watch_;

 private slots:
  void init() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) QSKIP("dbus-daemon is not installed");
    daemon_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    QVERIFY(daemon_.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    watched_bus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, QStringLiteral("watched")));
    login_bus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, QStringLiteral("login")));
    QVERIFY(watched_bus_->isConnected() && login_bus_->isConnected());
    login_ = std::make_unique<FakeLogin>();
    QVERIFY(login_bus_->registerService(QStringLiteral("org.freedesktop.login1")));
    QVERIFY(login_bus_->registerObject(QStringLiteral("/org/freedesktop/login1"), login_.get(),
                                       QDBusConnection::ExportAllSlots));
    watch_ = std::make_unique<DesktopLockWatch>(*watched_bus_, *watched_bus_);
  }

  void cleanup() {
    watch_.reset();
    login_.reset();
    watched_bus_.reset();
    login_bus_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("watched"));
    QDBusConnection::disconnectFromBus(QStringLiteral("login"));
    daemon_.kill();
    daemon_.waitForFinished();
  }

  void desktopLocksAskForTheCalendarsLock_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("interface");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariantList>("locking");
    QTest::addColumn<QVariantList>("not_locking");
    const QVariantList on{true};
    const QVariantList off{false};
    QTest::newRow("freedesktop screen saver")
        << QByteArray("/org/freedesktop/ScreenSaver") << QByteArray("org.freedesktop.ScreenSaver")
        << QByteArray("ActiveChanged") << on << off;
    QTest::newRow("KDE's screen saver path")
        << QByteArray("/ScreenSaver") << QByteArray("org.freedesktop.ScreenSaver")
        << QByteArray("ActiveChanged") << on << off;
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    QTest::newRow("the session's LockedHint")
        << QByteArray(kSessionPath) << QByteArray("org.freedesktop.DBus.Properties")
        << QByteArray("PropertiesChanged")
        << QVariantList{session, QVariantMap{{QStringLiteral("LockedHint"), true}}, QStringList{}}
        << QVariantList{session, QVariantMap{{QStringLiteral("LockedHint"), false}}, QStringList{}};
  }

  void desktopLocksAskForTheCalendarsLock() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, interface);
    QFETCH(QByteArray, name);
    QFETCH(QVariantList, locking);
    QFETCH(QVariantList, not_locking);
    QSignalSpy asked(watch_.get(), &DesktopLockWatch::lockRequested);
    SwitchOn();
    QTRY_COMPARE(login_->inhibits, QStringList{QStringLiteral("sleep:delay")});

    Send(path, interface, name, not_locking);
    SendGnomeLock();
    QTRY_COMPARE(asked.count(), 1);
    Send(path, interface, name, locking);
    QTRY_COMPARE(asked.count(), 2);

    watch_->SetActive(false);
    Send(path, interface, name, locking);
    SwitchOn();
    SendGnomeLock();
    QTRY_COMPARE(asked.count(), 3);
  }

  // The sleep waits on the delay lock until the calendar is locked; after it a new one is
  // taken, and a watch switched off holds none.
  void sleepWaitsForTheLock() {
    QSignalSpy asked(watch_.get(), &DesktopLockWatch::lockRequested);
    SwitchOn();
    QTRY_VERIFY(login_->delay_read_end >= 0);
    QVERIFY(!Released(login_->delay_read_end));

    Send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {true});
    QTRY_COMPARE(asked.count(), 1);
    QVERIFY(!Released(login_->delay_read_end));
    watch_->LetSleepGoOn();
    QTRY_VERIFY(Released(login_->delay_read_end));

    Send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false});
    QTRY_COMPARE(login_->inhibits.size(), 2);
    QTest::qWait(100);
    QVERIFY(!Released(login_->delay_read_end));
    watch_->SetActive(false);
    QTRY_VERIFY(Released(login_->delay_read_end));
  }

  void withoutABusNothingHappens() {
    DesktopLockWatch watch(QDBusConnection(QStringLiteral("none")),
                           QDBusConnection(QStringLiteral("none")));
    watch.SetActive(true);
    watch.LetSleepGoOn();
    watch.SetActive(false);
    QVERIFY(!watch.IsActive());
  }
};

}  // namespace quindra

QTEST_GUILESS_MAIN(quindra::DesktopLockWatchTest)
#include "desktop_lock_watch_test.moc"
