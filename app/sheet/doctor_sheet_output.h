#pragma once

#include <QString>
#include <QWidget>

#include "app/sheet/doctor_sheet.h"
#include "core/result.h"
#include "storage/file_stamp.h"

namespace quindra {

// Writes the sheet as an A4 PDF, never over the calendar it shows (input). Needs a
// QGuiApplication, not a display.
Status WriteDoctorSheetPdf(const QString& file_name, const DoctorSheet& sheet,
                           std::optional<FileIdentity> input = std::nullopt);

// The print preview with its print button, which opens the print dialog; from the print
// module, loaded on first use. Fails when the module cannot be loaded.
Status ShowDoctorSheetPreview(QWidget* parent, const DoctorSheet& sheet);

}  // namespace quindra
