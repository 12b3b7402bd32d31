// Feeds arbitrary bytes to the date list reader: it either takes them or reports them broken, and
// what it takes obeys the import's rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/broken_source.h"
#include "import/date_list_parser.h"
#include "import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    quindra::fuzz::CheckImported(quindra::ParseDateList(bytes, 2026),
                                 quindra::SourceFormat::kDateList);
  } catch (const quindra::BrokenSource&) {
  }
  return 0;
}
