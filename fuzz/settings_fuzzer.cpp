// Feeds arbitrary bytes to the settings reader and checks that the name and options it takes
// come back unchanged from the written form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string name;
  quindra::DisplayOptions options;
  quindra::ParseSettings(bytes, name, options);

  // Starting from the opposite states shows an option line the writer left out.
  std::string name_again = "?";
  quindra::DisplayOptions options_again{!options.ShowPredictedFirstDays,
                                        !options.ShowPredictedOvulation, !options.ShowFertileDays};
  quindra::ParseSettings(quindra::SerializeSettings(name, options), name_again, options_again);
  if (name_again != name || !(options_again == options)) std::abort();
  return 0;
}
