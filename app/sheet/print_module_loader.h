#pragma once

#include <QStringList>

#include "app/sheet/print_module.h"
#include "core/result.h"

namespace quindra {

// The print module, beside the program or where it is installed; loaded on first use, it stays
// loaded for the run. The failure says why in Slovenian.
Result<const PrintModule*> LoadPrintModule();

// The same, from the first of these files that is the print module of this version.
Result<const PrintModule*> LoadPrintModuleFrom(const QStringList& paths);

}  // namespace quindra
