// Feeds arbitrary bytes to the header parser of locked calendars. A header it takes must be
// within the accepted parameters and come back byte for byte from its written form; what it
// refuses must not begin with the magic unless it is cut short, of a later version or beyond
// the parameter limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/sealed_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quindra::SealedStatus;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const quindra::SealedHeaderParse parsed = quindra::ParseSealedHeader(bytes);
  const bool looks_sealed = quindra::LooksSealed(bytes);
  switch (parsed.Status) {
    case SealedStatus::kOpened:
      if (!looks_sealed || !quindra::KdfParamsAcceptable(parsed.Header.Params)) std::abort();
      if (quindra::SerializeSealedHeader(parsed.Header) !=
          bytes.substr(0, quindra::kSealedHeaderSize)) {
        std::abort();
      }
      break;
    case SealedStatus::kNotSealed:
      if (looks_sealed) std::abort();
      break;
    case SealedStatus::kTruncated:
      if (size >= quindra::kSealedHeaderSize) std::abort();
      break;
    case SealedStatus::kUnknownVersion:
    case SealedStatus::kBadParameters:
      if (!looks_sealed) std::abort();
      break;
    default:
      std::abort();  // the parser derives nothing, so it can reach no other status
  }
  return 0;
}
