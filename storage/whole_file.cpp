#include "storage/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "storage/file_error.h"

namespace quindra {

namespace {

[[noreturn]] void ThrowWriteError(const QString& file_name, const QString& error_text) {
  const QString message =
      QStringLiteral("Datoteke »%1« ni mogoče shraniti: %2").arg(file_name, error_text);
  throw FileError(message.toStdString());
}

}  // namespace

WholeFileRead ReadWholeFile(const QString& file_name) {
  WholeFileRead result;
  // Only a regular file holds a calendar: a directory holds none, and opening a named pipe
  // would wait for a writer that never comes.
  if (file_name.isEmpty() || !QFileInfo(file_name).isFile()) return result;
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) return result;
  result.Bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.Status = WholeFileStatus::kReadError;
    result.ErrorText = file.errorString();
    return result;
  }
  result.Status = WholeFileStatus::kRead;
  return result;
}

void WriteWholeFile(const QString& file_name, std::string_view bytes) {
  QSaveFile file(file_name);
  // Buffered, a failure in the final flush (a full disk) would not stop the commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    ThrowWriteError(file_name, file.errorString());
  }
  // A short write reports no error; the next attempt brings the system's reason.
  while (!bytes.empty()) {
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written <= 0) {
      const QString error_text = file.errorString();
      file.cancelWriting();
      ThrowWriteError(file_name, error_text);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!file.commit()) ThrowWriteError(file_name, file.errorString());
}

}  // namespace quindra
