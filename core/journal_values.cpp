/*
 * Finds a journal code by exact, case-sensitive linear search; the first match wins, and no text
 * is copied.
 */
#include "core/journal_values.h"

#include <algorithm>

namespace quindra {

std::string_view JournalWord(std::span<const JournalValue> list, std::string_view code) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const JournalValue& v) { return v.Code == code; });
  return found == list.end() ? std::string_view() : found->Word;
}

}  // namespace quindra
