#include "storage/sodium_library.h"

#include <sodium.h>

#include <stdexcept>

namespace quindra {

void RequireSodium() {
  // sodium_init() is thread-safe and idempotent; the static only spares the call.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("Knjižnice libsodium ni mogoče zagnati.");
}

}  // namespace quindra
