// The one symbol the program looks up in the loadable print library.
#include <QtGlobal>

#include "app/sheet/print_preview.h"

extern "C" Q_DECL_EXPORT const quindra::PrintModule* quindra_print_module() {
  static const quindra::PrintModule module{quindra::kPrintModuleVersion,
                                           &quindra::ShowPrintPreview};
  return &module;
}
