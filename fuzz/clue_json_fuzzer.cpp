// Feeds arbitrary bytes to the Clue JSON reader: it either takes them or reports them broken, and
// what it takes obeys the import's rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/broken_source.h"
#include "import/clue_json_parser.h"
#include "import/json_source.h"
#include "import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    quindra::fuzz::CheckImported(quindra::ParseClueJson(quindra::ParseJsonText(bytes)),
                                 quindra::SourceFormat::kClue);
  } catch (const quindra::BrokenSource&) {
  }
  return 0;
}
