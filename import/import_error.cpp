/*
 * Builds the import's errors, each a kind with a Slovenian message for the user. File names go
 * through VisibleText before they enter a message.
 */
#include "import/import_error.h"

#include "storage/visible_text.h"

namespace quindra {

bool IsFormatFailure(ImportErrorKind kind) {
  return kind == ImportErrorKind::kUnknownFormat || kind == ImportErrorKind::kBroken ||
         kind == ImportErrorKind::kTooLarge;
}

// Both texts go into one arg call, so a "%2" inside the file name is not taken for a place to
// fill.
ImportError UnreadableError(const QString& file_name, const QString& reason) {
  return {
      ImportErrorKind::kUnreadable,
      QStringLiteral("Datoteke »%1« ni mogoče prebrati: %2.").arg(VisibleText(file_name), reason)};
}

ImportError UnknownFormatError(const QString& file_name) {
  return {ImportErrorKind::kUnknownFormat,
          QStringLiteral("Datoteka »%1« ni v obliki, ki jo znamo uvoziti (drip, Clue, Flo, "
                         "Periodical, Apple Health, CSV iz Quindre ali seznam datumov).")
              .arg(VisibleText(file_name))};
}

// A line or column of 0 or less counts as unknown. A column is shown only together with a line;
// with neither, the place stays empty.
ImportError BrokenError(const QString& file_name, const QString& detail, int line, int column) {
  QString where;
  if (line > 0 && column > 0) {
    where = QStringLiteral(" (vrstica %1, znak %2)").arg(line).arg(column);
  } else if (line > 0) {
    where = QStringLiteral(" (vrstica %1)").arg(line);
  }
  return {ImportErrorKind::kBroken, QStringLiteral("Datoteka »%1« je poškodovana%2: %3.")
                                        .arg(VisibleText(file_name), where, VisibleText(detail))};
}

// The limit is shown in whole megabytes, rounded down: 104857600 bytes reads as 100 MB.
ImportError TooLargeError(const QString& file_name, long long limit_bytes) {
  return {ImportErrorKind::kTooLarge,
          QStringLiteral("Datoteka »%1« je prevelika za uvoz (več kot %2 MB).")
              .arg(VisibleText(file_name))
              .arg(limit_bytes / (1024 * 1024))};
}

// Only kWrongPassword gets the wrong-password text; any other kind gets the one about protection,
// and the kind is passed on unchanged.
ImportError PasswordError(const QString& file_name, ImportErrorKind kind) {
  const QString text = kind == ImportErrorKind::kWrongPassword
                           ? QStringLiteral("Geslo za datoteko »%1« ni pravo.")
                           : QStringLiteral("Datoteka »%1« je zaščitena z geslom.");
  return {kind, text.arg(VisibleText(file_name))};
}

ImportError CancelledError() {
  return {ImportErrorKind::kCancelled, QStringLiteral("Uvoz je preklican.")};
}

}  // namespace quindra
