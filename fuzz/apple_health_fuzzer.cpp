// Feeds arbitrary bytes to the Apple Health stream reader: it either takes them or reports them
// broken, and what it takes obeys the import's rules.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "import/apple_health_parser.h"
#include "import/broken_source.h"
#include "import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QBuffer buffer;
  buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  buffer.open(QIODevice::ReadOnly);
  try {
    quindra::fuzz::CheckImported(quindra::ParseAppleHealth(buffer),
                                 quindra::SourceFormat::kAppleHealth);
  } catch (const quindra::BrokenSource&) {
  }
  return 0;
}
