// The standard library and QtCore headers that most sources of the Qt-using layers include,
// compiled once per build instead of parsed again for each source.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
