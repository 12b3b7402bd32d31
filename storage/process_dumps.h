#pragma once

namespace quindra {

// Makes the process not dumpable: no core file is written when it crashes, and other processes
// of the same user can neither attach to it nor read its memory (/proc/<pid>/mem). Called before
// a locked calendar's password is asked and never undone for the rest of the run, since
// whatever the calendar left in ordinary memory (its marks as numbers) stays until the end.
void KeepProcessOutOfDumps();

// Whether the process is kept out of dumps, as KeepProcessOutOfDumps leaves it.
bool ProcessKeptOutOfDumps();

}  // namespace quindra
