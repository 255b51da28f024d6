#include "platform/process_setup.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#endif

void bindThreadToFirstProcessor()
{
#ifdef Q_OS_WIN
    // Refused when processor 0 is outside the process's mask; the thread then runs where
    // it may.
    (void)SetThreadAffinityMask(GetCurrentThread(), 1);
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    // Refused when processor 0 is not ours to use; the thread then runs where it may.
    (void)pthread_setaffinity_np(pthread_self(), sizeof set, &set);
#endif
}

void raiseProcessPriority()
{
#ifdef Q_OS_WIN
    // Above normal needs no right on Windows; a refusal leaves the normal priority.
    (void)SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS);
#else
    // A negative nice value needs the right to raise priority; without it the call fails
    // and the process keeps its normal priority.
    constexpr int kAboveNormal = -5;
    (void)setpriority(PRIO_PROCESS, 0, kAboveNormal);
#endif
}

int finishProcess(int status)
{
#ifdef Q_OS_WIN
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), UINT(status));
#endif
    return status;
}
