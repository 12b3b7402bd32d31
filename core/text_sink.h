#pragma once

#include <functional>
#include <string_view>

namespace quindra {

// Where an export's text goes piece by piece as it is made, so that the export of a large
// calendar never lives whole in memory: a file being written, standard output, or a string.
using TextSink = std::function<void(std::string_view)>;

}  // namespace quindra
