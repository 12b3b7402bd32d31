#include "storage/free_file_name.h"

#include <sys/stat.h>

#include <QRegularExpression>
#include <cerrno>
#include <optional>
#include <string>

#include "storage/system_file_name.h"

namespace quindra {

namespace {

// Far beyond any folder a person keeps; a name that cannot even be asked about counts as taken.
constexpr int kLastNumber = 100'000;

// A dangling symbolic link counts as taken: a save under its name would create its target.
bool Taken(const QString& file_name) {
  const std::optional<std::string> path = SystemFileName(file_name);
  struct stat status {};
  return !path || lstat(path->c_str(), &status) == 0 || errno != ENOENT;
}

}  // namespace

QString FreeNameBeside(const QString& file_name) {
  const qsizetype name_start = file_name.lastIndexOf(QLatin1Char('/')) + 1;
  const qsizetype dot = file_name.lastIndexOf(QLatin1Char('.'));
  // A name that is all extension (".tvk") has none.
  const qsizetype split = dot > name_start ? dot : file_name.size();
  QString stem = file_name.left(split);
  const QString extension = file_name.mid(split);
  int number = 2;
  static const QRegularExpression kNumbered(QStringLiteral(" \\(([0-9]{1,5})\\)$"));
  if (const QRegularExpressionMatch match = kNumbered.match(stem); match.hasMatch()) {
    number = match.captured(1).toInt() + 1;
    stem.chop(match.capturedLength());
  }
  QString candidate;
  for (; number <= kLastNumber; ++number) {
    candidate =
        stem + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')') + extension;
    if (!Taken(candidate)) break;
  }
  return candidate;
}

}  // namespace quindra
