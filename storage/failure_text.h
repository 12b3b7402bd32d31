#pragma once

#include <QString>

#include "core/result.h"

namespace quindra {

// A failure's reason travels as UTF-8; the layers above core hold their texts as QString.
inline Failure FailureOf(const QString& reason) { return Failure{reason.toStdString()}; }

inline QString ReasonText(const Failure& failure) { return QString::fromStdString(failure.reason); }

template <typename T>
QString ReasonText(const Result<T>& result) {
  return ReasonText(result.failure());
}

}  // namespace quindra
