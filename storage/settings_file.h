#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "core/display_options.h"
#include "core/result.h"

namespace quindra {

inline constexpr char kSettingsFileName[] = "Tavrik.ini";

struct Settings {
  QString CurrentFileName;  // the last calendar; empty when none
  DisplayOptions Options;
};

// The settings file format without the file. The first line is always the file name, kept
// as the bytes the operating system gave; later lines set options by their first character.
// Options without a line keep the values they come in with.
void ParseSettings(std::string_view bytes, std::string& file_name, DisplayOptions& options);
std::string SerializeSettings(std::string_view file_name, const DisplayOptions& options);

// Whether file name bytes come back the same through the system's encoding; a name that does
// not would open or create a different file.
bool NameSurvivesEncoding(const QByteArray& bytes);

// Reads the file into settings; false when it cannot be read (the first run), which the
// caller answers with the first-use message. The file is read whole before anything is taken,
// so a failure leaves settings as they came in. A name that could not reach the same file
// again is not taken.
bool ReadSettingsFile(const QString& path, Settings& settings);

// Writes through a temporary file. A name holding a line end is not remembered: the first
// line is then empty.
Status WriteSettingsFile(const QString& path, const Settings& settings);

// Where the settings live: beside the program only when the file is already there (a
// portable copy), otherwise in the user's configuration directory.
QString SettingsFilePath(const QString& program_directory);

}  // namespace quindra
