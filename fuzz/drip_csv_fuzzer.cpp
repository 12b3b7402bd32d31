// Feeds arbitrary bytes to the drip CSV reader: it either takes them or reports them broken, and
// what it takes obeys the import's rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/broken_source.h"
#include "import/drip_csv_parser.h"
#include "import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    quindra::fuzz::CheckImported(quindra::ParseDripCsv(bytes), quindra::SourceFormat::kDrip);
  } catch (const quindra::BrokenSource&) {
  }
  return 0;
}
