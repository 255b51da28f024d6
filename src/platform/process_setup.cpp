#include "platform/process_setup.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

void bindThreadToFirstProcessor()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    // Refused when processor 0 is not ours to use; the thread then runs where it may.
    (void)pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

void raiseProcessPriority()
{
    // A negative nice value needs the right to raise priority; without it the call fails
    // and the process keeps its normal priority.
    constexpr int kAboveNormal = -5;
    (void)setpriority(PRIO_PROCESS, 0, kAboveNormal);
}
