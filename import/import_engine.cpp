/*
 * Fills the table of import functions once, as a constant, and hands every caller the same one.
 */
#include "import/import_engine.h"

#include "import/import_summary_text.h"

namespace quindra {

const ImportEngine& LinkedImportEngine() {
  static constexpr ImportEngine kEngine{&ReadImportFile, &MergeImport, &ImportSummaryText,
                                        &IsFormatFailure, &SourceFormatFromName};
  return kEngine;
}

}  // namespace quindra
