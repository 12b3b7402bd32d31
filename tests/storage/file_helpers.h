#pragma once

#include <unistd.h>

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace quindra::testing {

inline void WriteBytes(const QString& path, std::string_view bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The file's bytes, or "<missing>" when it cannot be read.
inline std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

// Permissions do not stop root, so cases that rely on them run only for other users.
inline bool RunningAsRoot() { return geteuid() == 0; }

}  // namespace quindra::testing
