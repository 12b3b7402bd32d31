#pragma once

#include <QString>

namespace quindra {

enum class ImportErrorKind {
  kUnreadable,        // the source cannot be opened or read
  kPasswordRequired,  // a ZIP protected by a password, and none was given
  kWrongPassword,
  kCancelled,
  kUnknownFormat,  // not a format we read
  kBroken,         // a format we read, but damaged or cut short
  kTooLarge,       // larger than any history; read whole it could exhaust the memory
};

// The source was read and is not something we take, as against a failure to read it: the
// command line ends with status 2 for these and with 1 for the others.
bool IsFormatFailure(ImportErrorKind kind);

struct ImportError {
  ImportErrorKind Kind = ImportErrorKind::kUnreadable;
  QString Message;  // for the user (Slovenian), naming the file
};

ImportError UnreadableError(const QString& file_name, const QString& reason);
ImportError UnknownFormatError(const QString& file_name);
// line and column 0 when not known.
ImportError BrokenError(const QString& file_name, const QString& detail, int line = 0,
                        int column = 0);
ImportError TooLargeError(const QString& file_name, long long limit_bytes);
ImportError PasswordError(const QString& file_name, ImportErrorKind kind);
ImportError CancelledError();

}  // namespace quindra
