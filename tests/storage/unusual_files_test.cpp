// Files a damaged disk or a mistaken name can bring: special files, huge lines, zeros.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "storage/calendar_file.h"
#include "storage/settings_file.h"
#include "tests/support/file_helpers.h"

namespace quindra {
namespace {

using testing::MakeSocket;
using testing::WriteBytes;

class UnusualFilesTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
};

// A named pipe without a writer would block the reader for good.
TEST_F(UnusualFilesTest, SpecialFilesAreNotOpened) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.tvk")).constData(), 0600), 0);
  MakeSocket(Path("socket.tvk"));
  for (const QString& name : {Path("pipe.tvk"), Path("socket.tvk"), QStringLiteral("/dev/null")}) {
    EXPECT_EQ(ReadCalendarFile(name).Status, CalendarReadStatus::kNotOpened) << name.toStdString();
    Settings settings;
    EXPECT_FALSE(ReadSettingsFile(name, settings)) << name.toStdString();
  }
}

TEST_F(UnusualFilesTest, LongDayTextIsShownInPart) {
  struct Case {
    std::string day_text;
    QString shown;
  };
  const std::string forty(40, '7');
  const Case cases[] = {
      {forty, QString::fromStdString(forty)},
      {forty + "7", QString::fromStdString(forty) + QStringLiteral("…")},
      {std::string(10'000'000, 'x'), QString(40, QLatin1Char('x')) + QStringLiteral("…")},
      // A character outside the basic plane takes two of the forty places, never one.
      {std::string(38, '7') + "\xF0\x9F\x98\x80",
       QString(38, QLatin1Char('7')) + QStringLiteral("\U0001F600")},
      {std::string(39, '7') + "\xF0\x9F\x98\x80",
       QString(39, QLatin1Char('7')) + QStringLiteral("…")},
  };
  const QString path = Path("long.tvk");
  for (const Case& c : cases) {
    WriteBytes(path, "M" + c.day_text + "\r\n");
    const CalendarReadResult result = ReadCalendarFile(path);
    EXPECT_EQ(result.Status, CalendarReadStatus::kConversionError);
    EXPECT_TRUE(result.Message.contains(QStringLiteral("»%1«").arg(c.shown)))
        << result.Message.left(200).toStdString();
  }
}

// A closing window writes the calendar under the remembered name; it must be one it can write.
TEST_F(UnusualFilesTest, SettingsNameThatNamesNoFileIsDropped) {
  const std::pair<std::string, QString> cases[] = {
      {std::string(4096, '\0'), QString()},
      {std::string("k\0.tvk", 6), QString()},
      {std::string(100'000, 'x'), QString()},
      {std::string(200, 'x'), QString(200, QLatin1Char('x'))},
  };
  const QString path = Path("Tavrik.ini");
  for (const auto& [name, expected] : cases) {
    WriteBytes(path, name + "\r\nb\r\nC\r\n");
    Settings settings;
    ASSERT_TRUE(ReadSettingsFile(path, settings));
    EXPECT_EQ(settings.CurrentFileName, expected);
    EXPECT_EQ(settings.Options,
              (DisplayOptions{.ShowPredictedFirstDays = true, .ShowPredictedOvulation = true}));
  }
}

}  // namespace
}  // namespace quindra
