#pragma once

#include <QtGlobal>

class TimeSource;

// The clock's millisecond readings and the values stored when it starts.
class TimeBase
{
public:
    explicit TimeBase(TimeSource *source)
        : m_source(source)
    { }

    void readFrequency(); // once, at start-up

    qint64 CasovacAkt() const; // current reading, milliseconds
    qint64 CasovacRozdil() const; // milliseconds since CasStartu

    qint64 FrekvenceCitace = 0;
    qint64 CasStartu = 0;
    qint64 ZakladDesetin = 0;
    // The tenths since the start up to which the ticks have looked for the stop text; -1
    // until the first tick of a run, so that the first tick also looks at the start value.
    qint64 lastShownTenths = -1;

private:
    TimeSource *m_source;
};

// Milliseconds `counter` of a counter that counts `frequency` times a second stands for,
// truncated towards zero, computed so that no intermediate product can overflow.
qint64 counterMilliseconds(qint64 counter, qint64 frequency);

// Whole tenths in `milliseconds`: a tenth counts only once its 100 ms have fully passed.
constexpr qint64 elapsedTenths(qint64 milliseconds)
{
    return milliseconds / 100;
}

// The raw clock value `tenths` after a start from `base`, before it is wrapped into a cycle.
constexpr qint64 runningValue(qint64 base, qint64 tenths, bool countsDown)
{
    return countsDown ? base - tenths : base + tenths;
}
