/*
 * Encodes a name for system calls, refusing a NUL because a C string would end there.
 */
#include "storage/system_file_name.h"

#include <QFile>

namespace quindra {

std::optional<std::string> SystemFileName(const QString& file_name) {
  const QByteArray encoded = QFile::encodeName(file_name);
  if (encoded.isEmpty() || encoded.contains('\0')) return std::nullopt;
  return encoded.toStdString();
}

}  // namespace quindra
