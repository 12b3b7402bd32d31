#pragma once

#include <QString>

namespace quindra {

// A name beside `file_name` that nothing uses yet, for a copy of it: "koledar.tvk" gives
// "koledar (2).tvk", or "(3)" and on when that is taken; "koledar (2).tvk" gives
// "koledar (3).tvk".
QString FreeNameBeside(const QString& file_name);

}  // namespace quindra
