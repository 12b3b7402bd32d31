// A signal that ends the session closes the window through its ordinary close, which saves.
#include "app/window/session_end.h"

#include <QTest>
#include <csignal>

#include "tests/app/window_test_base.h"

namespace quindra {

class SessionEndTest : public testing::WindowTestBase {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void signalClosesAndSaves_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }

  void signalClosesAndSaves() {
    QFETCH(int, signal);
    const QString calendar = Path(QStringLiteral("new.tvk"));
    Start({calendar}, 46000);
    SessionEnd session_end(*form_);
    Click(2, 3);

    std::raise(signal);
    QTRY_VERIFY(!form_->isVisible());

    QCOMPARE(ReadFile(QStringLiteral("new.tvk")),
             "1\r\nM" + QByteArray::number(DayOf(2, 3)) + "\r\n");
    QVERIFY(ReadFile(QStringLiteral("Tavrik.ini")).startsWith(calendar.toUtf8()));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::SessionEndTest)
#include "session_end_test.moc"
