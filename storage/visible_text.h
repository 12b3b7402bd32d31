#pragma once

#include <QString>

namespace quindra {

// A file name or text from a file in a form that is safe to show in a message or on a terminal:
// control characters (C0, DEL, C1), invisible format characters (Unicode category Cf, such as
// the bidirectional overrides), line and paragraph separators and lone surrogates become
// visible escapes such as \x1B or \u202E. A crafted file name can then neither drive a terminal
// nor hide or reorder text in a message box.
QString VisibleText(const QString& text);

}  // namespace quindra
