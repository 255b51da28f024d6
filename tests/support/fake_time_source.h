#pragma once

#include "clock/time_source.h"

// A clock the test advances by hand: a counter at a chosen rate that can be made to fail,
// and a 32-bit millisecond fallback that moves with it.
class FakeTimeSource final : public TimeSource
{
public:
    qint64 frequency = 1000; // counts per second; the counter counts milliseconds by default
    qint64 counter = 0;
    bool counterFails = false;
    quint32 fallback = 0;

    void advanceMs(qint64 ms)
    {
        counter += ms * frequency / 1000;
        fallback += quint32(ms);
    }

    qint64 counterFrequency() override { return frequency; }
    bool readCounter(qint64 &count) override
    {
        if (counterFails)
            return false;
        count = counter;
        return true;
    }
    quint32 fallbackMilliseconds() override { return fallback; }
};
