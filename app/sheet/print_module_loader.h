#pragma once

#include <QStringList>

#include "app/sheet/print_module.h"
#include "core/result.h"

namespace quindra {

// Where the print library is looked for: beside the program (the build), then in the library
// directory it is installed in.
QStringList PrintModuleFiles();

// The print module from the first of the files that loads and is of this program's version; it
// stays loaded for the run. The failure says why in Slovenian.
Result<const PrintModule*> LoadPrintModule(const QStringList& files);

}  // namespace quindra
