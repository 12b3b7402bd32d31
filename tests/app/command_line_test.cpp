#include "app/cli/command_line.h"

#include <QTest>
#include <vector>

namespace quindra {

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // A name whose bytes the system's encoding cannot hold is refused instead of opening or
  // creating a file of another name.
  void unrepresentableCalendarName_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("refused");
    QTest::newRow("none") << QByteArrayList{} << false;
    QTest::newRow("plain") << QByteArrayList{"/tmp/k.tvk"} << false;
    QTest::newRow("UTF-8") << QByteArrayList{"/tmp/koledar\xc4\x8d.tvk"} << false;
    QTest::newRow("Latin-2 byte") << QByteArrayList{"/tmp/koledar\xe8.tvk"} << true;
    QTest::newRow("after an option") << QByteArrayList{"--", "k\xff.tvk"} << true;
  }

  void unrepresentableCalendarName() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, refused);
    QByteArrayList storage{"quindra"};
    storage += arguments;
    std::vector<char*> argv;
    for (QByteArray& argument : storage) argv.push_back(argument.data());
    const auto name = UnrepresentableCalendarArgument(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(name.has_value(), refused);
    if (refused) QVERIFY(name->contains(QStringLiteral(".tvk")));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::CommandLineTest)
#include "command_line_test.moc"
