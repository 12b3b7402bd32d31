/*
 * Words each status as a Slovenian clause without capital or full stop, so that it fits after a
 * colon in a longer sentence, as CannotLockMessage uses it.
 */
#include "storage/sealed_status.h"

namespace quindra {

QString SealedStatusReason(SealedStatus status) {
  // Without a default the compiler can warn when a new status has no text here; the return after
  // the switch serves values outside the enum.
  switch (status) {
    case SealedStatus::kOpened:
      return {};
    case SealedStatus::kNotSealed:
      return QStringLiteral("to ni koledar, zaklenjen z geslom");
    case SealedStatus::kTruncated:
      return QStringLiteral("zaklenjeni koledar je okrnjen (datoteka se konča prezgodaj)");
    case SealedStatus::kUnknownVersion:
      return QStringLiteral(
          "zaklenjeni koledar je zapisan v novejši obliki, ki je ta različica programa ne pozna");
    case SealedStatus::kBadParameters:
      return QStringLiteral(
          "parametri ključa v glavi so zunaj varnih meja (datoteka je poškodovana ali "
          "ponarejena)");
    case SealedStatus::kWrongPasswordOrDamaged:
      return QStringLiteral("napačno geslo ali poškodovana datoteka");
    case SealedStatus::kOutOfMemory:
      return QStringLiteral("za izpeljavo ključa iz gesla ni dovolj pomnilnika");
  }
  return {};
}

// The full stop belongs to this sentence, as the inserted reason brings none.
QString CannotLockMessage() {
  return QStringLiteral("Koledarja ni mogoče zakleniti: %1.")
      .arg(SealedStatusReason(SealedStatus::kOutOfMemory));
}

}  // namespace quindra
