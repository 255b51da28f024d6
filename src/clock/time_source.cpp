/*
 * Implements the clock's readings twice, on the Windows performance counter and on clock_gettime,
 * and reports a failure as a rate of 0 or as false, on which TimeBase turns to the fallback.
 */
#include "clock/time_source.h"

#ifdef Q_OS_WIN
#include <windows.h>

qint64 SystemTimeSource::counterFrequency()
{
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) ? qint64(frequency.QuadPart) : 0;
}

bool SystemTimeSource::readCounter(qint64 &count)
{
    LARGE_INTEGER now;
    if (!QueryPerformanceCounter(&now))
        return false;
    count = qint64(now.QuadPart);
    return true;
}

quint32 SystemTimeSource::fallbackMilliseconds()
{
    return quint32(GetTickCount());
}
#else
#include <ctime>

qint64 SystemTimeSource::counterFrequency()
{
    return 1000000000; // the monotonic clock counts nanoseconds
}

bool SystemTimeSource::readCounter(qint64 &count)
{
    timespec now {};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return false;
    // Widened before multiplying: 5 s and 20 ns give 5000000020.
    count = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    return true;
}

quint32 SystemTimeSource::fallbackMilliseconds()
{
    timespec now {};
    // Unlike CLOCK_MONOTONIC, this clock also counts time spent suspended.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return 0;
    // Kept to 32 bits, so it wraps like any 32-bit millisecond count since boot.
    return quint32(quint64(now.tv_sec) * 1000 + quint64(now.tv_nsec) / 1000000);
}
#endif
