// A signal or the end of the session closes the window. Ctrl-C closes it as its close button
// does; SIGTERM, SIGHUP and a session end without interaction never wait for an answer: what
// needs no question is saved, the rest stays in the recovery copy for the next start.
#include "app/window/session_end.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "tests/app/dialogs_on_screen.h"
#include "tests/app/window_test_base.h"

namespace quindra {

class SessionEndTest : public testing::WindowTestBase {
  Q_OBJECT

 private:
  // Whatever start-up showed (the first-use message) is forgotten.
  void StartWithSessionEnd(const QStringList& arguments) {
    Start(arguments, 46000);
    session_end_ = std::make_unique<SessionEnd>(*form_);
    prompts_.events.clear();
  }

  std::unique_ptr<SessionEnd> session_end_;
  testing::DialogsOnScreen dialogs_;

 private slots:
  void init() {
    SetUpWindow();
    dialogs_ = testing::DialogsOnScreen();
    other_prompts_ = nullptr;
  }
  void cleanup() {
    TearDownWindow();
    session_end_.reset();
  }

  void signalClosesAndSaves_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }

  void signalClosesAndSaves() {
    QFETCH(int, signal);
    const QString calendar = Path(QStringLiteral("new.tvk"));
    StartWithSessionEnd({calendar});
    Click(2, 3);

    std::raise(signal);
    QTRY_VERIFY(!form_->isVisible());

    QCOMPARE(ReadFile(QStringLiteral("new.tvk")),
             "1\r\nM" + QByteArray::number(DayOf(2, 3)) + "\r\n");
    QVERIFY(ReadFile(QStringLiteral("Tavrik.ini")).startsWith(calendar.toUtf8()));
    QVERIFY(RecoveryCopies().isEmpty());
  }

  void questionDueAtSignalKeepsMarksForNextStart_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("named");
    QTest::newRow("SIGTERM, the file changed on disk") << SIGTERM << true;
    QTest::newRow("SIGHUP, no file name") << SIGHUP << false;
  }

  // No dialog may wait for someone who has gone; the next start offers the marks back.
  void questionDueAtSignalKeepsMarksForNextStart() {
    QFETCH(int, signal);
    QFETCH(bool, named);
    WriteFile(QStringLiteral("k.tvk"), "1\r\n");
    const QStringList arguments =
        named ? QStringList{Path(QStringLiteral("k.tvk"))} : QStringList{};
    StartWithSessionEnd(arguments);
    Click(2, 3);
    const DayNumber day = DayOf(2, 3);
    if (named) WriteFile(QStringLiteral("k.tvk"), "2\r\n");  // another program's save

    std::raise(signal);
    QTRY_VERIFY(!form_->isVisible());

    QVERIFY(prompts_.events.empty());
    QCOMPARE(ReadFile(QStringLiteral("k.tvk")), QByteArray(named ? "2\r\n" : "1\r\n"));
    QCOMPARE(RecoveryCopies().size(), 1);

    form_.reset();
    prompts_.choices.push_back(0);  // Obnovi
    Start(arguments, 46000);
    QCOMPARE(prompts_.choice_texts.size(), 1);
    QVERIFY(prompts_.choice_texts.first().contains(QStringLiteral("Obnovi doda 1 oznako: M ")));
    QVERIFY(Record().IsMenstruationDay(day));
    QVERIFY(form_->Commands().History().Modified());
    if (!named) ExpectCancelledSaveAtClose();
  }

  void signalEndsTheQuestionOnScreen_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("named");
    QTest::newRow("SIGTERM, the close-time save dialog") << SIGTERM << false;
    QTest::newRow("SIGHUP, the close-time save dialog") << SIGHUP << false;
    QTest::newRow("SIGTERM, the failed save's question") << SIGTERM << true;
    QTest::newRow("SIGHUP, the failed save's question") << SIGHUP << true;
  }

  // A question open while closing is answered as Escape answers it and no further one comes;
  // then the window ends as a signal ends it, the marks in the recovery copy.
  void signalEndsTheQuestionOnScreen() {
    QFETCH(int, signal);
    QFETCH(bool, named);
    dialogs_.real_save = true;
    dialogs_.real_questions = true;
    other_prompts_ = &dialogs_;
    // A calendar in a folder that is not there cannot be written.
    const QStringList arguments =
        named ? QStringList{Path(QStringLiteral("missing/k.tvk"))} : QStringList{};
    Start(arguments, 46000);
    session_end_ = std::make_unique<SessionEnd>(*form_);
    Click(2, 3);

    QTimer::singleShot(200, [signal] { std::raise(signal); });
    form_->close();  // returns once the signal has ended the dialog

    QTRY_VERIFY(!form_->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const QString dialog = named ? QStringLiteral("choose") : QStringLiteral("save dialog");
    QCOMPARE(dialogs_.real_dialogs, (QStringList{dialog + QStringLiteral(" shown"),
                                                 dialog + QStringLiteral(" returned")}));
    QCOMPARE(RecoveryCopies().size(), 1);
    QVERIFY2(dialogs_.Complaint().isEmpty(), qPrintable(dialogs_.Complaint()));
  }

  void sessionEndWithoutInteractionAsksNothing() {
    StartWithSessionEnd({});
    Click(2, 3);
    bool requested = false;

    QVERIFY(session_end_->EndSession([&] {
      requested = true;
      return false;
    }));

    QVERIFY(requested);  // a calendar without a name would need the save dialog
    QVERIFY(!form_->isVisible());
    QVERIFY(prompts_.events.empty());
    QCOMPARE(RecoveryCopies().size(), 1);
  }

  void sessionEndWithInteractionAsksAndMayStay() {
    StartWithSessionEnd({});
    Click(2, 3);
    prompts_.save_files.push_back(SaveChoice{Path(QStringLiteral("missing/k.tvk"))});
    prompts_.choices.push_back(2);  // stay

    QVERIFY(!session_end_->EndSession([] { return true; }));

    QVERIFY(form_->isVisible());
    QCOMPARE(prompts_.events, (std::vector<std::string>{"save dialog", "choose"}));
    ExpectCancelledSaveAtClose();  // the failed name was not taken: the last close asks again
  }

  // Nothing to ask: the session manager is not asked for the user's attention.
  void sessionEndWithoutQuestionDueSavesUnasked() {
    const QString calendar = Path(QStringLiteral("k.tvk"));
    StartWithSessionEnd({calendar});
    Click(2, 3);
    bool requested = false;

    QVERIFY(session_end_->EndSession([&] { return requested = true; }));

    QVERIFY(!requested);
    QVERIFY(!form_->isVisible());
    QCOMPARE(ReadFile(QStringLiteral("k.tvk")),
             "1\r\nM" + QByteArray::number(DayOf(2, 3)) + "\r\n");
    QVERIFY(RecoveryCopies().isEmpty());
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::SessionEndTest)
#include "session_end_test.moc"
