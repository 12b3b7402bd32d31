#pragma once

#include <QString>

namespace quindra {

// The reason for a failed file operation in Slovenian, from the system's error number; the
// system's own texts are English.
QString SystemErrorText(int error_number);

}  // namespace quindra
