/*
 * Checks the settings storage in two layers: the conversion between bytes and a file name with
 * three display options, then the functions that read and write the file and deal with encoding.
 * In the text form the first line is the name; on each later line the first letter picks an option
 * and its case the value. The file tests share a fixture with a temporary folder and preloaded
 * settings, so a read that fails must leave those values in place.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "storage/whole_file.h"
#include "tests/support/file_helpers.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using testing::ReadBytes;
using testing::RunningAsRoot;
using testing::WriteBytes;

// Not the start-up options, so that an option left alone shows.
constexpr DisplayOptions kIncoming{
    .ShowPredictedFirstDays = false, .ShowPredictedOvulation = true, .ShowFertileDays = true};

// bytes is the input; file_name and options are what ParseSettings must leave in its two output
// arguments.
struct ParseCase {
  const char* name;
  std::string bytes;
  std::string file_name;
  DisplayOptions options;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of dumping the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSettingsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettingsTest, FirstLineNamesTheFileLaterLinesSetOptions) {
  const ParseCase& c = GetParam();
  // Both outputs start with values that would show a missed update: even an empty first line must
  // replace the name, while an option that no line mentions keeps its incoming value.
  std::string file_name = "previous";
  DisplayOptions options = kIncoming;
  ParseSettings(c.bytes, file_name, options);
  EXPECT_EQ(file_name, c.file_name);
  EXPECT_EQ(options, c.options);
}

// AnyOrderLastWins starts from first days off, ovulation on and fertile days on. The line c clears
// ovulation, B sets fertile days, A sets first days, b clears fertile days, a clears first days
// and the last A sets them again, which leaves only first days on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSettingsTest,
    ::testing::Values(ParseCase{"ZeroLength", "", "", kIncoming},
                      ParseCase{"OnlyName", "/home/ana/a.tvk\r\n", "/home/ana/a.tvk", kIncoming},
                      ParseCase{"EmptyName", "\r\nA\r\n", "", {true, true, true}},
                      ParseCase{"OptionLetterAsName", "A\r\n", "A", kIncoming},
                      ParseCase{"AnyOrderLastWins",
                                "k.tvk\r\nc\r\nB\r\nA\r\nb\r\na\r\nA\r\n",
                                "k.tvk",
                                {.ShowPredictedFirstDays = true,
                                 .ShowPredictedOvulation = false,
                                 .ShowFertileDays = false}},
                      ParseCase{
                          "RestOfLineIgnored", "k\nAbc\ncapital\nbx\n", "k", {true, false, false}},
                      ParseCase{"OtherLinesIgnored", "k\n\nx\nD\n d\n", "k", kIncoming},
                      ParseCase{"LowerCaseClears", "k\na\nb\nc", "k", {false, false, false}},
                      ParseCase{"NameBytesKept", "/home/\xC5\xBE/\xE8.tvk\r\n",
                                "/home/\xC5\xBE/\xE8.tvk", kIncoming}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The lines do not follow the member order: B is fertile days and C is ovulation, although
// ovulation is declared first. So {false, true, false} gives a, b, C.
TEST(SerializeSettingsTest, NameThenMenstruationFertileOvulation) {
  struct Case {
    std::string file_name;
    DisplayOptions options;
    std::string bytes;
  };
  const Case cases[] = {
      {"/home/ana/k.tvk", {true, false, false}, "/home/ana/k.tvk\r\nA\r\nb\r\nc\r\n"},
      {"",
       {.ShowPredictedFirstDays = false, .ShowPredictedOvulation = true, .ShowFertileDays = false},
       "\r\na\r\nb\r\nC\r\n"},
      {"k",
       {.ShowPredictedFirstDays = false, .ShowPredictedOvulation = false, .ShowFertileDays = true},
       "k\r\na\r\nB\r\nc\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SerializeSettings(c.file_name, c.options), c.bytes);
  }
}

class SettingsFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  // Preloaded so that a failed read can be seen to change neither the name nor the options.
  Settings settings_{QStringLiteral("before"), kIncoming};
};

TEST_F(SettingsFileTest, MissingFileIsNotReadAndChangesNothing) {
  // A folder under the given name must count as unreadable, just like a name that does not exist.
  QDir(dir_.path()).mkdir(QStringLiteral("folder"));
  for (const QString& path : {Path(QStringLiteral("Tavrik.ini")), Path(QStringLiteral("folder"))}) {
    EXPECT_FALSE(ReadSettingsFile(path, settings_));
    EXPECT_EQ(settings_.CurrentFileName, QStringLiteral("before"));
    EXPECT_EQ(settings_.Options, kIncoming);
  }
}

TEST_F(SettingsFileTest, ZeroLengthFileGivesEmptyName) {
  const QString path = Path(QStringLiteral("Tavrik.ini"));
  WriteBytes(path, "");
  // An empty file is a successful read, unlike a missing one: the name becomes empty, and the
  // options stay because no line sets them.
  EXPECT_TRUE(ReadSettingsFile(path, settings_));
  EXPECT_EQ(settings_.CurrentFileName, QString());
  EXPECT_EQ(settings_.Options, kIncoming);
}

TEST_F(SettingsFileTest, WrittenSettingsReadBack) {
  // The fallback location may not exist yet.
  const QString path = Path(QStringLiteral("config/quindra/Tavrik.ini"));
  const Settings written{
      QStringLiteral("/home/žana/koledar.tvk"),
      {.ShowPredictedFirstDays = false, .ShowPredictedOvulation = true, .ShowFertileDays = false}};
  ASSERT_TRUE(testing::Ok(WriteSettingsFile(path, written)));
  // The name is stored as UTF-8, with ž as C5 BE. The literal is split after BE because a hex
  // escape swallows every hex digit that follows, and the next letter, a, is one.
  EXPECT_EQ(ReadBytes(path),
            "/home/\xC5\xBE"
            "ana/koledar.tvk\r\na\r\nb\r\nC\r\n");

  Settings read;
  EXPECT_TRUE(ReadSettingsFile(path, read));
  EXPECT_EQ(read.CurrentFileName, written.CurrentFileName);
  EXPECT_EQ(read.Options, written.Options);
}

TEST_F(SettingsFileTest, FailedWriteSaysWhyAndKeepsOldFile) {
  // A plain file stands where the path needs a folder. That makes the write fail for root too,
  // which missing permissions would not.
  const QString blocker = Path(QStringLiteral("plain"));
  WriteBytes(blocker, "x");
  const QString path = blocker + QStringLiteral("/Tavrik.ini");
  const QString reason = testing::ReasonOf(WriteSettingsFile(path, settings_));
  EXPECT_TRUE(reason.contains(path)) << reason.toStdString();
  EXPECT_EQ(ReadBytes(blocker), "x");
}

// A name is remembered only when the next start reaches the same file with it.
TEST_F(SettingsFileTest, NameThatCannotComeBackIsNotRemembered) {
  struct Case {
    QString name;
    std::string first_line;
  };
  // A line feed in the name would end the first line early: /tmp/a\nb.tvk would come back as
  // /tmp/a, another file. Such a name is written as an empty line, and the write still succeeds
  // and saves the options.
  const Case cases[] = {
      {QStringLiteral("/home/žana/k.tvk"),
       "/home/\xC5\xBE"
       "ana/k.tvk"},
      {QStringLiteral("/tmp/a\nb.tvk"), ""},
      {QStringLiteral("/tmp/a\rb.tvk"), ""},
      {QStringLiteral("/tmp/a\r\n"), ""},
  };
  const QString path = Path(QStringLiteral("Tavrik.ini"));
  for (const Case& c : cases) {
    ASSERT_TRUE(testing::Ok(WriteSettingsFile(path, Settings{c.name, kIncoming})));
    EXPECT_EQ(ReadBytes(path), c.first_line + "\r\na\r\nB\r\nC\r\n");
  }
}

TEST_F(SettingsFileTest, NameReadIsTakenOnlyWhenTheEncodingCarriesIt) {
  struct Case {
    std::string bytes;
    QString name;
  };
  // E8 and C5 without a continuation byte are not valid UTF-8, so the decoded name would lead to a
  // different file. The name is dropped, yet the read succeeds. ParseSettings itself keeps such
  // bytes, as its NameBytesKept case shows.
  const Case cases[] = {
      {"/home/\xC5\xBE"
       "ana/k.tvk\r\n",
       QStringLiteral("/home/žana/k.tvk")},
      {"/home/\xE8.tvk\r\n", QString()},
      {"/home/\xC5.tvk\r\nA\r\n", QString()},
      // A text editor's byte-order mark is not part of the name.
      {"\xEF\xBB\xBF/home/k.tvk\r\n", QStringLiteral("/home/k.tvk")},
  };
  const QString path = Path(QStringLiteral("Tavrik.ini"));
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    // Starts from the name "before", so an empty result proves that the old name was replaced and
    // not just left alone.
    Settings read = settings_;
    EXPECT_TRUE(ReadSettingsFile(path, read));
    EXPECT_EQ(read.CurrentFileName, c.name) << c.bytes;
  }
}

TEST(NameSurvivesEncodingTest, OnlyBytesThatDecodeAndEncodeTheSame) {
  EXPECT_TRUE(NameSurvivesEncoding(""));
  EXPECT_TRUE(NameSurvivesEncoding("/home/ana/k.tvk"));
  EXPECT_TRUE(NameSurvivesEncoding("/home/\xC5\xBE"));
  EXPECT_FALSE(NameSurvivesEncoding("/home/\xE8"));
  EXPECT_FALSE(NameSurvivesEncoding("\xC5"));
  // These bytes follow the UTF-8 pattern for U+D800, but surrogates have no valid UTF-8 form, so
  // decoding cannot preserve them.
  EXPECT_FALSE(NameSurvivesEncoding("\xED\xA0\x80"));  // an encoded surrogate
}

TEST_F(SettingsFileTest, SettingsFileTooLargeIsNotRead) {
  const QString path = Path(QStringLiteral("Tavrik.ini"));
  WriteBytes(path, "k.tvk\r\na\r\n");
  // Grows the file to one byte over the limit. The valid lines at its start must not be applied
  // either.
  ASSERT_TRUE(QFile::resize(path, kMaxTextFileSize + 1));
  EXPECT_FALSE(ReadSettingsFile(path, settings_));
  EXPECT_EQ(settings_.CurrentFileName, QStringLiteral("before"));
  EXPECT_EQ(settings_.Options, kIncoming);
}

// Only a portable copy keeps its settings beside the program: a writable program directory
// (a run as root) is not enough.
TEST_F(SettingsFileTest, PathBesideProgramOnlyWhenTheFileIsThere) {
  const QString with_slash = dir_.path() + QLatin1Char('/');
  const QString beside = with_slash + QStringLiteral("Tavrik.ini");
  // Test mode moves the standard locations away from the user's real configuration. It has to be
  // on before the expected path is asked for, or the two paths would differ.
  QStandardPaths::setTestModeEnabled(true);
  const QString in_configuration =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
      QStringLiteral("/Tavrik.ini");
  EXPECT_EQ(SettingsFilePath(with_slash), in_configuration);

  // An empty file is enough, since its presence decides and not its content. The folder was just
  // as writable before, when the configuration path was chosen.
  WriteBytes(beside, "");
  EXPECT_EQ(SettingsFilePath(with_slash), beside);
  // The program directory may come with or without a closing slash; the resulting path is the
  // same.
  EXPECT_EQ(SettingsFilePath(dir_.path()), beside);
}

}  // namespace
}  // namespace quindra
