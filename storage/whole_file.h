#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace quindra {

enum class WholeFileStatus { kRead, kNotOpened, kReadError };

struct WholeFileRead {
  WholeFileStatus Status = WholeFileStatus::kNotOpened;
  QByteArray Bytes;   // everything read, also before a read error
  QString ErrorText;  // the system's text, with kReadError
};

// Reads a file to its end. An empty name or anything but a regular file (a directory, a named
// pipe, a device) counts as not opened.
WholeFileRead ReadWholeFile(const QString& file_name);

// Replaces a file's content through a temporary file, so a failure leaves the old content.
// Throws FileError with a message for the user.
void WriteWholeFile(const QString& file_name, std::string_view bytes);

}  // namespace quindra
