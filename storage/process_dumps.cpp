#include "storage/process_dumps.h"

#include <sys/prctl.h>

namespace quindra {

void KeepProcessOutOfDumps() {
  // Cannot fail with these arguments; a system without prctl would not build.
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

bool ProcessKeptOutOfDumps() { return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0; }

}  // namespace quindra
