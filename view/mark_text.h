#pragma once

#include <string>

#include "core/cycle_record.h"

namespace quindra {

// Appends a mark kind as UTF-8. Kinds above 127 come from calendar files written on systems
// with the Central European single-byte code page, so they are read as windows-1250.
void AppendMarkKindText(std::string& text, MarkKind kind);

}  // namespace quindra
