#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindra {

// Splits file bytes into lines: a line ends at LF, with or without CR before it; a CR not
// followed by LF is dropped; the last line may lack its end; a Ctrl-Z byte ends the data.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// Joins lines, each ended by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

}  // namespace quindra
