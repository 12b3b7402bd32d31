/*
 * Walks UTF-16 text by code point, lets NeedsEscape() judge each by its Unicode category, and
 * appends either the original units or what Escape() makes of them. A backslash already in the
 * text passes unchanged, so the result cannot be reliably turned back.
 */
#include "storage/visible_text.h"

#include <QStringView>

namespace quindra {

namespace {

bool NeedsEscape(char32_t code_point) {
  switch (QChar::category(code_point)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

QString Escape(char32_t code_point) {
  const auto hex = [code_point](int width) {
    return QString::number(static_cast<uint>(code_point), 16)
        .toUpper()
        .rightJustified(width, QLatin1Char('0'));
  };
  if (code_point < 0x100) return QStringLiteral("\\x") + hex(2);
  if (code_point < 0x10000) return QStringLiteral("\\u") + hex(4);
  return QStringLiteral("\\U") + hex(8);
}

}  // namespace

QString VisibleText(const QString& text) {
  QString visible;
  visible.reserve(text.size());
  for (qsizetype index = 0; index < text.size(); ++index) {
    char32_t code_point = text.at(index).unicode();
    const bool pair = text.at(index).isHighSurrogate() && index + 1 < text.size() &&
                      text.at(index + 1).isLowSurrogate();
    if (pair) code_point = QChar::surrogateToUcs4(text.at(index), text.at(index + 1));
    if (NeedsEscape(code_point)) {
      visible += Escape(code_point);
    } else {
      visible += text.mid(index, pair ? 2 : 1);
    }
    if (pair) ++index;
  }
  return visible;
}

}  // namespace quindra
