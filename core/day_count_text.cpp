#include "core/day_count_text.h"

#include <cstdlib>

namespace quindra {

std::string DayCountText(std::int32_t days) {
  const std::int32_t last_two = std::abs(days % 100);
  const char* word = "dni";
  if (last_two == 1) word = "dan";
  if (last_two == 2) word = "dneva";
  if (last_two == 3 || last_two == 4) word = "dnevi";
  return std::to_string(days) + " " + word;
}

}  // namespace quindra
