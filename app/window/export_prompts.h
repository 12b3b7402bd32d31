#pragma once

#include <QString>
#include <optional>

#include "app/sheet/doctor_sheet.h"
#include "flow/calendar_export.h"

namespace quindra {

// The dialogs of the export and print commands. The program shows a save dialog and the print
// preview; tests queue answers and record the sheet that would be printed.
// The file chosen for an export, and for iCalendar whether its titles are to be neutral.
struct ExportTarget {
  QString File;
  bool Discreet = false;
};

class ExportPrompts {
 public:
  virtual ~ExportPrompts() = default;

  // A save dialog for the format, opened in `folder` (the calendar's, or the dialog's own
  // choice when empty) and offering `suggested_name` with the format's extension; for
  // iCalendar with the discreet choice.
  virtual std::optional<ExportTarget> ChooseExportFile(ExportFormat format, const QString& folder,
                                                       const QString& suggested_name) = 0;
  // The print preview, from which the print dialog is opened.
  virtual void ShowPrintPreview(const DoctorSheet& sheet) = 0;
};

}  // namespace quindra
