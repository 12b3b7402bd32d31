#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <climits>
#include <string>
#include <vector>

#include "storage/text_lines.h"
#include "storage/whole_file.h"

namespace quindra {

namespace {

void ApplyOptionLine(const std::string& line, DisplayOptions& options) {
  if (line.empty()) return;
  switch (line.front()) {
    case 'A':
      options.NapovejM = true;
      break;
    case 'a':
      options.NapovejM = false;
      break;
    case 'B':
      options.NapovejP = true;
      break;
    case 'b':
      options.NapovejP = false;
      break;
    case 'C':
      options.NapovejO = true;
      break;
    case 'c':
      options.NapovejO = false;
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

}  // namespace

void ParseSettings(std::string_view bytes, std::string& file_name, DisplayOptions& options) {
  const std::vector<std::string> lines = SplitTextLines(bytes);
  file_name = lines.empty() ? std::string() : lines.front();
  for (std::size_t index = 1; index < lines.size(); ++index) ApplyOptionLine(lines[index], options);
}

std::string SerializeSettings(std::string_view file_name, const DisplayOptions& options) {
  // The option lines go menstruation, fertile days, ovulation: not the menu's order.
  return JoinTextLines({std::string(file_name), options.NapovejM ? "A" : "a",
                        options.NapovejP ? "B" : "b", options.NapovejO ? "C" : "c"});
}

bool ReadSettingsFile(const QString& path, Settings& settings) {
  const WholeFileRead file = ReadWholeFile(path);
  if (file.Status != WholeFileStatus::kRead) return false;
  std::string file_name;
  ParseSettings(std::string_view(file.Bytes.constData(), std::size_t(file.Bytes.size())), file_name,
                settings.Options);
  if (!CanNameAFile(file_name)) file_name.clear();
  settings.CurrentFileName = QFile::decodeName(QByteArray::fromStdString(file_name));
  return true;
}

void WriteSettingsFile(const QString& path, const Settings& settings) {
  // The fallback location in the user's configuration may not exist yet.
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray file_name = QFile::encodeName(settings.CurrentFileName);
  WriteWholeFile(path, SerializeSettings(
                           std::string_view(file_name.constData(), std::size_t(file_name.size())),
                           settings.Options));
}

QString SettingsFilePath(const QString& program_directory) {
  QString directory = program_directory;
  if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
  const QString beside_program = directory + QLatin1String(kSettingsFileName);
  if (QFileInfo::exists(beside_program) || QFileInfo(directory).isWritable()) {
    return beside_program;
  }
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
         QLatin1String(kSettingsFileName);
}

}  // namespace quindra
