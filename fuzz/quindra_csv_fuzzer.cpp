// Feeds arbitrary bytes to the our own CSV reader: it either takes them or reports them broken, and
// what it takes obeys the import's rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/broken_source.h"
#include "import/quindra_csv_parser.h"
#include "import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    quindra::fuzz::CheckImported(quindra::ParseQuindraCsv(bytes),
                                 quindra::SourceFormat::kQuindraCsv);
  } catch (const quindra::BrokenSource&) {
  }
  return 0;
}
