#pragma once

// Pins the calling thread to the first processor; a refusal is ignored.
void bindThreadToFirstProcessor();
// Raises the process above normal priority where the system allows it; a refusal is ignored.
void raiseProcessPriority();
