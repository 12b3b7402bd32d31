#pragma once

namespace quindra::bench {

// Resident memory is measured in a fresh process per window, so that what one window leaves
// behind (caches, fonts, freed pages the allocator keeps) does not count for the other. The
// benchmark program starts itself with this option and the name of the window.
inline constexpr char kResidentProbeOption[] = "--resident-probe=";

// Shows the named window ("window" or "bare"), lets it paint, and prints the resident memory
// in kB. Returns the exit status.
int RunResidentProbe(const char* window_name);

}  // namespace quindra::bench
