#pragma once

namespace quindra {

// Initialises libsodium on first use; later calls cost next to nothing. Every function here
// that draws random bytes, derives a key or locks memory calls it first. Throws
// std::runtime_error when the library cannot start (no source of randomness).
void RequireSodium();

}  // namespace quindra
