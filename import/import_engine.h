#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "core/cycle_record.h"
#include "import/import_error.h"
#include "import/import_format.h"
#include "import/import_merge.h"
#include "import/source_reader.h"

namespace quindra {

// The import as the program calls it. The program does not link the import: libzip brings
// libcrypto and libbz2, which would cost every start some 1.8 MB of resident memory, so the
// engine is a module of its own (import_engine_module.h), loaded on first use, and this table
// is all it hands out. Tests and benchmarks link the import and take LinkedImportEngine().
struct ImportEngine {
  ImportReading (*Read)(const QString& file_name, const ImportOptions& options);
  MergeResult (*Merge)(const CycleRecord& record, const ImportedMarks& imported,
                       SourceFormat format);
  QString (*SummaryText)(const QString& file_name, const ImportSummary& summary);
  bool (*IsFormatFailure)(ImportErrorKind kind);
  std::optional<SourceFormat> (*FormatFromName)(std::string_view name);
};

const ImportEngine& LinkedImportEngine();

}  // namespace quindra
