#pragma once

#include <QString>
#include <optional>
#include <string>

namespace quindra {

// The name as the system takes it; empty when it cannot reach the system whole (an empty name,
// or one with a NUL in it), so it names no file.
std::optional<std::string> SystemFileName(const QString& file_name);

}  // namespace quindra
