// A window killed outright (SIGKILL) loses no mark it showed for more than a second: the next
// start finds the recovery copy and offers it back. The killed window is this program run again
// with --window-to-kill, in a process of its own.
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "tests/app/window_test_base.h"

namespace quindra {
namespace {

constexpr DayNumber kToday = 46000;
constexpr char kChildOption[] = "--window-to-kill";

// The child: the window as a test starts it, on the scratch directory it is given; a click,
// then it reports the day and waits for its end.
int RunWindowToKill(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[2]);
  testing::FakePrompts prompts;
  StartupContext context;
  context.arguments = {dir + QStringLiteral("/k.tvk")};
  context.settings_path = dir + QStringLiteral("/Tavrik.ini");
  context.today = kToday;
  context.date_text = DayMonthYearText;
  context.prompts = &prompts;
  context.recovery_directory = dir + QStringLiteral("/state/quindra");
  MainWindow form(std::move(context));
  form.show();
  auto* grid = form.findChild<CalendarGrid*>(QStringLiteral("calendarGrid"));
  const QModelIndex cell = grid->model()->index(2, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  std::printf("clicked %d\n", static_cast<int>(*CellDay(form.View(), 2, 3)));
  std::fflush(stdout);
  return app.exec();
}

}  // namespace

class RecoveryKillTest : public testing::WindowTestBase {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void killedWindowsMarksComeBack() {
    WriteFile(QStringLiteral("k.tvk"), "1\r\n");
    WriteFile(QStringLiteral("Tavrik.ini"), "\r\n");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kChildOption), dir_->path()});
    QVERIFY(child.waitForStarted());
    QByteArray line;
    while (!line.contains('\n') && child.waitForReadyRead(20'000)) line += child.readAll();
    QVERIFY2(line.startsWith("clicked "), line.constData());
    const DayNumber day = static_cast<DayNumber>(line.mid(8).trimmed().toInt());

    QTest::qWait(1200);  // the mark has been shown for more than a second
    child.kill();
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(ReadFile(QStringLiteral("k.tvk")), QByteArray("1\r\n"));

    prompts_.choices.push_back(0);  // Obnovi
    Start({Path(QStringLiteral("k.tvk"))}, kToday);
    QCOMPARE(prompts_.events, (std::vector<std::string>{"choose safely"}));
    QVERIFY(prompts_.choice_texts.first().contains(QStringLiteral("Obnovi doda 1 oznako: M ")));
    QVERIFY(Record().IsMenstruationDay(day));
    // Obnovi is a step of its own that Undo takes back.
    auto* undo = Child<QAction>("undoAction");
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Razveljavi: Obnovitev iz kopije"));
    undo->trigger();
    QVERIFY(!Record().IsMenstruationDay(day));
    Child<QAction>("redoAction")->trigger();
    QVERIFY(Record().IsMenstruationDay(day));
    QVERIFY(form_->close());
    QCOMPARE(ReadFile(QStringLiteral("k.tvk")), "1\r\nM" + QByteArray::number(day) + "\r\n");
    QVERIFY(RecoveryCopies().isEmpty());
  }
};

}  // namespace quindra

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], quindra::kChildOption) == 0) {
    return quindra::RunWindowToKill(argc, argv);
  }
  QApplication app(argc, argv);
  quindra::RecoveryKillTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "recovery_kill_test.moc"
