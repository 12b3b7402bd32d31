#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/day_number.h"
#include "import/import_error.h"
#include "import/import_format.h"
#include "import/import_rules.h"
#include "storage/secret_bytes.h"

namespace quindra {

// A JSON or CSV history of twenty years is a few megabytes; read whole, a file far above this
// could exhaust the memory (JSON takes several times its size once parsed).
inline constexpr long long kMaxImportTextSize = 128LL * 1024 * 1024;

// Called now and then while a source is read with the share done so far (0 to 1); false
// cancels the import.
using ImportProgressFn = std::function<bool(double done)>;

struct ImportOptions {
  std::optional<SourceFormat> Format;  // forced; otherwise told from the content
  DayCount32 Today = 0;                // later days are skipped
  std::optional<SecretBytes> ZipPassword;  // its UTF-8 bytes
  ImportProgressFn Progress;
  long long MaxTextSize = kMaxImportTextSize;
};

struct ImportReading {
  std::optional<ImportError> Error;  // when set, nothing else counts
  SourceFormat Format = SourceFormat::kDateList;
  ImportedMarks Marks;
};

// Reads a history from a file: the file itself, gzip-compressed, or in a ZIP (the member that
// holds a history is found by its name and content; a protected one needs the password).
ImportReading ReadImportFile(const QString& file_name, const ImportOptions& options);

}  // namespace quindra
