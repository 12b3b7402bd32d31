/*
 * Parses JSON text for the import's readers and reads values whose type varies between sources.
 * When Qt's parser fails, the byte offset it reports becomes a line and a column in a thrown
 * BrokenSource.
 */
#include "import/json_source.h"

#include <QByteArray>
#include <QJsonParseError>
#include <algorithm>
#include <string>

#include "import/broken_source.h"

namespace quindra {

QJsonDocument ParseJsonText(std::string_view text) {
  return ParseJsonText(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QJsonDocument ParseJsonText(const QByteArray& bytes) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error == QJsonParseError::NoError) return document;
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // Kept within the text, since substr throws when it starts past the end.
  const std::size_t offset =
      std::min(text.size(), static_cast<std::size_t>(std::max(0, error.offset)));
  const std::string_view before = text.substr(0, offset);
  const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t line_start = before.rfind('\n');
  const int column =
      static_cast<int>(offset - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1);
  throw BrokenSource("besedilo JSON se tu prekine ali ni pravilno", line, column);
}

QString JsonText(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  if (value.isDouble()) return QString::number(value.toDouble());
  if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return {};
}

bool JsonTruthy(const QJsonValue& value) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toDouble() != 0;
  // Null, arrays and objects give an empty text here, so they count as no.
  const QString text = value.toString();
  return text == QLatin1String("true") || text == QLatin1String("1");
}

}  // namespace quindra
