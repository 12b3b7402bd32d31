#pragma once

#include <QIODevice>
#include <string_view>

#include "import/import_cancelled.h"
#include "import/observation.h"

namespace quindra {

// Apple Health's export.xml, read as a stream: memory does not grow with the file, which is
// often gigabytes of steps and heart rates. Only records of the menstrual cycle are looked at;
// every other element is passed over. The date is the local date of startDate in its own
// offset. Each day gives each kind once, so what is kept grows with the days, not the records.
// Throws BrokenSource, or ImportCancelled when keep_going says so.
Observations ParseAppleHealth(QIODevice& device, const KeepGoingFn& keep_going = {});

// Whether the start of a file is Apple Health's export (its document type or root element).
bool IsAppleHealthHead(std::string_view head);

}  // namespace quindra
