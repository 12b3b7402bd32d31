// Feeds arbitrary bytes, gzip-compressed or not, through the gzip stream to the Periodical
// reader: it either takes them or reports them broken, and what it takes obeys the import's
// rules.
#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>

#include "import/broken_source.h"
#include "import/gzip_device.h"
#include "import/json_source.h"
#include "import/periodical_json_parser.h"
#include "import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QBuffer buffer;
  buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  buffer.open(QIODevice::ReadOnly);
  std::string text;
  if (quindra::GzipDevice::HasGzipMagic(buffer)) {
    quindra::GzipDevice gzip(buffer);
    // A small cap: a few bytes may inflate to far more than a fuzz run should hold.
    text = gzip.read(1 << 20).toStdString();
    if (gzip.Failed()) return 0;
  } else {
    text = buffer.data().toStdString();
  }
  try {
    quindra::fuzz::CheckImported(quindra::ParsePeriodicalJson(quindra::ParseJsonText(text)),
                                 quindra::SourceFormat::kPeriodical);
  } catch (const quindra::BrokenSource&) {
  }
  return 0;
}
