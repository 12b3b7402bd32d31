#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>
#include <vector>

#include "core/cycle_record.h"
#include "import/import_rules.h"
#include "import/source_date.h"
#include "import/source_reader.h"
#include "tests/support/file_helpers.h"

namespace quindra::testing {

// The day of an ISO date; fails the test when it is none.
inline DayCount32 Day(std::string_view iso) { return IsoDatePrefix(iso).value_or(-1); }

inline OtherMark Mark(std::string_view iso, MarkKind kind) {
  return {static_cast<DayNumber>(Day(iso)), kind};
}

inline OtherMark First(std::string_view iso) { return Mark(iso, kMenstruationMark); }

// Imports bytes from a file of their own in a temporary directory.
class ImportFiles {
 public:
  QString Write(const QString& name, std::string_view bytes) const {
    const QString path = dir_.filePath(name);
    WriteBytes(path, bytes);
    return path;
  }

  ImportReading Read(std::string_view bytes, const ImportOptions& options = DefaultOptions(),
                     const QString& name = QStringLiteral("source")) const {
    return ReadImportFile(Write(name, bytes), options);
  }

  static ImportOptions DefaultOptions() {
    ImportOptions options;
    options.Today = Day("2026-12-16");
    return options;
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// The number skipped of a kind, whatever the reason.
inline int SkippedOf(const ImportedMarks& marks, ObservationKind kind,
                     std::optional<SkipReason> reason = std::nullopt) {
  int count = 0;
  for (const SkippedGroup& group : marks.Skipped) {
    if (group.Kind == kind && (!reason || group.Reason == *reason)) count += group.Count;
  }
  return count;
}

}  // namespace quindra::testing
