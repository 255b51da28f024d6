#pragma once

#include <QtGlobal>

// Where the clock's milliseconds come from: a monotonic counter with a known rate and a
// millisecond clock to fall back on. Tests pass a fake that they advance by hand.
class TimeSource
{
public:
    virtual ~TimeSource() = default;

    // Counts per second of the counter.
    virtual qint64 counterFrequency() = 0;
    // False when the counter cannot be read; `count` is then left alone.
    virtual bool readCounter(qint64 &count) = 0;
    // Milliseconds since the system started, wrapping at 2^32.
    virtual quint32 fallbackMilliseconds() = 0;
};

// The system's monotonic clock (nanoseconds; on Windows the performance counter at its own
// frequency), and the milliseconds since it started as the fallback.
class SystemTimeSource final : public TimeSource
{
public:
    qint64 counterFrequency() override;
    bool readCounter(qint64 &count) override;
    quint32 fallbackMilliseconds() override;
};
