/*
 * Turns an error number into a short Slovenian phrase through one switch, in which related codes
 * share a phrase. The number comes as an argument, so a caller has to take errno before another
 * call overwrites it.
 */
#include "storage/system_error_text.h"

#include <cerrno>

namespace quindra {

QString SystemErrorText(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
      return QStringLiteral("dostop ni dovoljen");
    case ENOSPC:
      return QStringLiteral("na disku ni dovolj prostora");
    case EDQUOT:
      return QStringLiteral("porabljena je vsa dovoljena kvota diska");
    case EFBIG:
      return QStringLiteral("datoteka bi bila prevelika");
    // ENOTDIR means that a part of the path used as a folder is something else.
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("mapa ne obstaja");
    case EROFS:
      return QStringLiteral("datotečni sistem je samo za branje");
    case EISDIR:
      return QStringLiteral("to je mapa");
    case ENAMETOOLONG:
      return QStringLiteral("ime je predolgo");
    case ELOOP:
      return QStringLiteral("preveč simbolnih povezav");
    case EIO:
      return QStringLiteral("vhodno-izhodna napaka");
    case ENOMEM:
      return QStringLiteral("ni dovolj pomnilnika");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("odprtih je preveč datotek");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("datoteka je v uporabi");
    // The number stays in the text: 1000, which has no case, gives "sistemska napaka 1000".
    default:
      return QStringLiteral("sistemska napaka %1").arg(error_number);
  }
}

}  // namespace quindra
