#pragma once

// Pins the calling thread to the first processor; a refusal is ignored.
void bindThreadToFirstProcessor();
// Raises the process above normal priority where the system allows it; a refusal is ignored.
void raiseProcessPriority();

// What main returns, once the program has closed and saved everything. On Windows the process
// ends here, without the runtime libraries' unloading: under Wine that unloading was seen to
// wait forever in libstdc++ (after a match restored while its clock had run), leaving an
// invisible process that holds the one-copy door, so that the program cannot start again.
int finishProcess(int status);
