#pragma once

#include <QStringList>

namespace quindra {

// The texts with an access key each ("&Shrani kot …"), none taken twice: a text that marks
// its own keeps it; the others get the first free letter, preferring the start of a word and
// a letter every keyboard has. A text left without a free letter stays as it is.
QStringList WithAccessKeys(const QStringList& texts);

}  // namespace quindra
