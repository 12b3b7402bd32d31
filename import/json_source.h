#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <string_view>

namespace quindra {

// The whole text as a JSON document. Throws BrokenSource naming the line and column where
// the parser stopped (a file cut short ends there).
QJsonDocument ParseJsonText(const QByteArray& text);
QJsonDocument ParseJsonText(std::string_view text);

// A value's text: a string as it is, a number or a boolean written out, else empty. Sources
// differ in which they write ("1" or 1).
QString JsonText(const QJsonValue& value);

// A value that says yes: true, a non-zero number, "true" or "1".
bool JsonTruthy(const QJsonValue& value);

}  // namespace quindra
