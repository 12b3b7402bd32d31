#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <climits>
#include <string>

#include "storage/text_lines.h"
#include "storage/whole_file.h"

namespace quindra {

namespace {

void ApplyOptionLine(const std::string& line, DisplayOptions& options) {
  if (line.empty()) return;
  switch (line.front()) {
    case 'A':
      options.ShowPredictedFirstDays = true;
      break;
    case 'a':
      options.ShowPredictedFirstDays = false;
      break;
    case 'B':
      options.ShowFertileDays = true;
      break;
    case 'b':
      options.ShowFertileDays = false;
      break;
    case 'C':
      options.ShowPredictedOvulation = true;
      break;
    case 'c':
      options.ShowPredictedOvulation = false;
      break;
    default:
      break;
  }
}

// A damaged settings file (zeros left by a crash, junk) must not leave a name that closing
// could never write, as the window then could not be closed.
bool CanNameAFile(const std::string& name) {
  return name.find('\0') == std::string::npos && name.size() < PATH_MAX;
}

// A line end in the name would split the first line, and the next start would take a
// different file, or create a stray one.
bool CanBeStoredOnALine(const QString& name) {
  return !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n'));
}

}  // namespace

bool NameSurvivesEncoding(const QByteArray& bytes) {
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

void ParseSettings(std::string_view bytes, std::string& file_name, DisplayOptions& options) {
  TextLineReader reader(bytes);
  std::string line;
  file_name = reader.Next(line) ? line : std::string();
  while (reader.Next(line)) ApplyOptionLine(line, options);
}

std::string SerializeSettings(std::string_view file_name, const DisplayOptions& options) {
  // The option lines go menstruation, fertile days, ovulation: not the menu's order.
  return JoinTextLines({std::string(file_name), options.ShowPredictedFirstDays ? "A" : "a",
                        options.ShowFertileDays ? "B" : "b",
                        options.ShowPredictedOvulation ? "C" : "c"});
}

bool ReadSettingsFile(const QString& path, Settings& settings) {
  const WholeFileRead file = ReadWholeFile(path);
  if (file.Status != WholeFileStatus::kRead) return false;
  std::string file_name;
  ParseSettings(WithoutByteOrderMark(file.Bytes), file_name, settings.Options);
  const QByteArray name_bytes = QByteArray::fromStdString(file_name);
  // A name the system's encoding cannot carry would come back as another name.
  const bool usable = CanNameAFile(file_name) && NameSurvivesEncoding(name_bytes);
  settings.CurrentFileName = usable ? QFile::decodeName(name_bytes) : QString();
  return true;
}

Status WriteSettingsFile(const QString& path, const Settings& settings) {
  // The fallback location in the user's configuration may not exist yet.
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray file_name = CanBeStoredOnALine(settings.CurrentFileName)
                                   ? QFile::encodeName(settings.CurrentFileName)
                                   : QByteArray();
  const Result<FileStamp> written = WriteWholeFile(
      path,
      SerializeSettings(std::string_view(file_name.constData(), std::size_t(file_name.size())),
                        settings.Options));
  if (!written) return written.failure();
  return Succeeded();
}

QString SettingsFilePath(const QString& program_directory) {
  QString directory = program_directory;
  if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
  const QString beside_program = directory + QLatin1String(kSettingsFileName);
  // A writable program directory is not enough: run once as root, the program would leave in
  // /usr/bin a file that every user then reads and none can write.
  if (QFileInfo(beside_program).exists()) return beside_program;
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
         QLatin1String(kSettingsFileName);
}

}  // namespace quindra
