#pragma once

#include <QString>
#include <optional>

#include "app/shared/calendar_export.h"
#include "app/sheet/doctor_sheet.h"

namespace quindra {

// The dialogs of the export and print commands. The program shows a save dialog and the print
// preview; tests queue answers and record the sheet that would be printed.
class ExportPrompts {
 public:
  virtual ~ExportPrompts() = default;

  // A save dialog for the format, offering `suggested_name` with the format's extension.
  virtual std::optional<QString> ChooseExportFile(ExportFormat format,
                                                  const QString& suggested_name) = 0;
  // The print preview, from which the print dialog is opened.
  virtual void ShowPrintPreview(const DoctorSheet& sheet) = 0;
};

}  // namespace quindra
