#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "core/reports.h"

namespace quindra {

// The core and the view write UTF-8; the widgets and the painter take QString.
inline QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList LinesOf(const ReportLines& lines) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) texts.append(FromUtf8(line));
  return texts;
}

}  // namespace quindra
