#pragma once

#include <QPainter>
#include <QRectF>
#include <functional>

#include "app/sheet/doctor_sheet.h"

namespace quindra {

// Starts a new page on the painter's device; false when it cannot.
using NewPageFn = std::function<bool()>;

// Paints the sheet into the page rectangle (device units, margins already excluded), moving
// to a new page when the next block does not fit. One routine for the PDF, the printer and
// the print preview. Returns the number of pages painted.
int PaintDoctorSheet(QPainter& painter, const QRectF& page, const DoctorSheet& sheet,
                     const NewPageFn& new_page);

}  // namespace quindra
